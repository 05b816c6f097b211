/*
 * Copies the state of the options window into an OptionInfo and back again. Both directions run
 * the same walk over control names and fields, and differ only in the visitor passed to it:
 * Collect reads the controls into the fields, Restore checks some values and writes them to the
 * controls. Restoring also calls two optional hooks at fixed points of the walk, so the order of
 * its lines matters.
 */
#include "settings/OptionInfoCopy.h"

#include "settings/SettingsError.h"
#include "settings/frmOption.h"

namespace {

// Every option control and its field, in the order they are restored. The
// same walk reads them for saving, so the two can never disagree about which
// control goes with which field. `step` marks where restoring does more than
// write controls.
template <typename Info, typename Visitor> void walk(Info& o, Visitor& v) {
    // Info is deduced as const OptionInfo when restoring and as plain OptionInfo when saving, and
    // `auto&` carries that through. Restore therefore cannot alter the saved values.
    auto& f = o.folder;
    v.text("Text2[0]", f.Text2_0);
    v.text("Text2[1]", f.Text2_1);

    auto& p = o.panel;
    v.check("Check1", p.Check1);
    v.colour("Command5[0]", p.Command5_0);
    v.colour("Command5[1]", p.Command5_1);
    v.colour("Command5[2]", p.Command5_2);
    v.index("Combo2", p.Combo2);
    v.check("Check2", p.Check2);
    v.flag("Option3[0]", p.Option3_0);
    v.flag("Option3[1]", p.Option3_1);
    v.flag("Option3[7]", p.Option3_7);
    v.flag("Option3[6]", p.Option3_6);
    v.flag("Option3[3]", p.Option3_3);
    v.flag("Option3[2]", p.Option3_2);
    v.flag("Option3[4]", p.Option3_4);
    v.flag("Option3[5]", p.Option3_5);
    v.text("txtSelectPanel[0]", p.txtSelectPanel_0);
    v.text("txtSelectPanel[1]", p.txtSelectPanel_1);
    v.text("txtSelectPanel[2]", p.txtSelectPanel_2);
    // Placed after the last panel control, so the hook runs with the restored panel state already
    // in the window.
    v.reapplyBacklight();

    auto& d = o.digit;
    v.colour("Command8[0]", d.Command8_0); // the preview cell follows these
    v.colour("Command8[1]", d.Command8_1);
    v.colour("Command8[2]", d.Command8_2);
    v.check("Check3[0]", d.Check3_0);
    v.index("Combo4[0]", d.Combo4_0);
    v.check("Check3[4]", d.Check3_4);
    v.check("Check3[1]", d.Check3_1);
    v.index("Combo4[1]", d.Combo4_1);
    v.check("Check3[2]", d.Check3_2);
    v.index("Combo4[2]", d.Combo4_2);
    v.check("Check3[3]", d.Check3_3);
    v.index("Combo4[4]", d.Combo4_4);
    v.index("Combo4[3]", d.Combo4_3);

    auto& s = o.stopName;
    v.colour("Command9[0]", s.Command9_0);
    v.colour("Command9[1]", s.Command9_1);
    v.index("Combo3", s.Combo3);
    v.check("Check4", s.Check4);
    v.index("Combo6", s.Combo6);
    v.colour("Command9[2]", s.Command9_2);
    v.index("Combo5", s.Combo5);
    v.check("Check5", s.Check5);

    auto& n = o.sound;
    v.text("txtSelectSound[0]", n.txtSelectSound_0);
    v.text("txtSelectSound[1]", n.txtSelectSound_1);
    // Within the sounds the order differs from the table in OptionFields: here Option6 comes
    // before Option2[0] and Option2[1], and Option7 before Option2[2] and Option2[3].
    v.flag("Option6[0]", n.Option6_0);
    v.flag("Option6[1]", n.Option6_1);
    v.flag("Option2[0]", n.Option2_0);
    v.flag("Option2[1]", n.Option2_1);
    v.text("txtSelectSound[7]", n.txtSelectSound_7);
    v.index("Combo1", n.Combo1);
    v.text("txtSelectSound[8]", n.txtSelectSound_8);
    v.text("txtSelectSound[9]", n.txtSelectSound_9);
    v.text("txtSelectSound[10]", n.txtSelectSound_10);
    v.flag("Option7[0]", n.Option7_0);
    v.flag("Option7[1]", n.Option7_1);
    v.flag("Option2[2]", n.Option2_2);
    v.flag("Option2[3]", n.Option2_3);
    v.text("txtSelectSound[3]", n.txtSelectSound_3);
    v.text("txtSelectSound[4]", n.txtSelectSound_4);
    v.text("txtSelectSound[5]", n.txtSelectSound_5);
    v.text("txtSelectSound[6]", n.txtSelectSound_6);

    auto& w = o.preview;
    v.check("chkUseSeiriPrev", w.chkUseSeiriPrev);
    v.text("txtSeiriPlgDir", w.txtSeiriPlgDir);
    v.flag("Option4[0]", w.Option4_0);
    v.flag("Option4[1]", w.Option4_1);
    v.flag("Option4[2]", w.Option4_2);
    v.text("Label10", w.Label10);
    // Comes last, once the plugin path and the ticket date controls have been written.
    v.setPlgin();
}

QString name(const char* control) {
    return QString::fromLatin1(control);
}

// The saving visitor. It holds the window by const reference, so it can only read it and must not
// outlive it.
class Collect {
public:
    explicit Collect(const frmOption& options) : m_options(options) {}

