/*
 * Builds the widgets of the options window: a column of selector buttons, a stack with one page
 * for each button, and OK. buildWindow makes the shell and either builds every page at once or
 * leaves empty group boxes that buildPage fills later. Each page is made by its entry in the pages
 * table, after which fillPage adds the list entries the program computes. No signals are connected
 * here. Other code reaches the widgets by object name, so names and array indexes must stay in
 * step with whatever looks them up.
 */
#include "settings/ui/OptionDesign.h"
#include "platform/ui/WidgetHelpers.h"

#include "controls/digit/ui/DigitCell.h"
#include "platform/core/Clock.h"
#include "settings/core/OptionLists.h"
#include "settings/ui/ColorButton.h"
#include "settings/ui/PageStack.h"
#include "settings/ui/PreviewCell.h"
#include "settings/ui/WrapButton.h"
#include "settings/ui/WrapRadioButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

using WidgetHelpers::arrayName;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Returns the pointer with its own type, so a widget can be made, named and assigned in one
// expression. The object name is what findChild matches later.
template <class T> T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Long notes pass true for wrap, so that they break into lines; an unwrapped note would widen the
// whole window, whose size follows its layout.
QLabel* label(QWidget* parent, const QString& name, const char* caption, bool wrap = false) {
    auto* widget = named(new QLabel(text(caption), parent), name);
    widget->setWordWrap(wrap);
    return widget;
}

// A piece of a caption that has a list set into it; it has no name of its own.
QLabel* captionPart(QWidget* parent, const char* caption) {
    return new QLabel(text(caption), parent);
}

QCheckBox* check(QWidget* parent, const QString& name, const char* caption) {
    return named(new QCheckBox(text(caption), parent), name);
}

QRadioButton* option(QWidget* parent, const QString& name, const char* caption) {
    return named(new QRadioButton(text(caption), parent), name);
}

// Callers see a plain QRadioButton. It serves the two captions on the sound page that are too long
// for one line.
QRadioButton* wrapOption(QWidget* parent, const QString& name, const char* caption) {
    return named(new WrapRadioButton(text(caption), parent), name);
}

QPushButton* button(QWidget* parent, const QString& name, const char* caption) {
    return named(new QPushButton(text(caption), parent), name);
}

QPushButton* pickerButton(QWidget* parent, const QString& name) {
    auto* widget = button(parent, name, "...");
    widget->setFixedWidth(32);
    return widget;
}

// Option buttons drawn as push buttons: checkable, exclusive among the
// buttons of the same parent like any option button.
WrapButton* selectorButton(QWidget* parent, const QString& name, const char* caption) {
    auto* widget = named(new WrapButton(text(caption), parent), name);
    widget->setCheckable(true);
    widget->setAutoExclusive(true);
    return widget;
}

// The same, for a row with room to spare: the caption stays on one line,
// as a Japanese caption broken mid-word reads badly.
QPushButton* wideSelectorButton(QWidget* parent, const QString& name, const char* caption) {
    auto* widget = button(parent, name, caption);
    widget->setCheckable(true);
    widget->setAutoExclusive(true);
    return widget;
}

QLineEdit* textBox(QWidget* parent, const QString& name) {
    return named(new QLineEdit(parent), name);
}

QComboBox* list(QWidget* parent, const QString& name) {
    auto* widget = named(new QComboBox(parent), name);
    // A longer list, such as the 30 entries of cboEnglishSeconds, then scrolls in styles that
    // honour this limit.
    widget->setMaxVisibleItems(20);
    return widget;
}

// Entries fixed by the design; the list starts with nothing selected.
QComboBox* fixedList(QWidget* parent, const QString& name,
                     std::initializer_list<const char*> items) {
    auto* widget = list(parent, name);
    for (const char* item : items)
        widget->addItem(text(item));
    // QComboBox selects the first item added to an empty list, so the selection is cleared after
    // the loop. A caller that wants a default sets it afterwards, as englishGroup does with index
    // 0.
    widget->setCurrentIndex(-1);
    return widget;
}

// The list is empty and disabled at first; fillPage adds its numbers once the page is built.
// AdjustToContents lets the width follow that later filling, and the minimum of three characters
// keeps the box from collapsing before it.
QComboBox* numberList(QWidget* parent, const QString& name) {
    auto* widget = list(parent, name);
    widget->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    widget->setMinimumContentsLength(3);
    widget->setEnabled(false);
    return widget;
}

ColorButton* colorButton(QWidget* parent, const QString& name, quint32 bgr) {
    return named(new ColorButton(bgr, parent), name);
}

QGroupBox* group(QWidget* parent, const QString& name, const char* caption) {
    return named(new QGroupBox(text(caption), parent), name);
}

// A group that keeps its place in the page while it is hidden, so that
// showing it later does not move the rest of the page.
void startHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    // Disabled explicitly, so a later show alone does not make it usable: the code that shows the
    // widget must enable it too.
    widget->setEnabled(false);
    widget->hide();
}

