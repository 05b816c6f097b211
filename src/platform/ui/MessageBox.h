#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// Every message box of the program goes through here, so tests can answer
// boxes instead of being blocked by them.
namespace MessageBox {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

struct Request {
    QWidget* owner = nullptr;
    QString text;
    QString title; // empty: the program's default title
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

using Handler = std::function<Answer(const Request&)>;

Answer show(const Request& request);
inline Answer show(QWidget* owner, const QString& text, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None) {
    return show(Request{owner, text, QString(), buttons, icon});
}

// The box show() opens when no handler is set: the title (the default
// title when the request has none), the icon and the buttons in Japanese.
std::unique_ptr<QMessageBox> makeBox(const Request& request);

// The title of a box whose request has none: the program's name. Until it
// is set, the application's display name.
void setDefaultTitle(const QString& title);

// Replaces the real box (tests); an empty handler restores it.
void setHandler(Handler handler);

} // namespace MessageBox