    void text(const char* c, QString& field) { field = m_options.text(name(c)); }
    // Check boxes are saved as 1 and option buttons as -1, although both are read through
    // isChecked. The two must not be swapped: Restore::check rejects -1.
    void check(const char* c, int16_t& field) { field = m_options.isChecked(name(c)) ? 1 : 0; }
    void flag(const char* c, int16_t& field) { field = m_options.isChecked(name(c)) ? -1 : 0; }
    void index(const char* c, int16_t& field) {
        // The field has 16 bits; -1 for no selection and positions up to 32767 pass through the
        // cast unchanged.
        field = static_cast<int16_t>(m_options.listIndex(name(c)));
    }
    void colour(const char* c, uint32_t& field) { field = m_options.buttonColor(name(c)); }
    // The walk calls both steps on whichever visitor it gets, so they must exist here too; saving
    // has nothing to do at these points.
    void reapplyBacklight() {}
    void setPlgin() {}

private:
    const frmOption& m_options;
};

// The restoring visitor. Check boxes and list positions are tested before the control is touched;
// texts, colours and option buttons are written as they come.
class Restore {
public:
    Restore(frmOption& options, const OptionInfoCopy::Hooks& hooks)
        : m_options(options), m_hooks(hooks) {}

    void text(const char* c, const QString& field) { m_options.setText(name(c), field); }
    void check(const char* c, int16_t field) {
        if (field != 0 && field != 1)
            throw SettingsError::invalidValue(name(c), field);
        m_options.setChecked(name(c), field == 1);
    }
    // -1 selects the button (and so clears its partners); 0 clears only it.
    void flag(const char* c, int16_t field) { m_options.setChecked(name(c), field != 0); }
    void index(const char* c, int16_t field) {
        // The limit comes from the items the list holds at this moment, so it must be filled
        // before restoring. With 12 items, -1 to 11 are accepted and 12 throws; an empty list
        // accepts only -1.
        const int count = int(m_options.listItems(name(c)).size());
        if (field < -1 || field >= count)
            throw SettingsError::invalidValue(name(c), field);
        m_options.setListIndex(name(c), field);
    }
    void colour(const char* c, uint32_t field) { m_options.setButtonColor(name(c), field); }
    void reapplyBacklight() {
        // The hook is optional; when it is unset the step is skipped and the walk goes on.
        if (m_hooks.reapplyBacklight)
            m_hooks.reapplyBacklight();
    }
    void setPlgin() {
        if (m_hooks.setPlgin)
            m_hooks.setPlgin();
    }

private:
    frmOption& m_options;
    // Kept by reference, so the caller's Hooks must live until the walk ends.
    const OptionInfoCopy::Hooks& m_hooks;
};

} // namespace

namespace OptionInfoCopy {

OptionInfo GetOptionInfo(const frmOption& options) {
    OptionInfo info;
    Collect collect(options);
    walk(info, collect);
    return info;
}

// An invalid value throws out of the walk with no rollback. If Combo4_0 is out of range, the
// folder and panel controls are already written and the backlight hook has been called, while the
// later controls keep their old state and setPlgin is not reached.
void SetOptionInfo(frmOption& options, const OptionInfo& info, const Hooks& hooks) {
    Restore restore(options, hooks);
    walk(info, restore);
}

} // namespace OptionInfoCopy