// The widgets already have a parent, but the returned layout has none. The caller must add it to
// another layout, which then owns it.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true) {
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The stretch takes the spare width, so the widgets stay together at the left and are not
    // spread over the row.
    if (stretchAtEnd)
        layout->addStretch(1);
    return layout;
}

// The text box has stretch 1 and the picker a fixed width, so the box gets all the spare width.
// Callers may go on changing the returned row: pluginGroup appends a clear button and
// stopRequestGroup inserts an indent.
QHBoxLayout* pathRow(QWidget* parent, const QString& textName, const QString& buttonName) {
    auto* layout = new QHBoxLayout;
    layout->addWidget(textBox(parent, textName), 1);
    layout->addWidget(pickerButton(parent, buttonName));
    return layout;
}

// ---- page 0: folders ------------------------------------------------------

void buildFolderPage(QGroupBox* page) {
    auto* layout = new QVBoxLayout(page);
    const char* captions[2] = {"運賃データ(*.hy3)のあるフォルダー：",
                               "放送用データ(*****Tp.csv)のあるフォルダー："};
    const char* openers[2] = {"上記運賃データの場所をエクスプローラで開く",
                              "上記放送用データの場所をエクスプローラで開く"};
    // One index ties a row together: for n = 1, the caption Label3, the box Text2, the picker
    // Command3 and the opener Command10 all carry index 1.
    for (int n = 0; n < 2; ++n) {
        layout->addWidget(label(page, arrayName("Label3", n), captions[n]));
        layout->addLayout(pathRow(page, arrayName("Text2", n), arrayName("Command3", n)));
        layout->addLayout(row({button(page, arrayName("Command10", n), openers[n])}));
        layout->addSpacing(12);
    }
    layout->addStretch(1);
}

// ---- page 1: ticket numbers and panel pictures ---------------------------

QWidget* ticketNumberGroup(QWidget* page) {
    // Everything below has this frame as its parent, so a single setEnabled or hide on Frame3
    // reaches the whole group.
    auto* frame = named(new QFrame(page), QStringLiteral("Frame3"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 0, 0, 0);
    layout->addWidget(label(frame, QStringLiteral("Label15"),
                            "※ユーザーパネルに直接番号をデザインしている場合には上記チェック"
                            "をOFFにしてください。",
                            true));
    layout->addSpacing(6);
    layout->addWidget(
        label(frame, arrayName("Label4", 1), "整理券番号のバックライトカラー(文字色)"));
    const char* modes[3] = {"OFF：", "ON1：", "ON2："};
    // The values are 0x00BBGGRR. Red and blue are equal in all three, which gives a dark green, a
    // brighter green and a pale green.
    const quint32 colors[3] = {0x008000, 0x00C000, 0xC0FFC0};
    auto* colorsRow = new QHBoxLayout;
    for (int n = 0; n < 3; ++n) {
        // Label4 runs on through the group: 1 is the heading above, 2 to 4 are these captions and
        // 5 is the next heading. Command5 counts from 0, so the button for ON1 is 1 while its
        // caption is 3.
        colorsRow->addWidget(label(frame, arrayName("Label4", n + 2), modes[n]));
        colorsRow->addWidget(colorButton(frame, arrayName("Command5", n), colors[n]));
        colorsRow->addSpacing(6);
    }
    colorsRow->addStretch(1);
    layout->addLayout(colorsRow);
    layout->addSpacing(6);
    layout->addWidget(label(frame, arrayName("Label4", 5), "整理券番号表示設定"));
    // Left empty here; fillPage adds the numbering schemes when it handles page 1.
    layout->addWidget(list(frame, QStringLiteral("Combo2")));
    layout->addWidget(check(frame, QStringLiteral("Check2"), "数字が1桁の番号は頭に0を付け足す"));
    layout->addStretch(1);
    return frame;
}

// mode is 0 for backlight off, 1 for ON1 and 2 for ON2, and it indexes each table here. The
// Option3 numbers follow no formula: mode 2 takes 4 for the built-in picture and 5 for the user's,
// while 0 and 1 belong to panelGroup.
QGroupBox* panelPictureGroup(QWidget* parent, int mode) {
    const char* captions[3] = {"バックライトOFF時の画像：", "ON1の画像：", "ON2の画像："};
    // The built-in / user-panel pair of each mode, as numbered in the design.
    const int builtIn[3] = {7, 3, 4};
    const int user[3] = {6, 2, 5};
    auto* frame = group(parent, arrayName("Frame6", mode), captions[mode]);
    auto* layout = new QVBoxLayout(frame);
    auto* builtInButton = option(frame, arrayName("Option3", builtIn[mode]), "内蔵");
    // Radio buttons exclude one another among children of the same parent. With frame as the
    // parent, each mode keeps its own choice, apart from the other modes and from the automatic or
    // individual pair in Frame4.
    builtInButton->setChecked(true);
    layout->addLayout(
        row({builtInButton, option(frame, arrayName("Option3", user[mode]), "ユーザーパネル")}));
    layout->addLayout(
        pathRow(frame, arrayName("txtSelectPanel", mode), arrayName("Command6", mode)));
    // panelGroup starts with automatic assignment ticked, so the individual pictures start out of
    // sight with their room kept.
    startHidden(frame);
    return frame;
}

QGroupBox* panelGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("Frame4"), "本体パネル");
    auto* layout = new QVBoxLayout(frame);
    auto* automatic =
        option(frame, arrayName("Option3", 0), "内蔵しているパネルを自動で割り当てる");
    automatic->setChecked(true);
    layout->addWidget(automatic);
    layout->addWidget(option(frame, arrayName("Option3", 1), "個別に設定する"));
    for (int mode = 0; mode < 3; ++mode)
        layout->addWidget(panelPictureGroup(frame, mode));
    layout->addStretch(1);
    return frame;
}

