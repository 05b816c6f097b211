/*
 * Holds a constant table that ties each option's control name to its file encoding, its file part
 * and a function returning a typed pointer into a given Options. Callers walk the table through
 * all, find a row by window control name with byControl, or ask partners which buttons to clear
 * when one is selected. The table stores no option values, so one row serves any number of Options
 * objects. The lookups hand out pointers into the table itself, and partners relies on that
 * identity.
 */
#include "settings/core/OptionFields.h"

#include <array>

namespace OptionFields {

namespace {

// One row: the control's design name, the file encoding, the file part and
// the field of Options; a list also gives how many entries it holds, an
// option button the group of buttons it clears when it is selected (the
// buttons of one frame of the window).
#define OPTION_FIELD(name, encoding, part, member)                                                 \
    Field {                                                                                        \
        name, Encoding::encoding, part, [](Options& o) -> Ref { return &o.member; }                \
    }
// The encoding is fixed to Index, so the member must be an int. The lambda captures nothing, which
// lets it convert to the plain function pointer in Field::ref.
#define OPTION_LIST(name, part, member, entries)                                                   \
    Field {                                                                                        \
        name, Encoding::Index, part, [](Options& o) -> Ref { return &o.member; }, entries          \
    }
// The 0 fills the entries slot, because Field is initialised by position and group comes after it.
// The member must be a bool, as Flag requires.
#define OPTION_BUTTON(name, part, member, group)                                                   \
    Field {                                                                                        \
        name, Encoding::Flag, part, [](Options& o) -> Ref { return &o.member; }, 0, group          \
    }

// Numbering starts at 1 because a group of 0 marks a row that is no option button. Each frame
// needs its own value: two frames sharing one would clear each other's buttons.
enum Group : int {
    Panel = 1,       // Frame4: built-in pictures or one per mode
    PanelOff,        // scrollFrame(0)
    PanelOn1,        // scrollFrame(1)
    PanelOn2,        // scrollFrame(2)
    StepChoice,      // backlightGroup(1): which stop-change sound
    StepPlay,        // Frame8: how it plays
    BroadcastChoice, // backlightGroup(0): which pre-broadcast sound
    BroadcastPlay,   // Frame9
    ticketDate,      // Frame7
};

// Entries of the four lists that pick a fare cell, giving positions 0 to 39. It equals
// SettingsRecords::cellCount and the length of CellFormats.
constexpr int cells = 40;
// Entries of the two data-column lists, Combo4(4) and Combo1, giving positions 0 to 149.
constexpr int columns = 150;

// Row order is file order, so a row moved within a part changes the file format. Parts 1 to 6
// repeat the names and sequence of walk in SettingsLayout.cpp, and the two must stay in step.
// Parts 7 to 11 have no rows, since they hold the control panel, window position, custom colours
// and cells rather than options. The member's type picks the alternative of Ref, and a type that
// Ref lacks does not compile; the encoding is given by hand and has to match it.
const auto fields = std::to_array<Field>({
    OPTION_FIELD("Text2(0)", Text, 1, folders.fareData),
    OPTION_FIELD("Text2(1)", Text, 1, folders.broadcastData),

    OPTION_FIELD("Check1", Check, 2, ticketNumbers.shown),
    OPTION_FIELD("Command5(0)", Colour, 2, ticketNumbers.colors[0]),
    OPTION_FIELD("Command5(1)", Colour, 2, ticketNumbers.colors[1]),
    OPTION_FIELD("Command5(2)", Colour, 2, ticketNumbers.colors[2]),
    OPTION_LIST("Combo2", 2, ticketNumbers.scheme, 12),
    OPTION_FIELD("Check2", Check, 2, ticketNumbers.twoDigits),
    OPTION_BUTTON("Option3(0)", 2, panelPictures.automatic, Panel),
    OPTION_BUTTON("Option3(1)", 2, panelPictures.individual, Panel),
    OPTION_BUTTON("Option3(7)", 2, panelPictures.builtIn[0], PanelOff),
    OPTION_BUTTON("Option3(6)", 2, panelPictures.userPanel[0], PanelOff),
    OPTION_BUTTON("Option3(3)", 2, panelPictures.builtIn[1], PanelOn1),
    OPTION_BUTTON("Option3(2)", 2, panelPictures.userPanel[1], PanelOn1),
    OPTION_BUTTON("Option3(4)", 2, panelPictures.builtIn[2], PanelOn2),
    OPTION_BUTTON("Option3(5)", 2, panelPictures.userPanel[2], PanelOn2),
    OPTION_FIELD("txtSelectPanel(0)", Text, 2, panelPictures.files[0]),
    OPTION_FIELD("txtSelectPanel(1)", Text, 2, panelPictures.files[1]),
    OPTION_FIELD("txtSelectPanel(2)", Text, 2, panelPictures.files[2]),

    OPTION_FIELD("Command8(0)", Colour, 3, digit.backColor),
    OPTION_FIELD("Command8(1)", Colour, 3, digit.baseForeColor),
    OPTION_FIELD("Command8(2)", Colour, 3, digit.degitForeColor),
    OPTION_FIELD("Check3(0)", Check, 3, infoDigits.rowNumber.shown),
    OPTION_LIST("Combo4(0)", 3, infoDigits.rowNumber.cell, cells),
    OPTION_FIELD("Check3(4)", Check, 3, infoDigits.rowFromZero),
    OPTION_FIELD("Check3(1)", Check, 3, infoDigits.ticketNumber.shown),
    OPTION_LIST("Combo4(1)", 3, infoDigits.ticketNumber.cell, cells),
    OPTION_FIELD("Check3(2)", Check, 3, infoDigits.routeNumber.shown),
    OPTION_LIST("Combo4(2)", 3, infoDigits.routeNumber.cell, cells),
    // The column list comes before its cell list.
    OPTION_FIELD("Check3(3)", Check, 3, infoDigits.dataColumn.shown),
    OPTION_LIST("Combo4(4)", 3, infoDigits.column, columns),
    OPTION_LIST("Combo4(3)", 3, infoDigits.dataColumn.cell, cells),

    OPTION_FIELD("Command9(0)", Colour, 4, stopName.backColor),
    OPTION_FIELD("Command9(1)", Colour, 4, stopName.foreColor),
    OPTION_LIST("Combo3", 4, stopName.fontMode, 5),
    OPTION_FIELD("Check4", Check, 4, stopName.bold),
    OPTION_LIST("Combo6", 4, stopName.tsugiwaMode, 3),
    OPTION_FIELD("Command9(2)", Colour, 4, stopName.tsugiwaColor),
    OPTION_LIST("Combo5", 4, stopName.tsugiwaFontMode, 4),
    OPTION_FIELD("Check5", Check, 4, stopName.tsugiwaBold),

    OPTION_FIELD("txtSelectSound(0)", Text, 5, sounds.routeSet),
    OPTION_FIELD("txtSelectSound(1)", Text, 5, sounds.reset),
    OPTION_BUTTON("Option2(0)", 5, sounds.step.always, StepChoice),
    OPTION_BUTTON("Option2(1)", 5, sounds.step.chosenByColumn, StepChoice),
    OPTION_BUTTON("Option6(0)", 5, sounds.step.synchronous, StepPlay),
    OPTION_BUTTON("Option6(1)", 5, sounds.step.asynchronous, StepPlay),
    OPTION_FIELD("txtSelectSound(7)", Text, 5, sounds.step.fixed),
    OPTION_LIST("Combo1", 5, sounds.step.column, columns),
    OPTION_FIELD("txtSelectSound(8)", Text, 5, sounds.step.columnSounds[0]),
    OPTION_FIELD("txtSelectSound(9)", Text, 5, sounds.step.columnSounds[1]),
    OPTION_FIELD("txtSelectSound(10)", Text, 5, sounds.step.columnSounds[2]),
    OPTION_BUTTON("Option2(2)", 5, sounds.broadcast.always, BroadcastChoice),
    OPTION_BUTTON("Option2(3)", 5, sounds.broadcast.chosenByFlag, BroadcastChoice),
    OPTION_BUTTON("Option7(0)", 5, sounds.broadcast.synchronous, BroadcastPlay),
    OPTION_BUTTON("Option7(1)", 5, sounds.broadcast.asynchronous, BroadcastPlay),
    OPTION_FIELD("txtSelectSound(3)", Text, 5, sounds.broadcast.fixed),
    OPTION_FIELD("txtSelectSound(4)", Text, 5, sounds.broadcast.flagSounds[0]),
    OPTION_FIELD("txtSelectSound(5)", Text, 5, sounds.broadcast.flagSounds[1]),
    OPTION_FIELD("txtSelectSound(6)", Text, 5, sounds.broadcast.flagSounds[2]),

    OPTION_FIELD("chkUseSeiriPrev", Check, 6, ticket.previewInUse),
    OPTION_FIELD("txtSeiriPlgDir", Text, 6, ticket.pluginFile),
    OPTION_BUTTON("Option4(0)", 6, ticket.dateEveryPrint, ticketDate),
    OPTION_BUTTON("Option4(1)", 6, ticket.dateAtRouteSet, ticketDate),
    OPTION_BUTTON("Option4(2)", 6, ticket.dateFixed, ticketDate),
    OPTION_FIELD("Label10", Text, 6, ticket.fixedDate),

    // Added after the original layout, written after the cells' formats:
    // the stop-request lamp, the terminal stop and the chroma key. A file
    // that ends before this block keeps the values the options had.
    OPTION_FIELD("chkStopChime", Check, 12, stopRequest.chime),
    OPTION_FIELD("txtStopChime", Text, 12, stopRequest.chimeFile),
    OPTION_FIELD("chkStopVoice", Check, 12, stopRequest.announce),
    OPTION_FIELD("chkTerminal", Check, 12, terminalPrefix),
    OPTION_FIELD("chkChromaKey", Check, 12, chromaKey.on),
    OPTION_FIELD("cmdChromaKey", Colour, 12, chromaKey.color),
    OPTION_LIST("cboUnlitSegments", 12, chromaKey.unlitSegments, 3),

    // English announcements and sign: a block of its own after the
    // control panel's parts, so that a file written before it loads.
    OPTION_FIELD("chkEnglish", Check, 13, english.enabled),
    OPTION_FIELD("chkEnglishLabialM", Check, 13, english.labialM),
    OPTION_LIST("cboEnglishSwitch", 13, english.signSwitch, 2),
    OPTION_LIST("cboEnglishSeconds", 13, english.signSeconds, 30),
});

#undef OPTION_FIELD
#undef OPTION_LIST
#undef OPTION_BUTTON

} // namespace

// Works on a copy, so the design name stays as the file list spells it. "Combo4(3)" becomes
// "Combo4[3]", and a name without parentheses, such as "Combo2", comes back unchanged.
QString Field::controlName() const {
    QString control = designName();
    control.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
    return control;
}

// A view of the static table, not a copy, so it stays valid while the program runs.
std::span<const Field> all() {
    return fields;
}

// Compares the bracketed form exactly, including case: "Check3[0]" finds its row, but the design
// name "Check3(0)" gives null. Every call scans the table and builds a string for each row it
// passes.
const Field* byControl(const QString& controlName) {
    for (const Field& field : fields) {
        if (field.controlName() == controlName)
            return &field;
    }
    return nullptr;
}

std::vector<const Field*> partners(const Field& field) {
    std::vector<const Field*> others;
    // Without this early return, a check box or text field would get every other row of group 0 as
    // a partner.
    if (field.group == 0)
        return others;
    for (const Field& other : fields) {
        // The field itself is left out by address, not by name, so the argument must be a row of
        // this table; a copy of a row would find its original among the partners. For Option4(0)
        // the result is Option4(1) and Option4(2), in table order; the other groups have two
        // buttons and give one partner.
        if (other.group == field.group && &other != &field)
            others.push_back(&other);
    }
    return others;
}

} // namespace OptionFields
