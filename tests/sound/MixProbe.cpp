#include "MixProbe.h"

#include "sound/ui/AudioDevice.h"
#include "sound/ui/HeldWait.h"

#include <SDL_mixer.h>
#include <cstdlib>

MixProbe::MixProbe() {
    AudioDevice::instance().open();
    Mix_SetPostMix(&MixProbe::onPostMix, this);
}

MixProbe::~MixProbe() {
    Mix_SetPostMix(nullptr, nullptr);
}

void MixProbe::reset() {
    m_peak = 0;
    m_framesMixed = 0;
    m_firstLoudFrame = -1;
}

int MixProbe::peakOver(int ms) {
    reset();
    HeldWait::pause(ms);
    return peak();
}

double MixProbe::firstLoudMs() const {
    const long long frame = m_firstLoudFrame.load();
    return frame < 0 ? -1.0 : double(frame) * 1000.0 / AudioDevice::sampleRate;
}

void MixProbe::onPostMix(void* probe, unsigned char* stream, int length) {
    auto* self = static_cast<MixProbe*>(probe);
    const auto* samples = reinterpret_cast<const short*>(stream);
    const int count = length / int(sizeof(short));
    int peak = self->m_peak.load();
    const long long firstFrame = self->m_framesMixed.load();
    for (int i = 0; i < count; ++i) {
        const int level = std::abs(int(samples[i]));
        if (level > loudThreshold && self->m_firstLoudFrame.load() < 0)
            self->m_firstLoudFrame = firstFrame + i / 2;
        peak = level > peak ? level : peak;
    }
    self->m_peak = peak;
    self->m_framesMixed = firstFrame + count / 2;
}