QWidget* panelNote(QWidget* page) {
    auto* strip = named(new QLabel(page), QStringLiteral("Label12"));
    // A child widget paints its Window colour only with this on; without it the yellow set below
    // would not show. The label inside leaves it off, so the yellow shows through behind the text.
    strip->setAutoFillBackground(true);
    QPalette yellow = strip->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    strip->setPalette(yellow);
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(label(strip, arrayName("Label5", 1),
                            "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きい"
                            "パネルの場合、はみ出た部分（右・下）が切り取られます。逆に小さいパネ"
                            "ルの場合は左上から表示され、余白部分はグレーになりますのでご注意くだ"
                            "さい。",
                            true));
    return strip;
}

void buildPanelPage(QGroupBox* page) {
    auto* layout = new QGridLayout(page);
    auto* left = new QVBoxLayout;
    auto* autoNumbers = check(page, QStringLiteral("Check1"), "整理券番号自動表示機能を使用");
    autoNumbers->setChecked(true);
    left->addWidget(autoNumbers);
    left->addWidget(ticketNumberGroup(page), 1);
    layout->addLayout(left, 0, 0);
    layout->addWidget(panelGroup(page), 0, 1);
    // The note takes the second row across both columns, below the ticket numbers and the panel
    // group.
    layout->addWidget(panelNote(page), 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

// ---- page 2: digit cells and information digits --------------------------

QGroupBox* digitColorGroup(QWidget* page) {
    auto* frame = group(page, arrayName("Frame5", 0),
                        "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）");
    auto* layout = new QGridLayout(frame);
    const char* captions[3] = {"背景色：", "未発光時の文字色：", "発光時の文字色："};
    // In 0x00BBGGRR order the lit colour 0x72D2F8 is red F8, green D2 and blue 72, an amber. Read
    // as RRGGBB it would be a light blue.
    const quint32 colors[3] = {0x808080, 0x969696, 0x72D2F8};
    for (int n = 0; n < 3; ++n) {
        layout->addWidget(label(frame, arrayName("Label6", n), captions[n]), n, 0);
        layout->addWidget(colorButton(frame, arrayName("Command8", n), colors[n]), n, 1);
    }
    layout->addWidget(label(frame, arrayName("Label6", 3), "プレビュー"), 0, 3, Qt::AlignCenter);
    QWidget* preview = PreviewCell::create(frame);
    preview->setObjectName(QStringLiteral("M_Degit1"));
    layout->addWidget(preview, 1, 3, 2, 1, Qt::AlignHCenter | Qt::AlignTop);
    // Columns 0 and 1 hold the captions and colour buttons, 2 is a gap of 24 pixels, 3 holds the
    // preview under its heading, and 4 takes the spare width so that the rest stays at the left.
    layout->setColumnMinimumWidth(2, 24);
    layout->setColumnStretch(4, 1);
    return frame;
}

// Check3 and Combo4 share an index only in the rows 0 to 2. In the last row Check3 index 3 governs
// two lists, Combo4 index 4 for the data column and index 3 for the cell. Check3 index 4 is the
// count-from-0 choice under the first row and has no list.
QGroupBox* infoDigitGroup(QWidget* page) {
    auto* frame = group(page, arrayName("Frame5", 1), "情報用数字の設定");
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(
        row({check(frame, arrayName("Check3", 0), "停留所の順番（区間・個数）を、"),
             numberList(frame, arrayName("Combo4", 0)), captionPart(frame, "コマ目に表示する。")}));
    auto* fromZero = check(frame, arrayName("Check3", 4), "0から数える");
    // It refines the first row, whose box starts unticked, so it starts disabled like the number
    // lists.
    fromZero->setEnabled(false);
    auto* indented = row({fromZero});
    // Inserted at position 0, ahead of the box, so that the row is indented under the one it
    // belongs to.
    indented->insertSpacing(0, 24);
    layout->addLayout(indented);
    layout->addLayout(
        row({check(frame, arrayName("Check3", 1), "整理券番号を、"),
             numberList(frame, arrayName("Combo4", 1)), captionPart(frame, "コマ目に表示する。")}));
    layout->addLayout(
        row({check(frame, arrayName("Check3", 2), "系統番号を、"),
             numberList(frame, arrayName("Combo4", 2)), captionPart(frame, "コマ目に表示する。")}));
    layout->addLayout(
        row({check(frame, arrayName("Check3", 3), "データの"),
             numberList(frame, arrayName("Combo4", 4)), captionPart(frame, "列目の値を、"),
             numberList(frame, arrayName("Combo4", 3)), captionPart(frame, "コマ目に表示する。")}));
    return frame;
}

void buildDigitPage(QGroupBox* page) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(digitColorGroup(page));
    layout->addWidget(infoDigitGroup(page));
    layout->addWidget(label(page, QStringLiteral("Label7"),
                            "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして"
                            "設定してください。また、これら情報用数字は運賃の表示よりも優先されま"
                            "す。",
                            true));
    layout->addStretch(1);
}

// ---- page 3: stop-name display -------------------------------------------

const char* const boldCaption = "太字（表示の不具合はサポート対象外）";

QGroupBox* stopNameGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("Frame11"), "停名部分の設定");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(label(frame, arrayName("Label8", 0), "背景色："), 0, 0);
    // Without the alignment the button would be widened to fill its column, whose width comes from
    // the font list below.
    layout->addWidget(colorButton(frame, arrayName("Command9", 0), 0x808080), 0, 1, Qt::AlignLeft);
    layout->addWidget(label(frame, arrayName("Label8", 1), "文字色："), 1, 0);
    // In 0x00BBGGRR order this is full red and full green with no blue, which is yellow.
    layout->addWidget(colorButton(frame, arrayName("Command9", 1), 0x00FFFF), 1, 1, Qt::AlignLeft);
    layout->addWidget(label(frame, QStringLiteral("Label9"), "フォントオプション："), 2, 0);
    layout->addWidget(
        fixedList(frame, QStringLiteral("Combo3"),
                  {"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
                   "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝"}),
        2, 1);
    layout->addWidget(check(frame, QStringLiteral("Check4"), boldCaption), 3, 1);
    layout->setColumnStretch(2, 1);
    return frame;
}

