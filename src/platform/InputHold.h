#pragma once

// Marks the stretches in which the user-interface thread runs a local event
// loop while the operator's input is held (the lamp test, a synchronous
// sound, a modal box). Input that does not come from the mouse or keyboard
// — remote calls — checks it and waits for the stretch to end instead of
// running nested inside it.
namespace InputHold {

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// True while at least one Scope is alive.
bool active();

} // namespace InputHold
