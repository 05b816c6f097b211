// The options model against the window it is a view of: the one list of
// fields, the binding of every control, and showing a model on opening.

#include "OptionsDialogFixture.h"
#include "settings/core/OptionFields.h"
#include "settings/core/SettingsLayout.h"
#include "settings/ui/ColorButton.h"
#include "support/CaseName.h"
#include "support/OptionsDialogProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <variant>

namespace {

using OptionFields::Encoding;

// The value type the settings file's encoding needs.
bool refMatchesEncoding(const OptionFields::Ref& ref, Encoding encoding) {
    // With no default label a compiler can warn when a new encoding is left out here; the false at
    // the end then makes such a field fail the test.
    switch (encoding) {
    case Encoding::Text:
        return std::holds_alternative<QString*>(ref);
    case Encoding::Check:
    case Encoding::Flag:
        return std::holds_alternative<bool*>(ref);
    case Encoding::Index:
        return std::holds_alternative<int*>(ref);
    case Encoding::Colour:
        return std::holds_alternative<quint32*>(ref);
    }
    return false;
}

// The kind of control an encoding belongs to.
bool controlMatchesEncoding(QWidget* control, Encoding encoding) {
    switch (encoding) {
    case Encoding::Text:
        // A text field may be shown by a label as well as typed into a line edit, as the fixed
        // date in Label10 is.
        return qobject_cast<QLineEdit*>(control) || qobject_cast<QLabel*>(control);
    case Encoding::Check:
        return qobject_cast<QCheckBox*>(control);
    case Encoding::Flag:
        return qobject_cast<QRadioButton*>(control);
    case Encoding::Index:
        return qobject_cast<QComboBox*>(control);
    case Encoding::Colour:
        return qobject_cast<ColorButton*>(control);
    }
    return false;
}

// Drops the field's type from the pointer so that strings, flags, numbers and colours can be
// compared in one set. The lambda names its return type because std::visit needs the same one for
// each alternative.
const void* address(const OptionFields::Ref& ref) {
    return std::visit([](auto* field) -> const void* { return field; }, ref);
}

TEST_F(OptionWindow, EveryFieldHasItsOwnControlOfItsKindAndItsOwnPlaceInTheModel) {
    Options model;
    QSet<QString> controls;
    QSet<const void*> places;
    int part = 1;
    for (const OptionFields::Field& field : OptionFields::all()) {
        SCOPED_TRACE(field.name);
        QWidget* control = window.control(field.controlName());
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(controlMatchesEncoding(control, field.encoding));
        const OptionFields::Ref ref = field.ref(model);
        EXPECT_TRUE(refMatchesEncoding(ref, field.encoding));
        EXPECT_FALSE(controls.contains(field.controlName()));
        EXPECT_FALSE(places.contains(address(ref)));
        controls.insert(field.controlName());
        places.insert(address(ref));
        // In file order: the original six parts, then the blocks added
        // after the cells' formats.
        const bool next =
            field.part == part + 1 || (part == 6 && field.part == SettingsLayout::firstAddedPart);
        EXPECT_TRUE(field.part == part || next);
        part = field.part;
    }
    EXPECT_EQ(part, SettingsLayout::lastPart);
}

TEST_F(OptionWindow, TheModelStartsWithTheDesignAndTheFilledLists) {
    const Options& model = window.model();
    EXPECT_EQ(model.stopName.backColor, 0x808080u);
    EXPECT_EQ(model.infoDigits.rowNumber.cell, 0);
    EXPECT_EQ(model.sounds.step.column, 0);
    EXPECT_EQ(model.ticketNumbers.scheme, 0);
    // Starts at -1, unlike the three values above, which start at 0.
    EXPECT_EQ(model.stopName.fontMode, -1);
    EXPECT_TRUE(model.sounds.step.asynchronous);
    EXPECT_TRUE(model.sounds.broadcast.synchronous);
    // The text depends on the day the test runs, so only its presence is checked.
    EXPECT_FALSE(model.ticket.fixedDate.isEmpty());
}

// How a row changes its control: typed into the line edit as a person would,
// or through the window's own writers.
enum class Change { Type, Check, Pick, Colour, Text };

struct BindingCase {
    const char* name;
    Change change;
    const char* control;
    const char* text; // for Type and Text
    quint32 number;   // for Check (0 or 1), Pick (the index) and Colour
    bool (*seen)(const Options&);
};

void apply(OptionsDialog& window, const BindingCase& row) {
    const QString control = QString::fromLatin1(row.control);
    const QString text = QString::fromUtf8(row.text);
    switch (row.change) {
    case Change::Type:
        qobject_cast<QLineEdit*>(window.control(control))->setText(text);
        break;
    case Change::Check:
        window.setChecked(control, row.number != 0);
        break;
    case Change::Pick:
        OptionsDialogProbe(window).setListIndex(control, int(row.number));
        break;
    case Change::Colour:
        window.setButtonColor(control, row.number);
        break;
    case Change::Text:
        window.setText(control, text);
        break;
    }
}

// OptionWindow already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ControlChange : public OptionWindow, public ::testing::WithParamInterface<BindingCase> {};

// A control writes the model the moment it changes, before "OK": the other
// windows read options while this one is still open.
TEST_P(ControlChange, ReachesTheModelAtOnce) {
    apply(window, GetParam());
    EXPECT_TRUE(GetParam().seen(window.model()));
}

const BindingCase bindingCases[] = {
    {"TypedFolder", Change::Type, "Text2[1]", "/放送", 0,
     [](const Options& o) { return o.folders.broadcastData == "/放送"; }},
    {"InfoDigitBox", Change::Check, "Check3[0]", "", 1,
     [](const Options& o) { return o.infoDigits.rowNumber.shown; }},
    {"InfoDigitCell", Change::Pick, "Combo4[0]", "", 12,
     [](const Options& o) { return o.infoDigits.rowNumber.cell == 12; }},
    {"OptionButtonClearsItsPartner", Change::Check, "Option6[0]", "", 1,
     [](const Options& o) { return o.sounds.step.synchronous && !o.sounds.step.asynchronous; }},
    {"DigitColour", Change::Colour, "Command8[0]", "", 0x123456,
     [](const Options& o) { return o.digit.backColor == 0x123456u; }},
    {"FixedDateLabel", Change::Text, "Label10", "2024/05/03", 0,
     [](const Options& o) { return o.ticket.fixedDate == "2024/05/03"; }},
};

INSTANTIATE_TEST_SUITE_P(Controls, ControlChange, ::testing::ValuesIn(bindingCases), CaseName());

TEST(OptionModel, AWindowOverAModelWritesThatModel) {
    Options model;
    OptionsDialog window(model);
    window.setChecked(QStringLiteral("Check5"), true);
    EXPECT_TRUE(model.stopName.tsugiwaBold);
    EXPECT_EQ(&window.model(), &model);
}

TEST(OptionModel, OpeningTheWindowShowsTheModelWithItsHandlers) {
    Options model;
    OptionsDialog window(model);
    model.infoDigits.routeNumber.shown = true;
    model.folders.fareData = QStringLiteral("/運賃");
    window.show();
    EXPECT_TRUE(window.isChecked(QStringLiteral("Check3[2]")));
    EXPECT_TRUE(OptionsDialogProbe(window).isControlEnabled(
        QStringLiteral("Combo4[2]"))); // its handler ran
    EXPECT_EQ(window.text(QStringLiteral("Text2[0]")), QStringLiteral("/運賃"));
    window.hide();
}

} // namespace