QGroupBox* prefixGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("Frame12"),
                        "「次は」の表示設定(データの最初は「次は」は表示されません)");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(label(frame, QStringLiteral("Label17"), "「次は」表示オプション："), 0, 0);
    layout->addWidget(fixedList(frame, QStringLiteral("Combo6"),
                                {"「次は」表示なし", "「次は」を表示（「は」が小さい）",
                                 "「次は」を表示（同じ大きさ）"}),
                      0, 1);
    // Label8 and Command9 go on from stopNameGroup, which uses 0 and 1 of each, so an index added
    // in either group must be checked against the other.
    layout->addWidget(label(frame, arrayName("Label8", 2), "「次は」の文字色："), 1, 0);
    layout->addWidget(colorButton(frame, arrayName("Command9", 2), 0x00FFFF), 1, 1, Qt::AlignLeft);
    layout->addWidget(label(frame, QStringLiteral("Label16"), "フォントオプション："), 2, 0);
    layout->addWidget(
        fixedList(frame, QStringLiteral("Combo5"),
                  {"すべてゴシック体", "「は」だけ明朝体", "すべて明朝体", "「は」だけゴシック体"}),
        2, 1);
    layout->addWidget(check(frame, QStringLiteral("Check5"), boldCaption), 3, 1);
    layout->setColumnStretch(2, 1);
    return frame;
}

// English for visitors: the announcement said again in English, the sign
// showing the name in Latin letters in turn.
QGroupBox* englishGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("fraEnglish"), "英語の案内（外国人のお客様向け）");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(check(frame, QStringLiteral("chkEnglish"),
                            "放送のあとに英語で放送し、停名を英語と交互に表示する"),
                      0, 0, 1, 3);
    layout->addWidget(check(frame, QStringLiteral("chkEnglishLabialM"),
                            "ローマ字で b・m・p の前の「ン」を m と書く（Shimbashi）"),
                      1, 0, 1, 3);
    layout->addWidget(label(frame, QStringLiteral("lblEnglishSwitch"), "切り替え："), 2, 0);
    auto* switching = fixedList(frame, QStringLiteral("cboEnglishSwitch"),
                                {"一回流れ終わったら", "右の秒数ごと"});
    // fixedList leaves nothing selected, so the default is chosen here: switching after the text
    // has run through once.
    switching->setCurrentIndex(0);
    layout->addWidget(switching, 2, 1);
    auto* seconds = list(frame, QStringLiteral("cboEnglishSeconds"));
    // The loop starts at 1, so index k stands for k + 1 seconds: index 0 reads 1 秒 and index 29
    // reads 30 秒.
    for (int n = 1; n <= 30; ++n)
        seconds->addItem(QStringLiteral("%1 秒").arg(n));
    seconds->setCurrentIndex(4); // five seconds
    layout->addWidget(seconds, 2, 2);
    // Usable while English is on (the box enables them when ticked).
    for (QWidget* part : frame->findChildren<QWidget*>()) {
        // The search finds only what already exists, so a widget added to this group must be made
        // before the loop to start disabled. chkEnglish is left out because it is the box that
        // turns the others on.
        if (part->objectName() != QStringLiteral("chkEnglish"))
            part->setEnabled(false);
    }
    layout->setColumnStretch(3, 1);
    return frame;
}

