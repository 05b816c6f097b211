#include "platform/InputHold.h"

namespace {

// Only the user-interface thread holds input, so a plain counter will do.
int depth = 0;

} // namespace

namespace InputHold {

Scope::Scope() {
    ++depth;
}

Scope::~Scope() {
    --depth;
}

bool active() {
    return depth > 0;
}

} // namespace InputHold
