#pragma once

#include <QString>
#include <QtGlobal>

// One announcement of a route, one line of its broadcast file.
struct BroadcastItem {
    // The text handed to the speech engine.
    QString AnnounceText;
    // 1: the fare display moves with this announcement (forward after
    // "送り", back after "戻し"); any other value: no movement.
    qint16 AdvanceFlag = 0;
    // 1, 2 or 3 choose one of three pre-broadcast sounds; others none.
    qint16 SoundFlag = 0;
    // The operator's English words for the announcement, said after the
    // Japanese when English announcements are on; empty for none (an
    // optional fourth field of the file).
    QString EnglishText = {};

    bool operator==(const BroadcastItem&) const = default;
};
