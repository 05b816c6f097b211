/*
 * Times sound by hooking the mixer's output: listen stamps the first loud sample on a shared
 * clock, and msAfter clears that stamp, runs the action and waits for a new one.
 */
#include "support/FirstSound.h"

#include "sound/ui/AudioDevice.h"
#include "sound/ui/HeldWait.h"

#include <cstdlib>

namespace {

// A sample louder than this is sound, no longer the silence before it.
constexpr int loudThreshold = 300;

} // namespace

FirstSound::FirstSound() {
    // Started before the hook is set, because listen reads this clock.
    m_wallClock.start();
    AudioDevice::instance().setPostMix(&FirstSound::listen, this);
}

FirstSound::~FirstSound() {
    stop();
}

void FirstSound::stop() {
    if (!m_listening)
        return;
    // Unhooked here so that the mixer holds no pointer to a destroyed object.
    AudioDevice::instance().setPostMix(nullptr, nullptr);
    m_listening = false;
}

double FirstSound::msAfter(const std::function<void()>& action, int timeoutMs) {
    m_firstLoudNs = -1;
    const long long acted = m_wallClock.nsecsElapsed();
    action();
    HeldWait::until([this] { return m_firstLoudNs.load() >= 0; }, timeoutMs);
    const long long loud = m_firstLoudNs.load();
    // Stamps of 5000000 and 12000000 ns give 7.0 ms.
    return loud < 0 ? -1.0 : double(loud - acted) / 1e6;
}

void FirstSound::listen(void* self, unsigned char* stream, int length) {
    auto* sound = static_cast<FirstSound*>(self);
    if (sound->m_firstLoudNs.load() >= 0)
        return;
    const auto* samples = reinterpret_cast<const short*>(stream);
    // Length is in bytes, two to a sample.
    for (int i = 0; i < length / 2; ++i) {
        if (std::abs(int(samples[i])) > loudThreshold) {
            sound->m_firstLoudNs = sound->m_wallClock.nsecsElapsed();
            return;
        }
    }
}