void buildStopNamePage(QGroupBox* page) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(stopNameGroup(page));
    layout->addWidget(prefixGroup(page));
    layout->addWidget(englishGroup(page));
    layout->addStretch(1);
}

// ---- page 4: sounds --------------------------------------------------------

void addSoundRow(QGridLayout* layout, int gridRow, QWidget* caption, QWidget* parent, int sound) {
    layout->addWidget(caption, gridRow, 0);
    // The text box and its picker both carry the sound's number, so either one can be found from
    // the other.
    layout->addLayout(
        pathRow(parent, arrayName("txtSelectSound", sound), arrayName("cmdSelectSound", sound)),
        gridRow, 1);
}

// The three sounds chosen by a value 1, 2 or 3, captioned by labels
// `firstLabel` .. `firstLabel` + 2 and held by sounds `firstSound` .. + 2.
QGridLayout* valueSounds(QWidget* parent, int firstLabel, int firstSound) {
    const char* captions[3] = {"「1」の場合", "「2」の場合", "「3」の場合"};
    auto* layout = new QGridLayout;
    layout->setContentsMargins(24, 0, 0, 0);
    // The step group passes 3 and 8, giving the labels 3 to 5 and the sounds 8 to 10; the
    // broadcast group passes 9 and 4, giving the labels 9 to 11 and the sounds 4 to 6. The ranges
    // must stay clear of each other and of the single sounds 0, 1, 3 and 7.
    for (int k = 0; k < 3; ++k)
        addSoundRow(layout, k, label(parent, arrayName("Label1", firstLabel + k), captions[k]),
                    parent, firstSound + k);
    layout->setColumnStretch(1, 1);
    return layout;
}

// The two ways of playing a sound, in a group of their own.
QGroupBox* playModeGroup(QWidget* parent, const QString& name, const char* optionArray,
                         const char* syncCaption, const char* asyncCaption, bool syncSelected) {
    // The separate group box is the parent of both options, which keeps them from excluding the
    // Option2 pair in the surrounding frame. Index 0 is the synchronous way in both groups.
    auto* frame = group(parent, name, "再生方法");
    auto* layout = new QVBoxLayout(frame);
    auto* sync = option(frame, arrayName(optionArray, 0), syncCaption);
    auto* async = option(frame, arrayName(optionArray, 1), asyncCaption);
    (syncSelected ? sync : async)->setChecked(true);
    layout->addWidget(sync);
    layout->addWidget(async);
    return frame;
}

QHBoxLayout* alwaysRow(QWidget* parent, int optionIndex, int sound) {
    // This is the first of a pair; the caller makes the second with the next index, 0 with 1 or 2
    // with 3. Both must be given the same parent, or ticking one would not clear the other.
    auto* always = option(parent, arrayName("Option2", optionIndex), "常に右記のサウンドを鳴らす");
    always->setChecked(true);
    auto* layout = new QHBoxLayout;
    layout->addWidget(always);
    layout->addLayout(
        pathRow(parent, arrayName("txtSelectSound", sound), arrayName("cmdSelectSound", sound)), 1);
    return layout;
}

QGroupBox* stepSoundGroup(QWidget* parent) {
    auto* frame = group(parent, arrayName("Frame2", 1), "送り・戻し時のサウンド");
    auto* layout = new QVBoxLayout(frame);
    // The last argument is false, so by default the fares change while the sound is still playing.
    layout->addWidget(playModeGroup(frame, QStringLiteral("Frame8"), "Option6",
                                    "同期再生(サウンドが完全に再生された後で運賃切り替え)",
                                    "非同期再生(サウンドを再生しながら運賃切り替え)", false));
    layout->addLayout(alwaysRow(frame, 0, 7));
    layout->addWidget(
        wrapOption(frame, arrayName("Option2", 1),
                   "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定した"
                   "サウンドを鳴らす（指定した列のデータの内容が1～3以外の場合はサウン"
                   "ドは鳴りません）"));
    // Combo1 names the column whose value selects one of the three sounds below. It is empty until
    // fillPage handles page 4.
    auto* column =
        row({label(frame, arrayName("Label1", 2), "運賃データの"),
             list(frame, QStringLiteral("Combo1")), captionPart(frame, "列目のデータが、")});
    column->insertSpacing(0, 24);
    layout->addLayout(column);
    layout->addLayout(valueSounds(frame, 3, 8));
    layout->addStretch(1);
    return frame;
}

