#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>

// Every option the operator sets in the options window, as the rest of the
// program reads it. The options window edits it (each control writes its
// field the moment it changes), the settings file carries it, and nothing
// outside src/settings/ looks at a control of that window.
//
// Colours are 0x00BBGGRR. A list choice is a 0-based position, -1 when the
// list has no selection. Option buttons are one flag each, as the window
// shows and the file stores them: a restored file may leave a whole group
// cleared. OptionFields maps every field to its control and its place in
// the settings file.
struct Options {
    struct Folders {
        QString fareData;      // the ".hy3" files
        QString broadcastData; // the "tp.csv" files
    };

    // The ticket-number labels over the fare cells.
    struct TicketNumbers {
        bool shown = false;
        std::array<quint32, 3> colors{}; // text colour at OFF, ON1, ON2
        int scheme = -1;                 // numbering scheme, 0..11
        bool twoDigits = false;          // a 0 before one-digit numbers
    };

    // The picture behind the board in each backlight mode (OFF, ON1, ON2).
    struct PanelPictures {
        bool automatic = false;  // "内蔵しているパネルを自動で割り当てる"
        bool individual = false; // "個別に設定する"
        std::array<bool, 3> builtIn{};
        std::array<bool, 3> userPanel{};
        std::array<QString, 3> files;
    };

    // The colours of every digit cell (fare cells and clock).
    struct Digit {
        quint32 backColor = 0;
        quint32 baseForeColor = 0;  // unlit segments
        quint32 degitForeColor = 0; // lit segments
    };

    // One information digit: a value shown in a fare cell instead of a fare.
    struct InfoDigit {
        bool shown = false;
        int cell = -1; // the cell list's choice: cell number minus 1
    };

    struct InfoDigits {
        InfoDigit rowNumber; // the stop's position (section, count)
        bool rowFromZero = false;
        InfoDigit ticketNumber;
        InfoDigit routeNumber;
        InfoDigit dataColumn; // the value of one fare-data column
        int column = -1;      // that column: column number minus 1
    };

    // The stop-name sign and its "次は" prefix.
    struct StopName {
        quint32 backColor = 0;
        quint32 foreColor = 0;
        int fontMode = -1;
        bool bold = false;
        int tsugiwaMode = -1;
        quint32 tsugiwaColor = 0;
        int tsugiwaFontMode = -1;
        bool tsugiwaBold = false;
    };

    // The sound played when the board steps to another stop.
    struct StepSounds {
        bool always = false;         // always `fixed`
        bool chosenByColumn = false; // by the value 1..3 of a fare-data column
        bool synchronous = false;    // the fares change after the sound
        bool asynchronous = false;
        QString fixed;
        int column = -1; // the deciding column: column number minus 1
        std::array<QString, 3> columnSounds;
    };

    // The sound played before a broadcast.
    struct BroadcastSounds {
        bool always = false;       // always `fixed`
        bool chosenByFlag = false; // by the flag 1..3 of the broadcast line
        bool synchronous = false;  // the broadcast starts after the sound
        bool asynchronous = false;
        QString fixed;
        std::array<QString, 3> flagSounds;
    };

    struct Sounds {
        QString routeSet; // "系統設定時のサウンド"
        QString reset;    // "リセット時のサウンド"
        StepSounds step;
        BroadcastSounds broadcast;
    };

    // The numbered-ticket preview and the date it prints.
    struct Ticket {
        bool previewInUse = false;
        QString pluginFile;
        bool dateEveryPrint = false; // system date, renewed at every print
        bool dateAtRouteSet = false; // system date taken when the route is set
        bool dateFixed = false;      // `fixedDate`
        QString fixedDate;           // "yyyy/mm/dd"

        // 0 renewed at every print, 1 taken at route setting, 2 fixed.
        int dateChoice() const { return dateEveryPrint ? 0 : dateAtRouteSet ? 1 : 2; }
    };

    // --- Added after the original settings layout: the stop-request lamp,
    // the terminal stop and the chroma key (one block at the file's end) ---

    // The passengers' stop request (降車ボタン) and its 「つぎ とまります」 lamp.
    struct StopRequest {
        bool chime = false;    // the chime plays at a press
        QString chimeFile;     // the operator's own chime; empty: the program's
        bool announce = false; // 「次、とまります。」 in the board's voice
    };

    // What the board shows for a video maker keying it over other footage.
    struct ChromaKey {
        bool on = false;        // the window's outside in `color`
        quint32 color = 0;      // 0x00BBGGRR
        int unlitSegments = -1; // 0 shown, 1 dimmed, 2 hidden
    };

    // English for visitors: each announcement said again in English and the
    // stop name shown in Latin letters in turn with the Japanese.
    struct English {
        bool enabled = false;
        bool labialM = false; // romaji: ん before b, m, p written m (Shimbashi)
        int signSwitch = -1;  // 0: after one scroll pass, 1: after signSeconds
        int signSeconds = -1; // list position: seconds minus 1

        // How long each language stays on the sign; 0 for one scroll pass.
        int signHoldSeconds() const { return signSwitch == 1 ? std::max(signSeconds, 0) + 1 : 0; }
    };

    Folders folders;
    TicketNumbers ticketNumbers;
    PanelPictures panelPictures;
    Digit digit;
    InfoDigits infoDigits;
    StopName stopName;
    Sounds sounds;
    Ticket ticket;
    StopRequest stopRequest;
    bool terminalPrefix = false; // 「終点」 before the name of the last stop
    ChromaKey chromaKey;
    English english;
};
