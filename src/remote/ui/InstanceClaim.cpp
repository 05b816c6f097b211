/*
 * Takes the lock and then the bus name on a worker thread, whose results are read after a join.
 */
#include "remote/ui/InstanceClaim.h"

InstanceClaim::InstanceClaim(const QString& settingsPath)
    : m_lock(std::make_unique<SettingsLock>(settingsPath)), m_thread([this] {
          m_outcome.lock = m_lock->acquire();
          if (m_outcome.lock == SettingsLock::Result::HeldElsewhere)
              return;
          m_remote = std::make_unique<RemoteService>();
          m_outcome.bus = m_remote->claim();
      }) {}

InstanceClaim::~InstanceClaim() {
    wait();
}

InstanceClaim::Outcome InstanceClaim::wait() {
    if (m_thread.joinable())
        m_thread.join();
    return m_outcome;
}
