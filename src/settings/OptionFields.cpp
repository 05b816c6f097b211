/*
 * Ties each control of the options window to the field of Options that it edits. A single constant
 * table holds, for each control, its name, its encoding, its part and a small function that
 * returns the address of the field inside a given Options. The table stores no option values
 * itself: callers walk it through all or look up one row with byControl, then apply the row's
 * function to the Options they are working on. What a row yields therefore points into that object
 * and is good only as long as the object lives.
 */
#include "settings/OptionFields.h"

#include <array>

namespace OptionFields {

namespace {

// One row: the control's design name, the file encoding, the file part and
// the field of Options.
#define OPTION_FIELD(name, encoding, part, member)                                                 \
    Field {                                                                                        \
        name, Encoding::encoding, part, [](Options& o) -> Ref { return &o.member; }                \
    }

// The rows run in order of part, 1 to 6, and callers of all meet them in this order. The numbers
// in the control names do not follow the order of the fields, so a row cannot be worked out from
// its neighbours: Option3(7) is builtIn[0], Option3(6) is userPanel[0], but Option3(3) is
// builtIn[1]. Likewise txtSelectSound(7) belongs to sounds.step and txtSelectSound(3) to
// sounds.broadcast. The array takes its length from the rows, so adding one needs no count
// changed, and a member that Options does not have fails to compile.
const auto fields = std::to_array<Field>({
    OPTION_FIELD("Text2(0)", Text, 1, folders.fareData),
    OPTION_FIELD("Text2(1)", Text, 1, folders.broadcastData),

    OPTION_FIELD("Check1", Check, 2, ticketNumbers.shown),
    OPTION_FIELD("Command5(0)", Colour, 2, ticketNumbers.colors[0]),
    OPTION_FIELD("Command5(1)", Colour, 2, ticketNumbers.colors[1]),
    OPTION_FIELD("Command5(2)", Colour, 2, ticketNumbers.colors[2]),
    OPTION_FIELD("Combo2", Index, 2, ticketNumbers.scheme),
    OPTION_FIELD("Check2", Check, 2, ticketNumbers.twoDigits),
    OPTION_FIELD("Option3(0)", Flag, 2, panelPictures.automatic),
    OPTION_FIELD("Option3(1)", Flag, 2, panelPictures.individual),
    OPTION_FIELD("Option3(7)", Flag, 2, panelPictures.builtIn[0]),
    OPTION_FIELD("Option3(6)", Flag, 2, panelPictures.userPanel[0]),
    OPTION_FIELD("Option3(3)", Flag, 2, panelPictures.builtIn[1]),
    OPTION_FIELD("Option3(2)", Flag, 2, panelPictures.userPanel[1]),
    OPTION_FIELD("Option3(4)", Flag, 2, panelPictures.builtIn[2]),
    OPTION_FIELD("Option3(5)", Flag, 2, panelPictures.userPanel[2]),
    OPTION_FIELD("txtSelectPanel(0)", Text, 2, panelPictures.files[0]),
    OPTION_FIELD("txtSelectPanel(1)", Text, 2, panelPictures.files[1]),
    OPTION_FIELD("txtSelectPanel(2)", Text, 2, panelPictures.files[2]),

    OPTION_FIELD("Command8(0)", Colour, 3, digit.backColor),
    OPTION_FIELD("Command8(1)", Colour, 3, digit.baseForeColor),
    OPTION_FIELD("Command8(2)", Colour, 3, digit.degitForeColor),
    OPTION_FIELD("Check3(0)", Check, 3, infoDigits.rowNumber.shown),
    OPTION_FIELD("Combo4(0)", Index, 3, infoDigits.rowNumber.cell),
    OPTION_FIELD("Check3(4)", Check, 3, infoDigits.rowFromZero),
    OPTION_FIELD("Check3(1)", Check, 3, infoDigits.ticketNumber.shown),
    OPTION_FIELD("Combo4(1)", Index, 3, infoDigits.ticketNumber.cell),
    OPTION_FIELD("Check3(2)", Check, 3, infoDigits.routeNumber.shown),
    OPTION_FIELD("Combo4(2)", Index, 3, infoDigits.routeNumber.cell),
    // The column list comes before its cell list.
    OPTION_FIELD("Check3(3)", Check, 3, infoDigits.dataColumn.shown),
    OPTION_FIELD("Combo4(4)", Index, 3, infoDigits.column),
    OPTION_FIELD("Combo4(3)", Index, 3, infoDigits.dataColumn.cell),

    OPTION_FIELD("Command9(0)", Colour, 4, stopName.backColor),
    OPTION_FIELD("Command9(1)", Colour, 4, stopName.foreColor),
    OPTION_FIELD("Combo3", Index, 4, stopName.fontMode),
    OPTION_FIELD("Check4", Check, 4, stopName.bold),
    OPTION_FIELD("Combo6", Index, 4, stopName.tsugiwaMode),
    OPTION_FIELD("Command9(2)", Colour, 4, stopName.tsugiwaColor),
    OPTION_FIELD("Combo5", Index, 4, stopName.tsugiwaFontMode),
    OPTION_FIELD("Check5", Check, 4, stopName.tsugiwaBold),

    OPTION_FIELD("txtSelectSound(0)", Text, 5, sounds.routeSet),
    OPTION_FIELD("txtSelectSound(1)", Text, 5, sounds.reset),
    OPTION_FIELD("Option2(0)", Flag, 5, sounds.step.always),
    OPTION_FIELD("Option2(1)", Flag, 5, sounds.step.chosenByColumn),
    OPTION_FIELD("Option6(0)", Flag, 5, sounds.step.synchronous),
    OPTION_FIELD("Option6(1)", Flag, 5, sounds.step.asynchronous),
    OPTION_FIELD("txtSelectSound(7)", Text, 5, sounds.step.fixed),
    OPTION_FIELD("Combo1", Index, 5, sounds.step.column),
    OPTION_FIELD("txtSelectSound(8)", Text, 5, sounds.step.columnSounds[0]),
    OPTION_FIELD("txtSelectSound(9)", Text, 5, sounds.step.columnSounds[1]),
    OPTION_FIELD("txtSelectSound(10)", Text, 5, sounds.step.columnSounds[2]),
    OPTION_FIELD("Option2(2)", Flag, 5, sounds.broadcast.always),
    OPTION_FIELD("Option2(3)", Flag, 5, sounds.broadcast.chosenByFlag),
    OPTION_FIELD("Option7(0)", Flag, 5, sounds.broadcast.synchronous),
    OPTION_FIELD("Option7(1)", Flag, 5, sounds.broadcast.asynchronous),
    OPTION_FIELD("txtSelectSound(3)", Text, 5, sounds.broadcast.fixed),
    OPTION_FIELD("txtSelectSound(4)", Text, 5, sounds.broadcast.flagSounds[0]),
    OPTION_FIELD("txtSelectSound(5)", Text, 5, sounds.broadcast.flagSounds[1]),
    OPTION_FIELD("txtSelectSound(6)", Text, 5, sounds.broadcast.flagSounds[2]),

    OPTION_FIELD("chkUseSeiriPrev", Check, 6, ticket.previewInUse),
    OPTION_FIELD("txtSeiriPlgDir", Text, 6, ticket.pluginFile),
    OPTION_FIELD("Option4(0)", Flag, 6, ticket.dateEveryPrint),
    OPTION_FIELD("Option4(1)", Flag, 6, ticket.dateAtRouteSet),
    OPTION_FIELD("Option4(2)", Flag, 6, ticket.dateFixed),
    OPTION_FIELD("Label10", Text, 6, ticket.fixedDate),
});

#undef OPTION_FIELD

} // namespace

// Turns the design form of a name into the one the window's controls are looked up by:
// "Command5(0)" becomes "Command5[0]", while a name without brackets, such as "Combo2", stays as
// it is.
QString Field::controlName() const {
    QString control = designName();
    control.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
    return control;
}

// Gives a view of the table itself, not a copy, in the order of its rows.
std::span<const Field> all() {
    return fields;
}

// Searches the rows from the first and gives a pointer into the table, so the caller must not
// delete it. The name has to be in the square-bracket form and match in letter case: "Command5[0]"
// finds a row, "Command5(0)" gives null, as does any unknown name.
const Field* byControl(const QString& controlName) {
    for (const Field& field : fields) {
        if (field.controlName() == controlName)
            return &field;
    }
    return nullptr;
}

} // namespace OptionFields