QGroupBox* broadcastSoundGroup(QWidget* parent) {
    auto* frame = group(parent, arrayName("Frame2", 0),
                        "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を"
                        "持ちません。");
    auto* layout = new QVBoxLayout(frame);
    // Unlike the step group, this one starts with synchronous playing, so the announcement waits
    // for the sound to end.
    layout->addWidget(playModeGroup(frame, QStringLiteral("Frame9"), "Option7",
                                    "同期再生(サウンドが完全に再生された後で放送開始)",
                                    "非同期再生(サウンドを再生しながら放送開始)", true));
    layout->addLayout(alwaysRow(frame, 2, 3));
    layout->addWidget(
        wrapOption(frame, arrayName("Option2", 3),
                   "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウン"
                   "ドを鳴らす（フラグの内容が1～3以外の場合はサウンドは鳴りません）"));
    layout->addLayout(valueSounds(frame, 9, 4));
    layout->addStretch(1);
    return frame;
}

void buildSoundPage(QGroupBox* page) {
    auto* layout = new QVBoxLayout(page);
    auto* fixedSounds = new QGridLayout;
    addSoundRow(fixedSounds, 0, label(page, arrayName("Label1", 0), "系統設定時のサウンド："), page,
                0);
    addSoundRow(fixedSounds, 1, label(page, arrayName("Label1", 1), "リセット時のサウンド："), page,
                1);
    fixedSounds->setColumnStretch(1, 1);
    layout->addLayout(fixedSounds);

    auto* stepButton =
        wideSelectorButton(page, arrayName("Option5", 1), "送り・戻し時のサウンド...");
    auto* broadcastButton =
        wideSelectorButton(page, arrayName("Option5", 0), "放送前のサウンド...");
    stepButton->setChecked(true);
    layout->addLayout(row({stepButton, broadcastButton}));

    // The index of an Option5 button is also the index of its group in this stack: 0 is broadcast
    // and 1 is step. The broadcast group is therefore added first although its button stands
    // second, and index 1 agrees with the button ticked above.
    auto* groups = named(new PageStack(page), QStringLiteral("soundGroups"));
    groups->addWidget(broadcastSoundGroup(groups));
    groups->addWidget(stepSoundGroup(groups));
    groups->setCurrentIndex(1);
    layout->addWidget(groups);
    layout->addWidget(label(page, arrayName("Label1", 7),
                            "「放送前のサウンド」再生時は、停名のスクロールが停止することがあり"
                            "ますので、あらかじめご了承ください。",
                            true));
}

// ---- page 5: numbered-ticket preview --------------------------------------

QGroupBox* pluginGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("Frame10"), "整理券プラグイン設定");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(label(frame, QStringLiteral("Label2"),
                            "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないで"
                            "ください）：",
                            true),
                      0, 0, 1, 2);
    auto* path = pathRow(frame, QStringLiteral("txtSeiriPlgDir"), QStringLiteral("Command1"));
    auto* clear = button(frame, QStringLiteral("Command11"), "×");
    clear->setFixedWidth(32);
    // Appended to the finished path row, so the order is text box, picker, clear button.
    path->addWidget(clear);
    layout->addLayout(path, 1, 0, 1, 2);
    layout->addWidget(label(frame, QStringLiteral("Label11"), "上記プラグインのプロパティ："), 2,
                      0);
    layout->addWidget(label(frame, QStringLiteral("Label13"), "上記プラグインの特記事項："), 2, 1);
    auto* properties = named(new QListWidget(frame), QStringLiteral("List1"));
    properties->setFixedHeight(84);
    layout->addWidget(properties, 3, 0);
    auto* remarks = named(new QPlainTextEdit(frame), QStringLiteral("txtPlginComment"));
    remarks->setReadOnly(true);
    remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    remarks->setFixedHeight(84);
    QPalette grey = remarks->palette();
    // A text edit fills its background with the Base colour and not with Window, so Base is the
    // one to change for the grey.
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    remarks->setPalette(grey);
    layout->addWidget(remarks, 3, 1);
    startHidden(frame);
    return frame;
}

QGroupBox* ticketDateGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("Frame7"),
                        "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）");
    auto* layout = new QVBoxLayout(frame);
    auto* renewed = option(frame, arrayName("Option4", 0),
                           "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）");
    renewed->setChecked(true);
    layout->addWidget(renewed);
    layout->addWidget(option(frame, arrayName("Option4", 1),
                             "システムの日付を使用（系統設定した時点の日付を保持）"));
    auto* note = label(frame, QStringLiteral("Label14"),
                       "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するま"
                       "で整理券の日付変更を行いません。",
                       true);
    note->setContentsMargins(24, 0, 0, 0);
    layout->addWidget(note);
    // Empty until fillPage writes the current date into it; the minimum width below keeps the
    // sunken box from shrinking to nothing.
    auto* date = label(frame, QStringLiteral("Label10"), "");
    date->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    date->setMinimumWidth(96);
    // The third option sits in a nested row but still has frame as its parent, so it excludes the
    // two above. Layouts play no part in which radio buttons belong together.
    layout->addLayout(row({option(frame, arrayName("Option4", 2), "右記の日付に固定"), date,
                           button(frame, QStringLiteral("Command7"), "日付選択...")}));
    startHidden(frame);
    return frame;
}

