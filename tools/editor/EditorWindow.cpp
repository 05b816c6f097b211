/*
 * Builds the main window for editing one route and carries out its commands. RouteDocument holds
 * the route and the undo stack; the table models and the preview are built on it, and the commands
 * here change it and then set the current cell. The document's signals lead back to the title, the
 * list of problems and the kana readings. Text typed into an open cell is not yet in the document,
 * so methods such as insertStop, save and makeFares commit the open editor first. Opening,
 * importing and closing go through askToKeepChanges before data is dropped.
 */
#include "EditorWindow.h"

#include "AnnouncementsModel.h"
#include "BoardOptions.h"
#include "FareMakerDialog.h"
#include "FareMatrixModel.h"
#include "FeedWork.h"
#include "GtfsRouteDialog.h"
#include "PreviewPane.h"
#include "ReadingsModel.h"
#include "RouteDocument.h"
#include "RouteTargetDialog.h"
#include "StopsModel.h"
#include "board/core/FareFile.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/JapaneseFileColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "route/core/GtfsFeed.h"
#include "route/core/RouteCheck.h"
#include "route/core/TabBlock.h"
#include "route/core/UserRoutes.h"
#include "sound/core/KanaReader.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/ui/JapaneseSpeechEngine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int recentLimit = 8;
constexpr int rowPadding = 3;
const QString recentKey = QStringLiteral("recentRoutes");

// The model must exist before this call: setModel also creates the selection model that the
// constructor connects to.
QTableView* makeTable(QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    view->setTabKeyNavigation(true);
    view->horizontalHeader()->setDefaultSectionSize(64);
    return view;
}

// The shortcut works only while the focus is inside `page`, so several pages can use the same
// keys: Ctrl+Return adds a stop on one and an announcement on another. For that the action must be
// added to the page itself and not just to the toolbar.
QAction* pageAction(QWidget* page, QToolBar* bar, const QString& text, const QKeySequence& key,
                    const std::function<void()>& run) {
    auto* action = new QAction(text, page);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, page, run);
    page->addAction(action);
    bar->addAction(action);
    return action;
}

// Ends the edit in a cell of `view`, keeping what was typed: the delegate
// takes the text when its editor loses the focus. Rows added or removed
// while an editor is open would otherwise close it and drop the text.
void commitOpenEditor(QTableView& view) {
    // With the focus on the view itself or in some other widget, no cell editor of this view has
    // it, and the focus is left alone.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != &view && view.isAncestorOf(focus))
        view.setFocus();
}

// Rows as tall as their wrapped texts, kept so when the texts or the
// column widths change. Qt's own ResizeToContents keeps the heights of the
// widths the view had before it was first shown, so the rows are fitted
// again once per turn of the event loop after any change.
void fitRowsToText(QTableView& view) {
    // The timer belongs to the view and ends with it. Each change starts it again, so a burst of
    // signals, such as a column being dragged, leads to one fitting.
    auto* refit = new QTimer(&view);
    refit->setSingleShot(true);
    refit->setInterval(0);
    QObject::connect(refit, &QTimer::timeout, &view, [&view] {
        // Sets the heights anew from the contents each time, so the padding added below does not
        // pile up: a row that asks for 30 pixels gets 33 after every fitting.
        view.resizeRowsToContents();
        // Qt draws the last wrapped line elided unless the row has a little
        // more room than the height it asks for.
        for (int row = 0; row < view.model()->rowCount(); ++row)
            view.setRowHeight(row, view.rowHeight(row) + rowPadding);
    });
    const auto later = [refit] { refit->start(); };
    QAbstractItemModel* model = view.model();
    QObject::connect(model, &QAbstractItemModel::modelReset, refit, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, refit, later);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, refit, later);
    QObject::connect(view.horizontalHeader(), &QHeaderView::sectionResized, refit, later);
    later();
}

// Gives -1 when no cell is current; the removals then do nothing and the insertions fall back to
// the start or the end of the list.
int currentRow(const QTableView& view) {
    return view.currentIndex().isValid() ? view.currentIndex().row() : -1;
}

// The route number of a fare or broadcast file's name ("21.hy3", "21TP.CSV").
QString routeOfFile(const QString& fileName) {
    // Only digits at the start count: "21TP.CSV" hands "21" to routeBase, while "TP21.csv" gives
    // an empty string, which chooseAndOpen reports to the user.
    static const QRegularExpression digits(QStringLiteral("^(\\d+)"));
    const QRegularExpressionMatch match = digits.match(fileName);
    return match.hasMatch() ? FareFile::routeBase(match.captured(1)) : QString();
}

} // namespace

