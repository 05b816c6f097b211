#include "settings/ui/OptionsDialog.h"
#include "platform/ui/WidgetHelpers.h"

#include "controls/digit/ui/DigitCell.h"
#include "platform/core/Clock.h"
#include "platform/core/OutsideFile.h"
#include "platform/ui/ColorChooser.h"
#include "platform/ui/FaceMap.h"
#include "platform/ui/FileChooser.h"
#include "settings/core/OptionDefaults.h"
#include "settings/core/OptionLists.h"
#include "settings/ui/ColorButton.h"
#include "settings/ui/OptionDesign.h"
#include "settings/ui/PreviewCell.h"
#include "settings/ui/TextSettingCheck.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>
#include <variant>

using OptionFields::Encoding;
using WidgetHelpers::arrayName;

namespace {

const QString folderPrompt = QStringLiteral("フォルダーを選択してください");

// The folder a folder field names, or an empty text when it names none: a
// file path would be "opened" by whatever program the desktop links to its
// type. Backslashes count as separators, as for the broadcast folder.
QString existingFolder(const QString& text) {
    QString slashed = text;
    slashed.replace(u'\\', u'/');
    for (const QString& candidate : {text, slashed}) {
        if (OutsideFile::canName(candidate) && QFileInfo(candidate).isDir())
            return candidate;
    }
    return QString();
}
const QString soundTitle = QStringLiteral("サウンドの選択");

// Wave and MIDI, as description/pattern pairs ended by NULs.
QString soundFilter() {
    const QChar nul(0);
    return QStringLiteral("Waveサウンド(*.wav)") + nul + QStringLiteral("*.wav") + nul +
           QStringLiteral("MIDIサウンド(*.mid)") + nul + QStringLiteral("*.mid") + nul + nul;
}

// Light grey, as the window's design has it; disabled captions are drawn in
// dark grey so that they stay readable on that background.
QPalette windowPalette() {
    QPalette grey;
    const QColor light(0xC0, 0xC0, 0xC0);
    const QColor disabledText(0x80, 0x80, 0x80);
    grey.setColor(QPalette::Window, light);
    grey.setColor(QPalette::Button, light);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        grey.setColor(QPalette::Disabled, role, disabledText);
    return grey;
}

constexpr Qt::WindowFlags dialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

void fill(QComboBox* list, const QStringList& items) {
    list->addItems(items);
    list->setCurrentIndex(0);
}

} // namespace

OptionsDialog::OptionsDialog(Options& model, CustomColors* customColors, QWidget* parent)
    : QDialog(parent, dialogFlags()), m_model(&model),
      m_customColors(customColors ? customColors : &m_ownCustomColors) {
    setUp();
}

OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent, dialogFlags()),
      m_ownModel(std::make_unique<Options>(OptionDefaults::design())), m_model(m_ownModel.get()),
      m_customColors(&m_ownCustomColors) {
    setUp();
}

