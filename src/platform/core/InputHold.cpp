#include "platform/core/InputHold.h"

namespace {

// Only the user-interface thread holds input, so plain counters will do.
int depth = 0;
int operatorDepth = 0;

} // namespace

namespace InputHold {

Scope::Scope(Reason reason) : m_reason(reason) {
    ++depth;
    if (m_reason == Reason::OperatorAnswer)
        ++operatorDepth;
}

Scope::~Scope() {
    --depth;
    if (m_reason == Reason::OperatorAnswer)
        --operatorDepth;
}

bool active() {
    return depth > 0;
}

bool awaitsOperator() {
    return operatorDepth > 0;
}

} // namespace InputHold
