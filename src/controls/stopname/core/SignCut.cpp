#include "controls/stopname/core/SignCut.h"

#include "controls/stopname/core/StopNameLayout.h"
#include "platform/core/Cp932.h"

namespace {

// A character takes at most two CP932 bytes, so a name of no more UTF-16
// units than this always fits and need not be encoded to know it.
constexpr int alwaysFits = StopNameLayout::maxNameBytes / 2;
// The end of the shown part quoted in the notice: enough to find the place
// in the name, short enough for one line.
constexpr int quotedCharacters = 6;

} // namespace

namespace SignCut {

bool cuts(const QString& name) {
    if (name.size() <= alwaysFits)
        return false;
    // Every character takes at least one byte and at most two UTF-16 units:
    // this many units tell, however long the name is.
    const QString head = name.left(2 * (StopNameLayout::maxNameBytes + 1));
    return Cp932::encodeLossy(head).size() > StopNameLayout::maxNameBytes;
}

QString notice(const QString& name) {
    if (!cuts(name))
        return {};
    const qsizetype bytes = Cp932::encodeLossy(name).size();
    const QString shown = Cp932::decode(StopNameLayout::shownBytes(name));
    const QString end =
        shown.size() > quotedCharacters ? u'…' + shown.right(quotedCharacters) : shown;
    return QStringLiteral("停名表示に出るのは先頭 %1 バイト（全角 %2 文字）の「%3」までです"
                          "（この名前は %4 バイト）")
        .arg(StopNameLayout::maxNameBytes)
        .arg(StopNameLayout::maxNameBytes / 2)
        .arg(end)
        .arg(bytes);
}

} // namespace SignCut
