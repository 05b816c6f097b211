#pragma once

#include <functional>

// Waits on the user-interface thread while the operator's input is held:
// a local event loop that excludes user input, so windows keep painting and
// timers keep running, but no click or key reaches a handler meanwhile.
namespace HeldWait {

// Returns after `ms` milliseconds (at once when `ms` <= 0).
void pause(int ms);

// Returns once `done()` is true (checked at once and then every few
// milliseconds), or after `timeoutMs` milliseconds at the latest.
void until(const std::function<bool()>& done, int timeoutMs);

} // namespace HeldWait