// The order matters. The models take a reference to the document, the pages need the models,
// buildMenus needs the document's undo stack, and the connections need the views with their
// selection models. useBoardSettings and newRoute come last because they fill the preview and the
// labels made above.
EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), m_defaultFolder(prepareDefaultFolder()) {
    m_document = new RouteDocument(this);
    m_stopsModel = new StopsModel(*m_document, this);
    m_faresModel = new FareMatrixModel(*m_document, this);
    m_announcementsModel = new AnnouncementsModel(
        *m_document, [this](const QString& text) { return readingOf(text); }, this);
    m_readingsModel = new ReadingsModel(*m_document, this);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildStopsPage(), QStringLiteral("停留所(&1)"));
    m_tabs->addTab(buildFaresPage(), QStringLiteral("運賃(&2)"));
    m_tabs->addTab(buildAnnouncementsPage(), QStringLiteral("放送(&3)"));
    m_tabs->addTab(buildReadingsPage(), QStringLiteral("読み辞書(&4)"));
    m_preview = new PreviewPane(*m_document, this);
    m_problems = new QLabel(this);
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(m_preview);
    rightLayout->addWidget(m_problems);
    rightLayout->addStretch(1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    setCentralWidget(splitter);
    buildMenus();

    connect(m_document, &RouteDocument::modifiedChanged, this, &EditorWindow::updateTitle);
    connect(m_document, &RouteDocument::stopsChanged, this, &EditorWindow::updateProblems);
    connect(m_document, &RouteDocument::readingsChanged, this, &EditorWindow::useEditedReadings);
    connect(m_preview, &PreviewPane::stopStepped, this, &EditorWindow::selectStop);
    // A row is a stop in both tables, so either one can drive the preview. When no cell is current
    // any more, the preview keeps the stop it shows.
    for (QTableView* view : {m_stopsView, m_faresView}) {
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    if (current.isValid())
                        m_preview->showStop(current.row());
                });
    }
    // Applies the widths again after each reset of the model, as the columns in use may have
    // changed with it.
    connect(m_stopsModel, &QAbstractItemModel::modelReset, this, &EditorWindow::fitUsedColumns);
    useBoardSettings(OptionColumns::boardSettingsPath());
    newRoute();
    resize(1280, 720);
}

// Defined here, where the types owned by m_reader and m_ownSpeech are complete, as their deletion
// needs.
EditorWindow::~EditorWindow() = default;

// Called from the constructor's initializer list, before the document and the child widgets exist,
// so it must not touch them.
QString EditorWindow::prepareDefaultFolder() {
    // Without it the editor still works; the user chooses a folder to save.
    return UserRoutes::prepareOrHome("fareboard-editor",
                                     QStringLiteral(FAREBOARD_SOURCE_SAMPLES_DIR));
}

void EditorWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // newRoute drops the document without asking, so the question has to come first.
    file->addAction(QStringLiteral("新規(&N)"), QKeySequence::New, this, [this] {
        if (askToKeepChanges())
            newRoute();
    });
    file->addAction(QStringLiteral("開く(&O)..."), QKeySequence::Open, this,
                    &EditorWindow::chooseAndOpen);
    m_recentMenu = file->addMenu(QStringLiteral("最近使った路線(&R)"));
    // Filled each time the menu is about to open, so it shows the list as the settings hold it at
    // that moment.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &EditorWindow::fillRecentMenu);
    file->addAction(QStringLiteral("GTFS-JPから読み込む(&I)..."), this,
                    &EditorWindow::chooseAndImportFeed);
    file->addAction(QStringLiteral("上書き保存(&S)"), QKeySequence::Save, this,
                    &EditorWindow::save);
    // Spelt out: the desktops without a save-as key of their own get none.
    file->addAction(QStringLiteral("名前を付けて保存(&A)..."),
                    QKeySequence(QStringLiteral("Ctrl+Shift+S")), this, &EditorWindow::saveAs);
    file->addSeparator();
    file->addAction(QStringLiteral("終了(&X)"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    // Both actions come from the undo stack, which enables and disables them as steps become
    // available, so nothing here has to keep them up to date.
    QAction* undo = m_document->undoStack().createUndoAction(this, QStringLiteral("元に戻す"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_document->undoStack().createRedoAction(this, QStringLiteral("やり直し"));
    redo->setShortcuts({QKeySequence::Redo, QKeySequence(QStringLiteral("Ctrl+Y"))});
    edit->addAction(undo);
    edit->addAction(redo);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    tools->addAction(QStringLiteral("運賃メーカー(&M)..."), QKeySequence(QStringLiteral("Ctrl+M")),
                     this, &EditorWindow::makeFares);
    tools->addAction(QStringLiteral("放送文を作る(&G)"), QKeySequence(QStringLiteral("Ctrl+G")),
                     this, &EditorWindow::generateAnnouncements);
}

QWidget* EditorWindow::buildStopsPage() {
    auto* page = new QWidget(this);
    auto* bar = new QToolBar(page);
    m_stopsView = makeTable(m_stopsModel, page);
    // The English name is read beside the name, whatever its model column.
    m_stopsView->horizontalHeader()->moveSection(StopsModel::englishColumn,
                                                 StopsModel::ticketColumn);
    // Moving a section changes only its place on screen. The model's column numbers stay the same,
    // so englishColumn still names the right column here, and pasteStops still counts in model
    // columns.
    m_stopsView->setColumnWidth(StopsModel::englishColumn, 180);
    // The argument is the offset from the current row: 1 puts the new stop after it, 0 puts it in
    // its place.
    pageAction(page, bar, QStringLiteral("追加"), QKeySequence(QStringLiteral("Ctrl+Return")),
               [this] { insertStop(1); });
    pageAction(page, bar, QStringLiteral("挿入"), QKeySequence(Qt::Key_Insert),
               [this] { insertStop(0); });
    pageAction(page, bar, QStringLiteral("削除"), QKeySequence(QStringLiteral("Ctrl+Delete")),
               [this] { removeStop(); });
    pageAction(page, bar, QStringLiteral("上へ"), QKeySequence(QStringLiteral("Alt+Up")),
               [this] { moveStop(-1); });
    pageAction(page, bar, QStringLiteral("下へ"), QKeySequence(QStringLiteral("Alt+Down")),
               [this] { moveStop(1); });
    pageAction(page, bar, QStringLiteral("貼り付け"), QKeySequence::Paste,
               [this] { pasteStops(); });
    m_columnsNote = new QLabel(page);
    m_columnsNote->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    layout->addWidget(m_columnsNote);
    layout->addWidget(m_stopsView);
    return page;
}

QWidget* EditorWindow::buildFaresPage() {
    auto* page = new QWidget(this);
    auto* bar = new QToolBar(page);
    m_faresView = makeTable(m_faresModel, page);
    m_faresView->horizontalHeader()->setDefaultSectionSize(52);
    // Has no key of its own: the tools menu already gives makeFares Ctrl+M in the whole window,
    // and Qt triggers neither action when two of them match the same key. The button for
    // generating announcements on the next page is left without one for the same reason.
    pageAction(page, bar, QStringLiteral("運賃メーカー..."), QKeySequence(),
               [this] { makeFares(); });
    pageAction(page, bar, QStringLiteral("コピー"), QKeySequence::Copy, [this] { copyFares(); });
    pageAction(page, bar, QStringLiteral("貼り付け"), QKeySequence::Paste,
               [this] { pasteFares(); });
    auto* note = new QLabel(
        QStringLiteral("行 = 停留所、列 = 整理券番号。太字は手入力の運賃（運賃メーカーは確認なしに"
                       "上書きしません）。表計算ソフトからタブ区切りで貼り付けられます。"),
        page);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    layout->addWidget(note);
    layout->addWidget(m_faresView);
    return page;
}

QWidget* EditorWindow::buildAnnouncementsPage() {
    auto* page = new QWidget(this);
    auto* bar = new QToolBar(page);
    m_announcementsView = makeTable(m_announcementsModel, page);
    m_announcementsView->setColumnWidth(AnnouncementsModel::TextColumn, 320);
    m_announcementsView->horizontalHeader()->setStretchLastSection(true);
    // Must come after makeTable has set the model, since the fitting listens to that model's
    // signals.
    fitRowsToText(*m_announcementsView);
    pageAction(page, bar, QStringLiteral("放送文を作る"), QKeySequence(),
               [this] { generateAnnouncements(); });
    pageAction(page, bar, QStringLiteral("▶ 読み上げ"), QKeySequence(QStringLiteral("Ctrl+P")),
               [this] { speakCurrent(); });
    pageAction(page, bar, QStringLiteral("■"), QKeySequence(QStringLiteral("Ctrl+.")),
               [this] { speech().stop(); });
    pageAction(page, bar, QStringLiteral("追加"), QKeySequence(QStringLiteral("Ctrl+Return")),
               [this] { insertAnnouncement(1); });
    pageAction(page, bar, QStringLiteral("挿入"), QKeySequence(Qt::Key_Insert),
               [this] { insertAnnouncement(0); });
    pageAction(page, bar, QStringLiteral("削除"), QKeySequence(QStringLiteral("Ctrl+Delete")),
               [this] { removeAnnouncement(); });
    pageAction(page, bar, QStringLiteral("上へ"), QKeySequence(QStringLiteral("Alt+Up")),
               [this] { moveAnnouncement(-1); });
    pageAction(page, bar, QStringLiteral("下へ"), QKeySequence(QStringLiteral("Alt+Down")),
               [this] { moveAnnouncement(1); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    layout->addWidget(m_announcementsView);
    return page;
}

// Covers all four tables because a menu command can be given while a cell on whichever page is
// open is being edited. At most one editor has the focus, so the other calls change nothing. The
// views must have been built before.
void EditorWindow::commitOpenEditors() {
    for (QTableView* view : {m_stopsView, m_faresView, m_announcementsView, m_readingsView})
        commitOpenEditor(*view);
}

QWidget* EditorWindow::buildReadingsPage() {
    auto* page = new QWidget(this);
    auto* bar = new QToolBar(page);
    m_readingsView = makeTable(m_readingsModel, page);
    m_readingsView->horizontalHeader()->setDefaultSectionSize(200);
    pageAction(page, bar, QStringLiteral("追加"), QKeySequence(QStringLiteral("Ctrl+Return")),
               [this] {
                   commitOpenEditor(*m_readingsView);
                   // The count before the insertion is the row of the new entry: with 5 entries
                   // the new one goes in at 5, and row 5 becomes current. It is taken after the
                   // commit, so that the typed text has reached the document first.
                   const int at = m_document->readingCount();
                   m_document->insertReading(at);
                   m_readingsView->setCurrentIndex(m_readingsModel->index(at, 0));
                   m_readingsView->setFocus();
               });
    pageAction(page, bar, QStringLiteral("削除"), QKeySequence(QStringLiteral("Ctrl+Delete")),
               [this] {
                   commitOpenEditor(*m_readingsView);
                   if (const int row = currentRow(*m_readingsView); row >= 0)
                       m_document->removeReading(row);
               });
    auto* note = new QLabel(
        QStringLiteral("このフォルダーの readings.csv（表記,読み）。停留所名などの読みを教えると、"
                       "「放送」の読みと読み上げに使われます。保存すると行の順に書き直します"
                       "（コメント行は残りません）。"),
        page);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    layout->addWidget(note);
    layout->addWidget(m_readingsView);
    return page;
}

// The route's entries come from the document's state and not from its saved file, so edits count
// before they are saved. The user's own file is loaded again on each call.
ReadingDictionary EditorWindow::editedReadings() const {
    ReadingDictionary dictionary = ReadingDictionary::load(ReadingDictionary::userFile());
    dictionary.merge(ReadingDictionary::of(m_document->state().readings));
    return dictionary;
}

void EditorWindow::useEditedReadings() {
    // Without a reader the model has no readings cached either, since it gets them only through
    // readingOf, which makes the reader.
    if (!m_reader)
        return; // made with the current entries when first needed
    // The reader gets the new dictionary before the model drops its cached readings, because the
    // redrawn cells ask this same reader again. In the other order they could be filled with old
    // readings.
    m_reader->setOperatorDictionary(editedReadings());
    m_announcementsModel->refreshReadings();
}

// Discards the present route without asking, so a caller with something to lose calls
// askToKeepChanges first. The number suggested by an earlier import is forgotten too; otherwise
// saveAs would offer it for an unrelated route.
void EditorWindow::newRoute() {
    m_document->clear();
    m_suggestedRoute.clear();
    updateTitle();
    updateProblems();
}

// Returns true when the caller may drop the present data. The open editors are committed first,
// since isModified would otherwise miss text that is still being typed.
bool EditorWindow::askToKeepChanges() {
    commitOpenEditors();
    if (!m_document->isModified())
        return true;
    const MessageBox::Answer answer =
        MessageBox::show(this, QStringLiteral("路線データが変更されています。保存しますか？"),
                         MessageBox::Buttons::YesNoCancel, MessageBox::Icon::Question);
    // A failed save, or a save-as dialog that was cancelled, counts as a refusal, so the caller
    // stops and the data stays in the window.
    if (answer == MessageBox::Answer::Yes)
        return save();
    return answer == MessageBox::Answer::No;
}

// Returns false only when the user chooses to stay with the present route or saving it does not
// succeed. Messages about the fare file, the broadcast file or the readings are shown, but the
// opening still counts as done.
bool EditorWindow::openRoute(const QString& folder, const QString& route) {
    if (!askToKeepChanges())
        return false;
    const RouteDocument::OpenResult result = m_document->open(folder, route);
    m_suggestedRoute.clear();
    useEditedReadings();
    for (const QString& message :
         {result.fareMessage, result.broadcastMessage, result.readingProblems.join(u'\n')}) {
        if (!message.isEmpty())
            MessageBox::show(this, message);
    }
    rememberRecent();
    updateTitle();
    updateProblems();
    m_preview->showStop(0);
    return true;
}

void EditorWindow::chooseAndOpen() {
    QFileDialog dialog(this, QStringLiteral("路線を開く"), routeFolder(),
                       QStringLiteral("運賃データ・放送用データ (*.hy3 *.HY3 *tp.csv *TP.CSV "
                                      "*Tp.csv);;すべてのファイル (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    JapaneseFileColumns::applyTo(dialog);
    const QString path =
        dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (path.isEmpty())
        return;
    // Either of a route's files may be chosen: only the folder and the leading number are passed
    // on, and the document opens the route by these two.
    const QFileInfo info(path);
    const QString route = routeOfFile(info.fileName());
    if (route.isEmpty()) {
        MessageBox::show(this, QStringLiteral("ファイル名に系統番号がありません。"));
        return;
    }
    openRoute(info.absolutePath(), route);
}

void EditorWindow::chooseAndImportFeed() {
    const QChar nul(0);
    // The filter is a list of pairs, a label and its patterns, each string ended by a NUL, with
    // one more NUL closing the list. The NULs are joined in as a QChar so that they stay part of
    // the string.
    const QString filter = QStringLiteral("GTFS-JP（zip か、フォルダーの stops.txt）") + nul +
                           QStringLiteral("*.zip;*.ZIP;stops.txt") + nul +
                           QStringLiteral("すべてのファイル") + nul + QStringLiteral("*") + nul +
                           nul;
    const QString path =
        FileChooser::chooseFile(this, filter, QString(), QStringLiteral("GTFS-JP から読み込む"));
    if (!path.isEmpty())
        importFeed(path);
}

// Works in stages: open the feed, list its routes, let the user choose, read the chosen route, and
// only then change the document. A failure or a cancel in an earlier stage leaves the route in the
// window as it was.
bool EditorWindow::importFeed(const QString& path) {
    if (!askToKeepChanges())
        return false;
    // A feed kept as a folder is chosen by one of its files.
    const QFileInfo info(path);
    // "/data/feed/stops.txt" becomes "/data/feed", while "feed.zip" or the path of a folder passes
    // unchanged. The comparison gives 0 for equal texts, hence the negation.
    const QString feedPath =
        info.isFile() && !info.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive)
            ? info.absolutePath()
            : path;
    GtfsFeed feed;
    QString error;
    if (!feed.open(feedPath, &error)) {
        MessageBox::show(this, error, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
        return false;
    }
    std::optional<std::vector<GtfsImport::Route>> routes;
    // Looked at only when no routes came back: a cancelled listing ends silently, while a failed
    // one shows its error.
    bool cancelled = false;
    // The work writes to local variables by reference, and they are used right after this call, so
    // the code relies on run returning only once the work is over. The same holds for the reading
    // of the chosen route below.
    FeedWork::run(this, [&](const GtfsImport::Control& control) {
        routes = GtfsImport::routes(feed, &error, control);
        cancelled = control.cancelled->load();
    });
    if (!routes) {
        if (!cancelled)
            MessageBox::show(this, error, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
        return false;
    }
    GtfsRouteDialog dialog(*routes, this);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return false;
    const GtfsImport::Request request = dialog.request();
    GtfsImport::Outcome outcome;
    FeedWork::run(this, [&](const GtfsImport::Control& control) {
        outcome = GtfsImport::read(feed, request, control);
    });
    if (!outcome.imported) {
        if (outcome.failure != GtfsImport::Failure::Cancelled)
            MessageBox::show(this, outcome.error, MessageBox::Buttons::Ok,
                             MessageBox::Icon::Warning);
        return false;
    }
    // A copy, passed by pointer so that importRoute can add notes of its own. They are shown
    // together in one box at the end, when the window already presents the imported route.
    QStringList notes = outcome.imported->notes;
    m_document->importRoute(routeFolder(), *outcome.imported, &notes);
    // Only a suggestion: saveAs offers this number while the document has no route number of its
    // own.
    m_suggestedRoute = QString::number(outcome.imported->number);
    useEditedReadings();
    updateTitle();
    updateProblems();
    m_preview->showStop(0);
    if (!notes.isEmpty())
        MessageBox::show(this, notes.join(u'\n'));
    return true;
}

// The recent list and the title take the folder and the number from the document, so they are
// updated only after the save has succeeded. On failure the user sees the reason, and false tells
// askToKeepChanges not to let the data go.
bool EditorWindow::saveRoute(const QString& folder, const QString& route) {
    QString error;
    if (!m_document->save(folder, route, &error)) {
        MessageBox::show(this, error, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
        return false;
    }
    rememberRecent();
    updateTitle();
    return true;
}

bool EditorWindow::save() {
    commitOpenEditors();
    // A route without a number has no files to write back to, so saveAs asks for the folder and
    // the number.
    if (m_document->route().isEmpty())
        return saveAs();
    return saveRoute(m_document->folder(), m_document->route());
}

bool EditorWindow::saveAs() {
    commitOpenEditors();
    RouteTargetDialog dialog(routeFolder(),
                             m_document->route().isEmpty() ? m_suggestedRoute : m_document->route(),
                             this);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return false;
    return saveRoute(dialog.folder(), dialog.route());
}

// The folder of the present route, or the default one while there is none. The open and save-as
// dialogs start from it, and importFeed hands it to the document as the place for the imported
// route.
QString EditorWindow::routeFolder() const {
    return m_document->folder().isEmpty() ? m_defaultFolder : m_document->folder();
}

QStringList EditorWindow::recentRoutes() const {
    return QSettings().value(recentKey).toStringList();
}

void EditorWindow::rememberRecent() {
    if (m_document->route().isEmpty())
        return;
    // Packs folder and number into one path: "/routes" and "21" give "/routes/21". This is an
    // entry of the list and not the name of a file.
    const QString entry = QDir(m_document->folder()).absoluteFilePath(m_document->route());
    QStringList list = recentRoutes();
    // Taking out an equal entry before adding it at the front keeps the list free of duplicates
    // and moves a reopened route to the top. A new entry on a full list makes 9, and the oldest is
    // dropped to get back to 8.
    list.removeAll(entry);
    list.prepend(entry);
    while (list.size() > recentLimit)
        list.removeLast();
    QSettings().setValue(recentKey, list);
}

void EditorWindow::fillRecentMenu() {
    m_recentMenu->clear();
    const QStringList list = recentRoutes();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Splits the entry the way rememberRecent joined it: for "/routes/21", path() is "/routes"
        // and fileName() is "21". The action holds its own copy, because it is triggered after
        // this loop has ended.
        const QFileInfo entry(list[i]);
        const QString text = QStringLiteral("&%1 系統 %2 — %3")
                                 .arg(i + 1)
                                 .arg(entry.fileName(), QDir::toNativeSeparators(entry.path()));
        m_recentMenu->addAction(text, this,
                                [this, entry] { openRoute(entry.path(), entry.fileName()); });
    }
    // A disabled entry tells the user that the list is empty, where the menu would otherwise have
    // nothing to show.
    if (list.isEmpty())
        m_recentMenu->addAction(QStringLiteral("（なし）"))->setEnabled(false);
}

void EditorWindow::updateTitle() {
    const QString route =
        m_document->route().isEmpty()
            ? QStringLiteral("新しい路線")
            : QStringLiteral("系統 %1 — %2")
                  .arg(m_document->route(), QDir::toNativeSeparators(m_document->folder()));
    // Qt shows its sign for unsaved changes in the place of "[*]"; setWindowModified below turns
    // it on and off, so the placeholder has to stay in the title.
    setWindowTitle(QStringLiteral("%1[*] - 路線データエディタ").arg(route));
    setWindowModified(m_document->isModified());
}

void EditorWindow::updateProblems() {
    QStringList lines;
    const auto describe = [](const RouteCheck::Problem& problem) {
        // The stop's number is printed as it comes, without adding 1. A problem with number 0 is
        // shown by its message alone.
        return problem.stop > 0
                   ? QStringLiteral("停留所 %1: %2").arg(problem.stop).arg(problem.message)
                   : problem.message;
    };
    for (const RouteCheck::Problem& problem : RouteCheck::stops(m_document->data().stops))
        lines << describe(problem);
    for (const RouteCheck::Problem& note : RouteCheck::notes(m_document->data().stops))
        lines << describe(note) + QStringLiteral("（ファイルには名前全体を保存します）");
    m_problems->setText(lines.join(u'\n'));
}

// The same file feeds the preview and the meaning of the data columns, so both follow one set of
// options. If it cannot be used, the preview takes the options of a first start.
void EditorWindow::useBoardSettings(const QString& path) {
    m_preview->useOptions(BoardOptions::orFirstStart(path));
    const OptionColumns columns = OptionColumns::fromSettingsFile(path);
    m_stopsModel->setOptionColumns(columns);
    m_faresModel->setOptionColumns(columns);
    const QString file = QDir::toNativeSeparators(path);
    m_columnsNote->setText(
        columns.uses().isEmpty()
            ? QStringLiteral("データ 41～150 列はオプションで停留所ごとの値に使えます"
                             "（今の設定 %1 では使われていません）。")
                  .arg(file)
            : QStringLiteral("オプションで使う列: %1（設定 %2）").arg(columns.summary(), file));
    // Comes last, since the widths depend on the columns just given to the stops model.
    fitUsedColumns();
}

// The name column wide enough for a long name, and a column the options use
// wide enough for its header.
void EditorWindow::fitUsedColumns() {
    m_stopsView->setColumnWidth(StopsModel::nameColumn, 180);
    for (const OptionColumns::Use& use : m_stopsModel->optionColumns().uses()) {
        // A use is counted in data columns and not in model columns, hence the conversion. A use
        // below firstDataColumn leaves the width as it is.
        if (use.column >= StopsModel::firstDataColumn)
            m_stopsView->resizeColumnToContents(StopsModel::modelColumnOf(use.column));
    }
}

// Index 1 is the fares page, by the order of the addTab calls in the constructor; from the other
// pages the stops table follows. The current column is kept, or 0 is taken when there is no
// current cell, whose column would be -1. Setting the cell leads back to showStop through
// currentRowChanged, but that signal comes only when the row changes, so the two do not call each
// other without end.
void EditorWindow::selectStop(int stop) {
    QTableView* view = m_tabs->currentIndex() == 1 ? m_faresView : m_stopsView;
    const int column = std::max(view->currentIndex().column(), 0);
    view->setCurrentIndex(view->model()->index(stop, column));
}

void EditorWindow::makeFares() {
    commitOpenEditors();
    if (m_document->stopCount() == 0) {
        MessageBox::show(this, QStringLiteral("先に停留所を入力してください。"));
        return;
    }
    FareMakerDialog dialog(m_document->stopCount(), this);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return;
    QString error;
    const std::optional<FareMaker::Rule> rule = dialog.rule(&error);
    if (!rule)
        return;
    // If the rule would change no fare typed by hand, nothing is asked and this stays false.
    // Otherwise Yes overwrites those fares, No keeps them and fills in the others, and Cancel
    // leaves without applying the rule.
    bool keepHand = false;
    if (const int hand = m_document->handFaresChangedBy(*rule); hand > 0) {
        const MessageBox::Answer answer =
            MessageBox::show(this,
                             QStringLiteral("手で入力した運賃が %1 コマあります。上書きしますか？\n"
                                            "「いいえ」で手入力の運賃を残します。")
                                 .arg(hand),
                             MessageBox::Buttons::YesNoCancel, MessageBox::Icon::Question);
        if (answer == MessageBox::Answer::Cancel)
            return;
        keepHand = answer == MessageBox::Answer::No;
    }
    if (!m_document->applyFareRule(*rule, keepHand, &error))
        MessageBox::show(this, error, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
}

void EditorWindow::generateAnnouncements() {
    commitOpenEditors();
    if (m_document->stopCount() == 0) {
        MessageBox::show(this, QStringLiteral("先に停留所を入力してください。"));
        return;
    }
    // Asks only when there is something to replace; every answer but Yes leaves the present
    // announcements alone.
    if (m_document->announcementCount() > 0 &&
        MessageBox::show(this, QStringLiteral("今の放送文を停留所ごとの放送文に置き換えますか？"),
                         MessageBox::Buttons::YesNo,
                         MessageBox::Icon::Question) != MessageBox::Answer::Yes)
        return;
    m_document->generateAnnouncements();
    // Index 2 is the announcements page, by the order of the addTab calls; a new page put before
    // it would shift this number and the one in selectStop.
    m_tabs->setCurrentIndex(2);
}

void EditorWindow::copyFares() {
    const QModelIndexList selected = m_faresView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The bounds start out reversed, so the first selected cell sets all four of them.
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    TabBlock::Rows rows;
    // Copies the whole rectangle around the selection, so that the rows have equal lengths. If
    // only the cells (1, 2) and (3, 4) are selected, rows 1 to 3 and columns 2 to 4 are copied:
    // nine cells, the unselected ones among them.
    for (int r = top; r <= bottom; ++r) {
        QStringList row;
        for (int c = left; c <= right; ++c)
            row << m_faresModel->index(r, c).data().toString();
        rows.append(row);
    }
    QApplication::clipboard()->setText(TabBlock::write(rows));
}

void EditorWindow::pasteFares() {
    commitOpenEditor(*m_faresView);
    // The pasted block is placed from the current cell, whatever else is selected; without a
    // current cell there is no place for it and nothing happens.
    const QModelIndex at = m_faresView->currentIndex();
    if (!at.isValid())
        return;
    QString error;
    const TabBlock::Rows rows = TabBlock::parse(QApplication::clipboard()->text());
    if (!m_document->pasteFares(at.row(), at.column(), rows, &error))
        MessageBox::show(this, error, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
}

void EditorWindow::pasteStops() {
    commitOpenEditor(*m_stopsView);
    const QModelIndex at = m_stopsView->currentIndex();
    QString error;
    const TabBlock::Rows rows = TabBlock::parse(QApplication::clipboard()->text());
    // Without a current cell the block goes in after the last stop, from the name column on, so a
    // list of names can be pasted into an empty table.
    if (!m_document->pasteStops(at.isValid() ? at.row() : m_document->stopCount(),
                                at.isValid() ? at.column() : StopsModel::nameColumn, rows, &error))
        MessageBox::show(this, error, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
}

void EditorWindow::insertStop(int offset) {
    commitOpenEditor(*m_stopsView);
    // The limit is tested before the insertion, so a list that already holds maxStops is refused
    // one more.
    if (m_document->stopCount() >= RouteCheck::maxStops) {
        MessageBox::show(this, QStringLiteral("停留所は %1 までです。").arg(RouteCheck::maxStops));
        return;
    }
    const int row = currentRow(*m_stopsView);
    // With row 4 current, offset 1 gives 5 and offset 0 gives 4. Without a current row, offset 1
    // adds at the end and offset 0 turns the -1 into 0, the start.
    const int at = offset > 0 ? (row < 0 ? m_document->stopCount() : row + 1) : std::max(row, 0);
    m_document->insertStop(at);
    m_stopsView->setCurrentIndex(m_stopsModel->index(at, StopsModel::nameColumn));
    m_stopsView->setFocus();
}

void EditorWindow::removeStop() {
    commitOpenEditor(*m_stopsView);
    const int row = currentRow(*m_stopsView);
    if (row >= 0)
        m_document->removeStop(row);
}

void EditorWindow::moveStop(int direction) {
    commitOpenEditor(*m_stopsView);
    const QModelIndex current = m_stopsView->currentIndex();
    if (!current.isValid())
        return;
    const int to = current.row() + direction;
    m_document->moveStop(current.row(), to);
    // At the ends the target lies outside the list: upwards from row 0 it is -1, and the current
    // cell then stays. Otherwise the current cell goes along with the stop in the same column, so
    // pressing the key again moves the same stop further.
    if (to >= 0 && to < m_document->stopCount())
        m_stopsView->setCurrentIndex(m_stopsModel->index(to, current.column()));
}

void EditorWindow::insertAnnouncement(int offset) {
    commitOpenEditor(*m_announcementsView);
    const int row = currentRow(*m_announcementsView);
    // The same rule as in insertStop: with row 2 current, the new announcement goes in at 3 or at
    // 2, and without a current row at the end or at the start.
    const int at =
        offset > 0 ? (row < 0 ? m_document->announcementCount() : row + 1) : std::max(row, 0);
    m_document->insertAnnouncement(at);
    m_announcementsView->setCurrentIndex(
        m_announcementsModel->index(at, AnnouncementsModel::TextColumn));
    m_announcementsView->setFocus();
}

void EditorWindow::removeAnnouncement() {
    commitOpenEditor(*m_announcementsView);
    const int row = currentRow(*m_announcementsView);
    if (row >= 0)
        m_document->removeAnnouncement(row);
}

void EditorWindow::moveAnnouncement(int direction) {
    commitOpenEditor(*m_announcementsView);
    const QModelIndex current = m_announcementsView->currentIndex();
    if (!current.isValid())
        return;
    const int to = current.row() + direction;
    m_document->moveAnnouncement(current.row(), to);
    // The current cell follows the moved announcement only to a row that exists, as in moveStop.
    if (to >= 0 && to < m_document->announcementCount())
        m_announcementsView->setCurrentIndex(m_announcementsModel->index(to, current.column()));
}

// The window does not take ownership, so the engine must live as long as the window may use it.
// Set before the first use, it also keeps speech() from making an engine of its own.
void EditorWindow::setSpeechEngine(SpeechEngine* engine) {
    m_speech = engine;
}

// Callers use m_speech whichever engine it points to; m_ownSpeech only owns the one made here on
// first use.
SpeechEngine& EditorWindow::speech() {
    if (!m_speech) {
        // The voice loads on the engine's worker at the first ▶; the window
        // does not wait for it.
        m_ownSpeech = std::make_unique<JapaneseSpeechEngine>();
        m_speech = m_ownSpeech.get();
    }
    return *m_speech;
}

void EditorWindow::speakCurrent() {
    commitOpenEditor(*m_announcementsView);
    const int row = currentRow(*m_announcementsView);
    if (row < 0)
        return;
    // Stored before the test for a pending start: another press while the engine is starting only
    // replaces the text, and the callback then speaks the last one, once.
    m_textToSpeak = m_document->data().announcements[row].AnnounceText;
    if (m_waitingForSpeech)
        return;
    // Set before whenStarted, so that a callback run inside that call still leaves the flag
    // cleared. The callback clears it after a failed start as well, so the next press tries again.
    m_waitingForSpeech = true;
    speech().whenStarted([this](bool started) {
        m_waitingForSpeech = false;
        if (started)
            m_speech->speak(m_textToSpeak);
    });
}

// The reader is made at the first request, with the entries as they are then; later changes of the
// dictionary reach it through useEditedReadings.
QString EditorWindow::readingOf(const QString& text) {
    if (!m_reader) {
        m_reader = std::make_unique<KanaReader>();
        m_reader->setOperatorDictionary(editedReadings());
    }
    return m_reader->reading(text);
}

// Ignoring the event keeps the window open. The quit entry of the menu calls close and so gets the
// same question.
void EditorWindow::closeEvent(QCloseEvent* event) {
    if (askToKeepChanges())
        event->accept();
    else
        event->ignore();
}
