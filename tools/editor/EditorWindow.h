#pragma once

#include <QMainWindow>
#include <memory>

class AnnouncementsModel;
class FareMatrixModel;
class KanaReader;
class PreviewPane;
class QLabel;
class QMenu;
class QTabWidget;
class QTableView;
class ReadingDictionary;
class ReadingsModel;
class RouteDocument;
class SpeechEngine;
class StopsModel;

// 路線データエディタ: the stops, fares and announcements of one route, a
// preview of the board on the selected stop, and the files of the route.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    RouteDocument& document() { return *m_document; }
    PreviewPane& preview() { return *m_preview; }
    QTabWidget& tabs() { return *m_tabs; }
    QTableView& stopsView() { return *m_stopsView; }
    QTableView& faresView() { return *m_faresView; }
    QTableView& announcementsView() { return *m_announcementsView; }
    QTableView& readingsView() { return *m_readingsView; }
    QLabel& problems() { return *m_problems; }
    // What the stops page says of the data columns the board's options use.
    QLabel& columnsNote() { return *m_columnsNote; }

    // Reads the board's settings file at `path`, never changing it, heads
    // the data columns its options use with what they are for and draws the
    // preview as those options draw the board. The window reads the board's
    // own file when it starts.
    void useBoardSettings(const QString& path);

    // Opens route `route` of `folder`, telling the user what the board
    // would make of its files. False when the user kept the unsaved route.
    bool openRoute(const QString& folder, const QString& route);
    // Reads the routes of the GTFS-JP feed at `path` (a zip, a folder or a
    // file in one), lets the user pick one and shows it as a new route of
    // the route folder, to be saved as usual. The feed is read on a thread
    // of its own under a progress dialog that can cancel it. False when
    // nothing was imported.
    bool importFeed(const QString& path);
    // Saves as route `route` of `folder`; false (with a message) on failure.
    bool saveRoute(const QString& folder, const QString& route);
    // The fare maker dialog and its question about hand-typed fares.
    void makeFares();
    void generateAnnouncements();
    // The fare cells selected, as spreadsheet text; and pasting such text at
    // the current cell.
    void copyFares();
    void pasteFares();
    // A block of the stops table (names one a line, say) pasted at the
    // current cell; rows past the last stop add stops.
    void pasteStops();

    // Where a new route is saved and the open dialog starts: the user's
    // routes folder (~/.local/share/fareboard/routes), made with a copy of
    // the samples at the first start; never the installed samples.
    const QString& defaultFolder() const { return m_defaultFolder; }
    // Makes that folder when it is missing and gives its path (the home
    // folder, with a line on the error output, when it cannot be made).
    static QString prepareDefaultFolder();
    // The folder of the open route, or the default folder for a new one.
    QString routeFolder() const;

    // Recent routes, newest first, as "folder/route".
    QStringList recentRoutes() const;

    // Where "speak" goes; the program's voice unless replaced (tests).
    void setSpeechEngine(SpeechEngine* engine);
    // The kana the voice reads for `text`, through the reading dictionaries.
    QString readingOf(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildStopsPage();
    QWidget* buildFaresPage();
    QWidget* buildAnnouncementsPage();
    QWidget* buildReadingsPage();
    // The voice's dictionary: the user's own file, then the folder's entries
    // as they are being edited.
    void useEditedReadings();
    ReadingDictionary editedReadings() const;
    // Takes what is being typed into a cell before the route changes shape
    // or is saved.
    void commitOpenEditors();
    void newRoute();
    void chooseAndOpen();
    void chooseAndImportFeed();
    bool save();
    bool saveAs();
    bool askToKeepChanges();
    void rememberRecent();
    void fillRecentMenu();
    void updateTitle();
    void updateProblems();
    void fitUsedColumns();
    void showCurrentStop(int stop);
    void selectStop(int stop);
    void speakCurrent();
    void insertStop(int offset);
    void removeStop();
    void moveStop(int direction);
    void insertAnnouncement(int offset);
    void removeAnnouncement();
    void moveAnnouncement(int direction);
    SpeechEngine& speech();

    QString m_defaultFolder;
    // The route number an imported route is offered to be saved as.
    QString m_suggestedRoute;
    RouteDocument* m_document = nullptr;
    StopsModel* m_stopsModel = nullptr;
    FareMatrixModel* m_faresModel = nullptr;
    AnnouncementsModel* m_announcementsModel = nullptr;
    ReadingsModel* m_readingsModel = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableView* m_stopsView = nullptr;
    QTableView* m_faresView = nullptr;
    QTableView* m_announcementsView = nullptr;
    QTableView* m_readingsView = nullptr;
    PreviewPane* m_preview = nullptr;
    QLabel* m_problems = nullptr;
    QLabel* m_columnsNote = nullptr;
    QMenu* m_recentMenu = nullptr;
    std::unique_ptr<KanaReader> m_reader;
    std::unique_ptr<SpeechEngine> m_ownSpeech;
    SpeechEngine* m_speech = nullptr;
    // The announcement ▶ asked for while the voice is still loading: only
    // the last one is spoken once it is ready.
    QString m_textToSpeak;
    bool m_waitingForSpeech = false;
};