void OptionsDialog::setUp() {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setFont(FaceMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setPalette(windowPalette());
    setAutoFillBackground(true);
    OptionDesign::build(this);
    // Before any handler: a handler that reads the model sees the change
    // that made it run.
    bindModel();
    connectHandlers();
    m_filling = true;
    loadWindow();
    m_filling = false;
    showModel();
}

OptionsDialog::~OptionsDialog() = default;

// ---- lookup -----------------------------------------------------------------

template <class T> T* OptionsDialog::find(const QString& name) const {
    T* widget = findChild<T*>(name);
    Q_ASSERT_X(widget, "frmOption", qPrintable(QStringLiteral("no control ") + name));
    return widget;
}

QAbstractButton* OptionsDialog::findButton(const QString& name) const {
    return find<QAbstractButton>(name);
}

QWidget* OptionsDialog::control(const QString& name) const {
    return findChild<QWidget*>(name);
}

// ---- the model ----------------------------------------------------------------

void OptionsDialog::bindModel() {
    for (const OptionFields::Field& field : OptionFields::all()) {
        QWidget* widget = find<QWidget>(field.controlName());
        const auto copy = [this, &field] { copyToModel(field); };
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            connect(line, &QLineEdit::textChanged, this, copy);
        else if (auto* color = qobject_cast<ColorButton*>(widget))
            connect(color, &ColorButton::backColorChanged, this, copy);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            connect(button, &QAbstractButton::toggled, this, copy);
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            connect(list, &QComboBox::currentIndexChanged, this, copy);
        // A label has no signal of its own: setText copies it.
    }
}

void OptionsDialog::copyToModel(const OptionFields::Field& field) {
    if (m_filling)
        return;
    const QString name = field.controlName();
    const OptionFields::Ref ref = field.ref(*m_model);
    switch (field.encoding) {
    case Encoding::Text:
        *std::get<QString*>(ref) = text(name);
        break;
    case Encoding::Check:
    case Encoding::Flag:
        *std::get<bool*>(ref) = isChecked(name);
        break;
    case Encoding::Index:
        *std::get<int*>(ref) = listIndex(name);
        break;
    case Encoding::Colour:
        *std::get<quint32*>(ref) = buttonColor(name);
        break;
    }
}

void OptionsDialog::copyAllToModel() {
    for (const OptionFields::Field& field : OptionFields::all())
        copyToModel(field);
}

// Writes one field of `shown` into its control; its handlers run when the
// value changes (a selected option button clears the others of its frame).
void OptionsDialog::showField(const OptionFields::Field& field, Options& shown) {
    const QString name = field.controlName();
    const OptionFields::Ref ref = field.ref(shown);
    switch (field.encoding) {
    case Encoding::Text:
        if (text(name) != *std::get<QString*>(ref))
            setText(name, *std::get<QString*>(ref));
        break;
    case Encoding::Check:
    case Encoding::Flag:
        // A selected option button clears its partners; 0 clears only it.
        setChecked(name, *std::get<bool*>(ref));
        break;
    case Encoding::Index:
        setListIndex(name, *std::get<int*>(ref));
        break;
    case Encoding::Colour:
        setButtonColor(name, *std::get<quint32*>(ref));
        break;
    }
}

// The controls follow the model already when it changes only through them;
// this changes something only after the model was written directly.
void OptionsDialog::showModel() {
    Options shown = *m_model;
    for (const OptionFields::Field& field : OptionFields::all())
        showField(field, shown);
}

void OptionsDialog::showEvent(QShowEvent* event) {
    showModel();
    QDialog::showEvent(event);
}

// ---- load sequence ----------------------------------------------------------

void OptionsDialog::loadWindow() {
    for (int n = 0; n < 4; ++n)
        fill(find<QComboBox>(arrayName("Combo4", n)), OptionLists::numberTexts(40));
    fill(find<QComboBox>(QStringLiteral("Combo1")), OptionLists::numberTexts(150));
    fill(find<QComboBox>(arrayName("Combo4", 4)), OptionLists::numberTexts(150));
    fillNumberingSchemes();
    find<QLabel>(QStringLiteral("Label10"))
        ->setText(Clock::today().toString(QStringLiteral("yyyy/MM/dd")));
    updatePreview();
}

void OptionsDialog::fillNumberingSchemes() {
    auto* schemes = find<QComboBox>(QStringLiteral("Combo2"));
    schemes->addItems(OptionLists::numberingSchemes());
    schemes->setCurrentIndex(0);
}

// ---- handlers ---------------------------------------------------------------

void OptionsDialog::onClick(const QString& name, Hook handler) {
    QAbstractButton* target = findButton(name);
    if (qobject_cast<QCheckBox*>(target)) {
        connect(target, &QAbstractButton::toggled, this, [handler](bool) { handler(); });
    } else if (target->isCheckable()) {
        connect(target, &QAbstractButton::toggled, this, [handler](bool on) {
            if (on)
                handler();
        });
    } else {
        connect(target, &QAbstractButton::clicked, this, [handler] { handler(); });
    }
}

// Qt keeps option buttons exclusive only among buttons of one class, and the
// groups mix plain option buttons with wrapping ones: so every option button
// clears the others of its frame itself when it becomes selected.
void OptionsDialog::keepOptionGroupsExclusive() {
    for (QRadioButton* button : findChildren<QRadioButton*>()) {
        connect(button, &QAbstractButton::toggled, this, [button](bool on) {
            if (!on || !button->autoExclusive())
                return;
            for (QRadioButton* partner :
                 button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
                if (partner != button && partner->autoExclusive() && partner->isChecked())
                    partner->setChecked(false);
            }
        });
    }
}

void OptionsDialog::connectHandlers() {
    keepOptionGroupsExclusive();
    for (int n = 0; n < pageCount; ++n)
        onClick(arrayName("Option1", n), [this, n] { showPage(n); });
    for (int n = 0; n < 2; ++n)
        onClick(arrayName("Option5", n), [this, n] { showSoundGroup(n); });
    setEnabledWith(QStringLiteral("Check1"), {QStringLiteral("Frame3")});
    setEnabledWith(arrayName("Check3", 0), {arrayName("Combo4", 0), arrayName("Check3", 4)});
    setEnabledWith(arrayName("Check3", 1), {arrayName("Combo4", 1)});
    setEnabledWith(arrayName("Check3", 2), {arrayName("Combo4", 2)});
    setEnabledWith(arrayName("Check3", 3), {arrayName("Combo4", 3), arrayName("Combo4", 4)});
    setEnabledWith(QStringLiteral("chkEnglish"),
                   {QStringLiteral("chkEnglishLabialM"), QStringLiteral("cboEnglishSwitch"),
                    QStringLiteral("cboEnglishSeconds"), QStringLiteral("lblEnglishSwitch")});
    connectPickers();
    connectStopRequestPage();
    onClick(QStringLiteral("Command4"), [this] { pressOk(); });
}

void OptionsDialog::connectPickers() {
    for (int n = 0; n < 2; ++n) {
        onClick(arrayName("Command3", n), [this, n] { chooseFolder(n); });
        onClick(arrayName("Command10", n), [this, n] { openFolder(n); });
    }
    for (int n = 0; n <= 10; ++n) {
        if (n == 2)
            continue; // there is no sound 2
        onClick(arrayName("cmdSelectSound", n), [this, n] { chooseSound(n); });
    }
    for (int n = 0; n < 3; ++n) {
        onClick(arrayName("Command5", n),
                [this, n] { chooseButtonColor(arrayName("Command5", n)); });
        onClick(arrayName("Command9", n),
                [this, n] { chooseButtonColor(arrayName("Command9", n)); });
        onClick(arrayName("Command8", n), [this, n] { chooseDigitColor(n); });
    }
}

void OptionsDialog::connectStopRequestPage() {
    setEnabledWith(QStringLiteral("chkStopChime"),
                   {QStringLiteral("txtStopChime"), QStringLiteral("cmdStopChime")});
    onClick(QStringLiteral("cmdStopChime"),
            [this] { chooseSoundFor(QStringLiteral("txtStopChime")); });
    setEnabledWith(QStringLiteral("chkChromaKey"),
                   {QStringLiteral("cmdChromaKey"), QStringLiteral("cboUnlitSegments")});
    onClick(QStringLiteral("cmdChromaKey"),
            [this] { chooseButtonColor(QStringLiteral("cmdChromaKey")); });
}

// The lists of a check box are enabled exactly while it is checked: they all
// start disabled under an unchecked box (Check1 starts checked with its group
// enabled), so following the state is the same as flipping on every click.
void OptionsDialog::setEnabledWith(const QString& checkName, const QStringList& targets) {
    onClick(checkName, [this, checkName, targets] {
        const bool on = isChecked(checkName);
        for (const QString& target : targets)
            find<QWidget>(target)->setEnabled(on);
    });
}

void OptionsDialog::showPage(int index) {
    find<QStackedWidget>(QStringLiteral("pages"))->setCurrentIndex(index);
}

void OptionsDialog::showSoundGroup(int index) {
    // The stack holds backlightGroup[0] at position 0 and backlightGroup[1] at position 1.
    find<QStackedWidget>(QStringLiteral("soundGroups"))->setCurrentIndex(index);
}

QString OptionsDialog::chooseFolderPath() {
    return FileChooser::chooseFolder(this, folderPrompt);
}

void OptionsDialog::chooseFolder(int index) {
    const QString folder = chooseFolderPath();
    const QString name = arrayName("Text2", index);
    if (!folder.isEmpty() && TextSettingCheck::accept(this, name, folder))
        setText(name, folder);
}

// Only an existing folder is handed to the desktop, as a file URL; no
// command line is ever built from the text. Anything else opens nothing.
void OptionsDialog::openFolder(int index) {
    const QString folder = existingFolder(text(arrayName("Text2", index)));
    if (!folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void OptionsDialog::chooseSound(int index) {
    chooseSoundFor(arrayName("txtSelectSound", index));
}

void OptionsDialog::chooseSoundFor(const QString& name) {
    const QString file = FileChooser::chooseFile(this, soundFilter(), QString(), soundTitle);
    if (!file.isEmpty() && TextSettingCheck::accept(this, name, file))
        setText(name, file);
}

void OptionsDialog::chooseButtonColor(const QString& name) {
    auto* button = find<ColorButton>(name);
    quint32 color = button->backColor();
    if (ColorChooser::choose(this, color, *m_customColors) != 0)
        button->setBackColor(color);
}

void OptionsDialog::chooseDigitColor(int index) {
    chooseButtonColor(arrayName("Command8", index));
    updatePreview();
}

void OptionsDialog::updatePreview() {
    PreviewCell::setColors(
        find<DigitCell>(QStringLiteral("M_Degit1")), buttonColor(arrayName("Command8", 0)),
        buttonColor(arrayName("Command8", 1)), buttonColor(arrayName("Command8", 2)));
}

void OptionsDialog::setConfirmHook(Hook hook) {
    m_confirmed = std::move(hook);
}

void OptionsDialog::applyOptions() {
    if (m_confirmed)
        m_confirmed();
}

// A text typed into a field that the settings file could not keep stops
// "OK": the window stays open on it, and nothing is applied or stored.
bool OptionsDialog::textsCanBeKept() {
    for (const OptionFields::Field& field : OptionFields::all()) {
        if (field.encoding != OptionFields::Encoding::Text)
            continue;
        const QString name = field.controlName();
        if (!TextSettingCheck::accept(this, name, text(name))) {
            find<QWidget>(name)->setFocus();
            return false;
        }
    }
    return true;
}

void OptionsDialog::pressOk() {
    if (!textsCanBeKept())
        return;
    copyAllToModel();
    applyOptions();
    accept();
}

void OptionsDialog::reject() {}

void OptionsDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

bool OptionsDialog::isChecked(const QString& name) const {
    return findButton(name)->isChecked();
}

void OptionsDialog::setChecked(const QString& name, bool checked) {
    QAbstractButton* target = findButton(name);
    if (target->isChecked() == checked)
        return;
    // An exclusive option button cannot be cleared directly; a stored state
    // may still clear every button of a group, as the window's design allows.
    const bool exclusive = target->autoExclusive();
    if (!checked)
        target->setAutoExclusive(false);
    target->setChecked(checked);
    target->setAutoExclusive(exclusive);
}

int OptionsDialog::listIndex(const QString& name) const {
    return find<QComboBox>(name)->currentIndex();
}

void OptionsDialog::setListIndex(const QString& name, int index) {
    auto* list = find<QComboBox>(name);
    list->setCurrentIndex(index >= -1 && index < list->count() ? index : -1);
}

quint32 OptionsDialog::buttonColor(const QString& name) const {
    return find<ColorButton>(name)->backColor();
}

void OptionsDialog::setButtonColor(const QString& name, quint32 bgr) {
    find<ColorButton>(name)->setBackColor(bgr);
    if (name.startsWith(QLatin1String("Command8[")))
        updatePreview();
}

QString OptionsDialog::text(const QString& name) const {
    QWidget* widget = find<QWidget>(name);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        return box->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return {};
}

void OptionsDialog::setText(const QString& name, const QString& value) {
    QWidget* widget = find<QWidget>(name);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(value);
        if (const OptionFields::Field* field = OptionFields::byControl(name))
            copyToModel(*field);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        box->setPlainText(value);
}

void OptionsDialog::setControlEnabled(const QString& name, bool enabled) {
    find<QWidget>(name)->setEnabled(enabled);
}

void OptionsDialog::setControlVisible(const QString& name, bool visible) {
    find<QWidget>(name)->setVisible(visible);
}
