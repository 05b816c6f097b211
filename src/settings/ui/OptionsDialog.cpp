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
#include "settings/ui/PageStack.h"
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
#include <malloc.h>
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
    OptionDesign::buildFrame(this);
    m_made.assign(OptionDesign::pageCount, false);
    // One size whichever page is in front, as with every page made: the
    // pages are measured once in a window of their own, which is dropped.
    find<PageStack>(QStringLiteral("pages"))->setLeastSize(OptionDesign::pagesSize(this));
    // Whatever a page holds, a session that never shows it keeps it out of
    // the heap.
    malloc_trim(0);
    connectHandlers();
    makePage(0);
}

OptionsDialog::~OptionsDialog() = default;

// ---- pages ------------------------------------------------------------------

// The page's controls follow the model and the handlers from the moment they
// exist: bound first, so that a handler reading the model sees the change
// that made it run; then the handlers; then the model shown, which runs them
// where a value differs from the design's first state.
void OptionsDialog::makePage(int index) {
    if (m_made[index])
        return;
    m_made[index] = true;
    OptionDesign::buildPage(this, index);
    QWidget* page = OptionDesign::page(this, index);
    bindModel(page);
    keepOptionGroupsExclusive(page);
    connectPending(page);
    if (page->findChild<DigitCell*>(QStringLiteral("M_Degit1")))
        updatePreview();
    showModelOn(page);
    runMadeHooks(page);
    placeInTabOrder(page, index);
}

void OptionsDialog::connectPending(QWidget* page) {
    std::vector<Pending> later;
    for (Pending& pending : m_pendingClicks) {
        if (auto* target = page->findChild<QAbstractButton*>(pending.name))
            connectClick(target, pending.hook);
        else
            later.push_back(std::move(pending));
    }
    m_pendingClicks = std::move(later);
}

void OptionsDialog::runMadeHooks(QWidget* page) {
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (Pending& pending : m_pendingMade)
        (page->findChild<QWidget*>(pending.name) ? ready : later).push_back(std::move(pending));
    m_pendingMade = std::move(later);
    for (const Pending& pending : ready)
        pending.hook();
}

// Tab goes from a page's selector button into the page and from its last
// control on to the next button, as in a window made whole: the controls of a
// page made later would otherwise come after "OK".
void OptionsDialog::placeInTabOrder(QWidget* page, int index) {
    QWidget* previous = find<QWidget>(arrayName("Option1", index));
    QList<QWidget*> controls;
    for (QWidget* w = page->nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            controls << w;
    }
    for (QWidget* control : controls) {
        // A control inside another moves with it.
        if (previous->isAncestorOf(control))
            continue;
        setTabOrder(previous, control);
        previous = control;
    }
}

bool OptionsDialog::isMade(const QString& name) const {
    return findChild<QWidget*>(name) != nullptr;
}

void OptionsDialog::whenMade(const QString& name, Hook hook) {
    if (isMade(name))
        hook();
    else
        m_pendingMade.push_back({name, std::move(hook)});
}

int OptionsDialog::pageOf(const QWidget* control) const {
    for (int n = 0; n < OptionDesign::pageCount; ++n) {
        const QWidget* page = OptionDesign::page(const_cast<OptionsDialog*>(this), n);
        if (control == page || page->isAncestorOf(control))
            return n;
    }
    return -1;
}

// ---- lookup -----------------------------------------------------------------

// A control of a page not made yet is made with its page: the pages are
// made in order until it is found.
QWidget* OptionsDialog::made(const QString& name) const {
    auto* self = const_cast<OptionsDialog*>(this);
    QWidget* widget = findChild<QWidget*>(name);
    for (int n = 0; !widget && n < OptionDesign::pageCount; ++n) {
        if (!m_made[n]) {
            self->makePage(n);
            widget = findChild<QWidget*>(name);
        }
    }
    return widget;
}

template <class T> T* OptionsDialog::find(const QString& name) const {
    T* widget = qobject_cast<T*>(made(name));
    Q_ASSERT_X(widget, "frmOption", qPrintable(QStringLiteral("no control ") + name));
    return widget;
}

QAbstractButton* OptionsDialog::findButton(const QString& name) const {
    return find<QAbstractButton>(name);
}

QWidget* OptionsDialog::control(const QString& name) const {
    return made(name);
}

// ---- the model ----------------------------------------------------------------

void OptionsDialog::bindModel(QWidget* page) {
    for (const OptionFields::Field& field : OptionFields::all()) {
        QWidget* widget = page->findChild<QWidget*>(field.controlName());
        if (!widget)
            continue;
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

// The fields of pages never made are in the model already, as they were.
void OptionsDialog::copyAllToModel() {
    for (const OptionFields::Field& field : OptionFields::all()) {
        if (isMade(field.controlName()))
            copyToModel(field);
    }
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
// Pages not made yet show the model when they are made.
void OptionsDialog::showModel() {
    Options shown = *m_model;
    for (const OptionFields::Field& field : OptionFields::all()) {
        if (isMade(field.controlName()))
            showField(field, shown);
    }
}

void OptionsDialog::showModelOn(QWidget* page) {
    Options shown = *m_model;
    for (const OptionFields::Field& field : OptionFields::all()) {
        if (page->findChild<QWidget*>(field.controlName()))
            showField(field, shown);
    }
}

void OptionsDialog::showEvent(QShowEvent* event) {
    showModel();
    QDialog::showEvent(event);
}

// ---- handlers ---------------------------------------------------------------

void OptionsDialog::onClick(const QString& name, Hook handler) {
    if (auto* target = findChild<QAbstractButton*>(name))
        connectClick(target, handler);
    else
        m_pendingClicks.push_back({name, std::move(handler)});
}

void OptionsDialog::connectClick(QAbstractButton* target, const Hook& handler) {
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
void OptionsDialog::keepOptionGroupsExclusive(QWidget* page) {
    for (QRadioButton* button : page->findChildren<QRadioButton*>()) {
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
    for (int n = 0; n < OptionDesign::pageCount; ++n)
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
    makePage(index);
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
// A page never made holds the model's text; should it be refused, its page
// is shown for the operator to mend it.
bool OptionsDialog::textsCanBeKept() {
    for (const OptionFields::Field& field : OptionFields::all()) {
        if (field.encoding != OptionFields::Encoding::Text)
            continue;
        const QString name = field.controlName();
        const QString value = isMade(name) ? text(name) : *std::get<QString*>(field.ref(*m_model));
        if (!TextSettingCheck::accept(this, name, value)) {
            QWidget* control = made(name);
            setChecked(arrayName("Option1", pageOf(control)), true);
            control->setFocus();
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
