#pragma once

#include "platform/core/CustomColors.h"
#include "settings/core/OptionFields.h"
#include "settings/core/Options.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

// The options window, a view of the options model: every control writes its
// field of the model the moment it changes (the handlers of the other pages
// then see the new value), opening the window shows the model, and "OK"
// writes the model once more and confirms it. The rest of the program reads
// the model, never these controls; the controls are found by their design
// names ("Check3[0]" for element 0 of the array Check3).
//
// Writing a value into a check box or option button runs the same handler as
// a click, so showing a model also shows what the clicks enable.
//
// The program makes the window only when the operator first opens it: until
// then the model alone holds the options (OptionDefaults gives the window's
// first state, OptionRestore restores saved options into the model). The
// window itself makes a page's controls only when that page is first shown:
// the fields of a page never shown stay in the model as they are, and "OK"
// keeps them so. Handlers given for a control not yet made are wired when
// its page is made, before that page shows the model.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    using Hook = std::function<void()>;

    // A window over `model` (and the colour dialog's `customColors`), both
    // of which must outlive it; it opens showing the model as it stands. No
    // table given: the window keeps one of its own.
    explicit OptionsDialog(Options& model, CustomColors* customColors = nullptr,
                           QWidget* parent = nullptr);
    // A window with a model of its own, at the window's first state.
    explicit OptionsDialog(QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // The options as the settings file saves them.
    const Options& model() const { return *m_model; }
    // Shows the model in the controls, running their handlers where a
    // value changes: after the model was written without the window (saved
    // options restored into it).
    void showModel();

    // -- operations offered to the other windows --
    // What "OK" ends with: the confirmed options reach the other windows
    // through the hook set below.
    void applyOptions();
    void setConfirmHook(Hook hook);

    // -- access by control name, for the settings file and other handlers --
    bool isChecked(const QString& name) const;
    // Runs the control's handlers when the state changes, as a click would.
    void setChecked(const QString& name, bool checked);
    void setButtonColor(const QString& name, quint32 bgr);
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    void setControlEnabled(const QString& name, bool enabled);
    void setControlVisible(const QString& name, bool visible);

    // Adds a click handler to a control: a command button runs it when
    // clicked, a check box whenever its state changes, an option button when
    // it becomes selected (also when the state is written by setChecked).
    // A control whose page is not made yet gets it when the page is made.
    void onClick(const QString& name, Hook handler);
    // Runs `hook` once the page of control `name` is made and shows the
    // model: at once if it is made already.
    void whenMade(const QString& name, Hook hook);
    // Whether the page of control `name` has been made.
    bool isMade(const QString& name) const;

    // The widget itself, only for the services that must be handed a window
    // (the ticket plug-in fills List1 and txtPlginComment). Asking for a
    // control makes its page.
    QWidget* control(const QString& name) const;

    // The custom colours of the colour dialog, kept for the settings file.
    CustomColors& customColors() { return *m_customColors; }

    // "OK" is the only way out: Escape and the window manager's close do nothing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Pending {
        QString name;
        Hook hook;
    };

    void setUp();
    void makePage(int index);
    void bindModel(QWidget* page);
    void connectPending(QWidget* page);
    void runMadeHooks(QWidget* page);
    void placeInTabOrder(QWidget* page, int index);
    void copyToModel(const OptionFields::Field& field);
    void copyAllToModel();
    void showField(const OptionFields::Field& field, Options& shown);
    void showModelOn(QWidget* page);
    void connectClick(QAbstractButton* target, const Hook& handler);
    // The control, its page made first if need be.
    QWidget* made(const QString& name) const;
    int pageOf(const QWidget* control) const;
    template <class T> T* find(const QString& name) const;
    QAbstractButton* findButton(const QString& name) const;
    int listIndex(const QString& name) const;
    // An index outside the list clears the selection.
    void setListIndex(const QString& name, int index);
    quint32 buttonColor(const QString& name) const;

    // The folder the operator chooses, or an empty text when cancelled.
    QString chooseFolderPath();
    // Lets the operator choose a new colour for the colour button `name`.
    void chooseButtonColor(const QString& name);
    void connectHandlers();
    void keepOptionGroupsExclusive(QWidget* page);
    void connectPickers();
    void connectStopRequestPage();
    void showPage(int index);
    void showSoundGroup(int index);
    void setEnabledWith(const QString& checkName, const QStringList& targets);
    void chooseFolder(int index);
    void openFolder(int index);
    void chooseSound(int index);
    void chooseSoundFor(const QString& textName);
    void chooseDigitColor(int index);
    void updatePreview();
    bool textsCanBeKept();
    void pressOk();

    std::unique_ptr<Options> m_ownModel;
    Options* m_model;
    CustomColors m_ownCustomColors{};
    CustomColors* m_customColors;
    Hook m_confirmed;
    std::vector<bool> m_made;
    std::vector<Pending> m_pendingClicks;
    std::vector<Pending> m_pendingMade;
};