void buildPreviewPage(QGroupBox* page) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        check(page, QStringLiteral("chkUseSeiriPrev"), "整理券プレビュー機能を使用する"));
    // The check box above starts unticked, and both groups start hidden to match, holding their
    // room in the page.
    layout->addWidget(pluginGroup(page));
    layout->addWidget(ticketDateGroup(page));
    layout->addStretch(1);
}

// ---- page 6: the stop request, the terminal stop, the chroma key ------------

QGroupBox* stopRequestGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("fraStopRequest"),
                        "降車ボタン（「つぎ とまります」ランプ。Space キーでも押せます）");
    auto* layout = new QVBoxLayout(frame);
    auto* chime = check(frame, QStringLiteral("chkStopChime"), "押されたらチャイムを鳴らす");
    chime->setChecked(true);
    layout->addWidget(chime);
    auto* file = row({label(frame, QStringLiteral("lblStopChime"),
                            "サウンド（空欄のときはミルボアのピンポーン）：")});
    // This row and the path row below are indented alike, which sets both under the chime box they
    // belong to.
    file->insertSpacing(0, 24);
    layout->addLayout(file);
    auto* path = pathRow(frame, QStringLiteral("txtStopChime"), QStringLiteral("cmdStopChime"));
    path->insertSpacing(0, 24);
    layout->addLayout(path);
    layout->addWidget(check(frame, QStringLiteral("chkStopVoice"),
                            "チャイムのあと「次、とまります。」と放送する（放送中の案内は"
                            "最後まで流してから）"));
    return frame;
}

QGroupBox* terminalGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("fraTerminal"), "終点");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(check(frame, QStringLiteral("chkTerminal"),
                            "路線の最後の停留所では、停名の前に「終点」を表示する"));
    return frame;
}

QGroupBox* chromaKeyGroup(QWidget* page) {
    auto* frame = group(page, QStringLiteral("fraChromaKey"), "クロマキー（動画に合成するとき）");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(check(frame, QStringLiteral("chkChromaKey"),
                            "ボードの外側（角の外と全画面の余白）を右記の色で塗る"),
                      0, 0);
    auto* color = colorButton(frame, QStringLiteral("cmdChromaKey"), 0x00FF00);
    // chkChromaKey starts unticked, so the colour and the list for unlit segments start disabled.
    // Code that reacts to the box has to enable both.
    color->setEnabled(false);
    layout->addWidget(color, 0, 1, Qt::AlignLeft);
    layout->addWidget(label(frame, QStringLiteral("lblUnlitSegments"), "未発光のセグメント："), 1,
                      0, Qt::AlignRight);
    auto* unlit = fixedList(frame, QStringLiteral("cboUnlitSegments"),
                            {"そのまま表示する", "暗く表示する", "表示しない"});
    // Replaces the empty selection left by fixedList; the first entry shows unlit segments as they
    // are.
    unlit->setCurrentIndex(0);
    unlit->setEnabled(false);
    layout->addWidget(unlit, 1, 1);
    layout->setColumnStretch(2, 1);
    return frame;
}

void buildStopRequestPage(QGroupBox* page) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(stopRequestGroup(page));
    layout->addWidget(terminalGroup(page));
    layout->addWidget(chromaKeyGroup(page));
    layout->addStretch(1);
}

// ---- the window -------------------------------------------------------------

struct Page {
    // The selector's caption and the page title are kept apart because they can differ: the sound
    // page's title carries a remark about empty file names that would not suit a button 98 pixels
    // wide.
    const char* button;
    const char* frame;
    // Receives an empty group box and gives it a layout. A widget takes only one layout, so a
    // builder must run once for each box.
    void (*build)(QGroupBox*);
};

// The position here is the page number. It sets the index of Option1 and Frame1, the place in the
// stack and the case in fillPage, so moving an entry means changing those cases too. buildWindow
// reads entries up to OptionDesign::pageCount, which must not exceed this table.
const Page pages[] = {
    {"運賃データと　放送用データ", "運賃データと放送用データ", buildFolderPage},
    {"パネルと整理券番号表示", "パネルと整理券番号表示", buildPanelPage},
    {"デジタル部品と情報用数字", "デジタル部品と情報用数字", buildDigitPage},
    {"停名の設定", "停名の設定", buildStopNamePage},
    {"サウンド", "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
     buildSoundPage},
    {"　　整理券　　　プレビュー", "整理券プレビュー", buildPreviewPage},
    {"降車ボタンと　クロマキー", "降車ボタン・終点・クロマキー", buildStopRequestPage},
};

