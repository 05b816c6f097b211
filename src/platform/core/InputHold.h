#pragma once

// Marks the stretches in which the user-interface thread runs a local event
// loop while the operator's input is held (the lamp test, a synchronous
// sound, a modal box). Input that does not come from the mouse or keyboard
// — remote calls — checks it and waits for the stretch to end instead of
// running nested inside it.
namespace InputHold {

// Why input is held. A pause ends by itself within moments; a box or dialog
// ends only when the operator answers it, so whatever comes from outside
// meanwhile is turned away rather than left waiting.
enum class Reason { Pause, OperatorAnswer };

class Scope {
public:
    explicit Scope(Reason reason = Reason::Pause);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Reason m_reason;
};

// True while at least one Scope is alive.
bool active();

// True while at least one Scope waits for the operator's answer.
bool awaitsOperator();

} // namespace InputHold
