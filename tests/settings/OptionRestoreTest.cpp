// Saved options restored into the model without the options window, against
// the window itself: the model must end where the window would have put it
// had each control been written in turn, and the window made afterwards
// must show that.

#include "settings/core/OptionRestore.h"
#include "DescribedOptions.h"
#include "settings/core/OptionDefaults.h"
#include "settings/core/OptionFields.h"
#include "settings/core/SettingsError.h"
#include "settings/ui/ColorButton.h"
#include "settings/ui/OptionDesign.h"
#include "settings/ui/OptionsDialog.h"
#include "support/CaseName.h"
#include "support/OptionsDialogProbe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>
#include <variant>

namespace {

using OptionFields::Encoding;
using OptionFields::Field;

QStringList described(const Options& options) {
    return describedOptions(options);
}

// Any value a settings file can carry, each option button on its own (so a
// group may hold several selected buttons or none).
Options randomStored(QRandomGenerator& random) {
    Options stored;
    for (const Field& field : OptionFields::all()) {
        const OptionFields::Ref ref = field.ref(stored);
        switch (field.encoding) {
        case Encoding::Text:
            *std::get<QString*>(ref) = random.bounded(3) == 0
                                           ? QString()
                                           : QStringLiteral("/路線/%1").arg(random.bounded(1000));
            break;
        case Encoding::Check:
        case Encoding::Flag:
            *std::get<bool*>(ref) = random.bounded(2) == 1;
            break;
        case Encoding::Index:
            *std::get<int*>(ref) = int(random.bounded(-1, field.entries));
            break;
        case Encoding::Colour:
            *std::get<quint32*>(ref) = random.generate();
            break;
        }
    }
    return stored;
}

// The window's own answer: the stored values written into its controls in
// file order, read back from the model the controls write.
class WindowOverModel {
public:
    // Every page made: each control answers, not only the first page's.
    WindowOverModel() : m_model(OptionDefaults::design()), m_window(m_model) {
        OptionsDialogProbe(m_window).makeEveryPage();
    }
    const Options& take(const Options& stored) {
        m_model = stored;
        m_window.showModel();
        return m_model;
    }
    OptionsDialog& window() { return m_window; }

private:
    Options m_model;
    OptionsDialog m_window;
};

class RandomFile : public ::testing::TestWithParam<quint32> {};

TEST_P(RandomFile, EndsWhereTheWindowWouldHavePutIt) {
    QRandomGenerator random(GetParam());
    Options model = OptionDefaults::design();
    WindowOverModel window;
    // Twice: the second file lands on the state the first one left.
    for (int round = 0; round < 2; ++round) {
        const Options stored = randomStored(random);
        OptionRestore::restore(model, stored, {});
        EXPECT_EQ(described(model), described(window.take(stored))) << "round " << round;
    }
    // And a window made now shows the model without changing it.
    const QStringList restored = described(model);
    OptionsDialog later(model);
    OptionsDialogProbe(later).makeEveryPage();
    EXPECT_EQ(described(model), restored);
    EXPECT_EQ(described(later.model()), described(window.window().model()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFile, ::testing::Range(1u, 13u));

// One value of the saved file, by its field's name in the file.
struct StoredValue {
    const char* field;
    qint64 value;
};

struct RestoreCase {
    const char* name;
    StoredValue stored[2]; // over a file of the design defaults; unused ones have no field
    bool (*restored)(const Options&);

    friend void PrintTo(const RestoreCase& row, std::ostream* out) { *out << row.name; }
};

void store(Options& options, const StoredValue& stored) {
    for (const Field& field : OptionFields::all()) {
        if (field.designName() != QLatin1String(stored.field))
            continue;
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (!std::is_same_v<T, QString>)
                    *v = static_cast<T>(stored.value);
            },
            field.ref(options));
        return;
    }
    ADD_FAILURE() << "no field " << stored.field;
}

class Restoring : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(Restoring, TakesTheValueAsItsControlWould) {
    Options stored = OptionDefaults::design();
    for (const StoredValue& value : GetParam().stored) {
        if (value.field)
            store(stored, value);
    }
    Options model = OptionDefaults::design();
    OptionRestore::restore(model, stored, {});
    EXPECT_TRUE(GetParam().restored(model));
}

const RestoreCase restoreCases[] = {
    {"ASelectedButtonClearsTheOthersOfItsGroup",
     {{"Option4(0)", false}, {"Option4(2)", true}},
     [](const Options& o) {
         return o.ticket.dateFixed && !o.ticket.dateEveryPrint && !o.ticket.dateAtRouteSet;
     }},
    {"TwoSelectedButtonsLeaveTheLaterOne",
     {{"Option3(0)", true}, {"Option3(1)", true}},
     [](const Options& o) { return o.panelPictures.individual && !o.panelPictures.automatic; }},
    {"AClearedGroupStaysCleared",
     {{"Option2(0)", false}, {"Option2(1)", false}},
     [](const Options& o) { return !o.sounds.step.always && !o.sounds.step.chosenByColumn; }},
    {"AColourKeepsItsLow24Bits",
     {{"Command8(0)", 0xFF123456}, {}},
     [](const Options& o) { return o.digit.backColor == 0x123456u; }},
    {"NoSelectionStaysNoSelection",
     {{"Combo1", -1}, {}},
     [](const Options& o) { return o.sounds.step.column == -1; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, Restoring, ::testing::ValuesIn(restoreCases), CaseName());

TEST(OptionRestore, AnIndexPastItsListStopsThereKeepingWhatCameBeforeAndRunsNoLaterHook) {
    Options stored = OptionDefaults::design();
    stored.folders.fareData = QStringLiteral("/運賃");
    stored.infoDigits.dataColumn.cell = 40; // "1" to "40": positions 0 to 39
    stored.stopName.bold = true;            // after it
    Options model = OptionDefaults::design();
    QStringList hooks;
    const OptionRestore::Hooks record{[&] { hooks << QStringLiteral("backlight"); },
                                      [&] { hooks << QStringLiteral("plug-in"); }};
    try {
        OptionRestore::restore(model, stored, record);
        ADD_FAILURE() << "no error";
    } catch (const SettingsError& error) {
        EXPECT_EQ(error.code(), SettingsError::InvalidPropertyValue);
        EXPECT_TRUE(error.description().contains(QStringLiteral("Combo4[3]")));
    }
    EXPECT_EQ(model.folders.fareData, QStringLiteral("/運賃"));
    EXPECT_FALSE(model.stopName.bold);
    EXPECT_EQ(hooks, QStringList{QStringLiteral("backlight")}); // the panel part was whole
}

// The window's design read straight from its controls, before any list is
// filled or any model shown.
TEST(OptionDefaults, AreTheWindowsDesignWithItsListsAtTheirFirstEntries) {
    QDialog design;
    OptionDesign::build(&design);
    const Options defaults = OptionDefaults::design();
    Options copy = defaults;
    for (const Field& field : OptionFields::all()) {
        SCOPED_TRACE(field.name);
        QWidget* control = design.findChild<QWidget*>(field.controlName());
        ASSERT_NE(control, nullptr);
        const OptionFields::Ref ref = field.ref(copy);
        switch (field.encoding) {
        case Encoding::Text:
            if (field.controlName() != QStringLiteral("Label10")) { // today, set at load
                EXPECT_EQ(qobject_cast<QLineEdit*>(control)->text(), *std::get<QString*>(ref));
            }
            break;
        case Encoding::Check:
        case Encoding::Flag:
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->isChecked(), *std::get<bool*>(ref));
            break;
        case Encoding::Index: {
            auto* list = qobject_cast<QComboBox*>(control);
            // The number lists and the schemes are filled at load, at entry 0.
            EXPECT_EQ(list->count() == 0 ? 0 : list->currentIndex(), *std::get<int*>(ref));
            break;
        }
        case Encoding::Colour:
            EXPECT_EQ(qobject_cast<ColorButton*>(control)->backColor(), *std::get<quint32*>(ref));
            break;
        }
    }
}

TEST(OptionFields, ListSizesAndButtonGroupsAreTheWindows) {
    OptionsDialog window;
    for (const Field& field : OptionFields::all()) {
        SCOPED_TRACE(field.name);
        if (field.encoding == Encoding::Index) {
            EXPECT_EQ(OptionsDialogProbe(window).listItems(field.controlName()).size(),
                      field.entries);
        }
        if (field.encoding != Encoding::Flag)
            continue;
        QWidget* button = window.control(field.controlName());
        QSet<QString> frame;
        for (QRadioButton* other :
             button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (other != button)
                frame.insert(other->objectName());
        }
        QSet<QString> group;
        for (const Field* partner : OptionFields::partners(field))
            group.insert(partner->controlName());
        EXPECT_EQ(group, frame);
    }
}

} // namespace