// The lists whose entries the program makes (numbers, numbering schemes) and
// the fixed date, as the page first shows them: each at its first entry.
void fill(QComboBox* list, const QStringList& items) {
    // addItems appends, so filling the same list twice would double its entries; buildPageInto
    // does it once after each build.
    list->addItems(items);
    list->setCurrentIndex(0);
}

void fillPage(QWidget* page, int index) {
    // fill uses the result without a null test, so the names below have to match those the page
    // builders give.
    const auto find = [page](const QString& name) { return page->findChild<QComboBox*>(name); };
    switch (index) {
    case 1:
        fill(find(QStringLiteral("Combo2")), OptionLists::numberingSchemes());
        break;
    case 2:
        // Lists 0 to 3 choose the cell a value is shown in, and list 4 chooses a data column, so
        // it gets the longer range. Combo1 on the sound page also chooses a column and gets the
        // same one.
        for (int n = 0; n < 4; ++n)
            fill(find(arrayName("Combo4", n)), OptionLists::numberTexts(40));
        fill(find(arrayName("Combo4", 4)), OptionLists::numberTexts(150));
        break;
    case 4:
        fill(find(QStringLiteral("Combo1")), OptionLists::numberTexts(150));
        break;
    case 5:
        page->findChild<QLabel*>(QStringLiteral("Label10"))
            ->setText(Clock::today().toString(QStringLiteral("yyyy/MM/dd")));
        break;
    default:
        break;
    }
}

PageStack* pageStack(QWidget* window) {
    // buildWindow makes the stack a direct child of the window, so the search need not go through
    // the pages. On a window that has not been built the result is null.
    return window->findChild<PageStack*>(QStringLiteral("pages"), Qt::FindDirectChildrenOnly);
}

void buildPageInto(QGroupBox* frame, int index) {
    // The builder runs first because fillPage looks up the lists by name and they must exist by
    // then. index is not checked and must lie within the pages table.
    pages[index].build(frame);
    fillPage(frame, index);
}

// Each selector button, then its page (when made with the window): the
// order Tab follows, from a button into its page and on to the next button.
void buildWindow(QWidget* window, bool everyPage) {
    auto* selector = named(new QWidget(window), QStringLiteral("pageSelector"));
    auto* selectorLayout = new QVBoxLayout(selector);
    selectorLayout->setContentsMargins(0, 0, 0, 0);
    auto* stack = named(new PageStack(window), QStringLiteral("pages"));
    for (int n = 0; n < OptionDesign::pageCount; ++n) {
        auto* pageButton = selectorButton(selector, arrayName("Option1", n), pages[n].button);
        pageButton->setFixedWidth(98);
        selectorLayout->addWidget(pageButton);
        // Made straight after its button because the default Tab order is the order of creation.
        // Widgets that buildPage makes later join the end of that order, after OK, unless the
        // caller sets another.
        auto* page = group(stack, arrayName("Frame1", n), pages[n].frame);
        if (everyPage)
            buildPageInto(page, n);
        stack->addWidget(page);
    }
    selectorLayout->addStretch(1);
    // The buttons were added before the stretch, so item 0 is the button of page 0. A stretch has
    // no widget, so putting one first would leave this call with a null pointer.
    qobject_cast<QPushButton*>(selectorLayout->itemAt(0)->widget())->setChecked(true);

    auto* ok = button(window, QStringLiteral("Command4"), "OK");
    ok->setMinimumWidth(96);
    auto* layout = new QGridLayout(window);
    layout->addWidget(selector, 0, 0);
    layout->addWidget(stack, 0, 1);
    layout->addWidget(ok, 1, 1, Qt::AlignRight);
    // The window is held at the layout's size hint: it cannot be resized by hand, and it follows
    // when the contents change the hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace

namespace OptionDesign {

// Leaves each page as a titled, empty group box. buildPage has to be called for a page before
// anything looks for the widgets in it.
void buildFrame(QWidget* window) {
    buildWindow(window, false);
}

QGroupBox* page(QWidget* window, int index) {
    // Every widget buildWindow puts in the stack is a QGroupBox, so the cast succeeds for a valid
    // index. The window must have been through buildFrame or build first.
    return qobject_cast<QGroupBox*>(pageStack(window)->widget(index));
}

// Meant for a window made by buildFrame, once for each page. After build the pages already have
// their layouts and contents.
void buildPage(QWidget* window, int index) {
    buildPageInto(page(window, index), index);
}

void build(QWidget* window) {
    buildWindow(window, true);
}

// Measures by building a second, complete window that is never shown, so the answer covers all
// pages even when the given window has only some of them built. Each call makes every widget
// again, so a caller that needs the size often should keep it.
QSize pagesSize(const QWidget* window) {
    QDialog whole;
    // Caption widths depend on the font, so the copy must use the window's own; with the
    // application's default font the size could come out different.
    whole.setFont(window->font());
    whole.setPalette(window->palette());
    build(&whole);
    // Only the size leaves this function. The temporary dialog owns all the widgets made for it
    // and deletes them on return.
    return pageStack(&whole)->sizeHint();
}

} // namespace OptionDesign
