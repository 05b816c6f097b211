#include "MixProbe.h"

#include "sound/ui/AudioDevice.h"
#include "sound/ui/HeldWait.h"

#include <cstdlib>

MixProbe::MixProbe() {
    reset();
    AudioDevice::instance().open();
    AudioDevice::instance().setPostMix(&MixProbe::onPostMix, nullptr);
}

MixProbe::~MixProbe() {
    AudioDevice::instance().setPostMix(nullptr, nullptr);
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

void MixProbe::onPostMix(void*, unsigned char* stream, int length) {
    const auto* samples = reinterpret_cast<const short*>(stream);
    const int count = length / int(sizeof(short));
    // Only this stretch's own samples are merged into the totals, each by
    // one atomic step: a reset() that lands while the device mixes must not
    // be undone by a peak or a frame count read before it (the loud sound
    // of an earlier stretch came back that way on a slow machine).
    int peak = 0;
    int firstLoud = -1;
    for (int i = 0; i < count; ++i) {
        const int level = std::abs(int(samples[i]));
        if (level > loudThreshold && firstLoud < 0)
            firstLoud = i / 2;
        peak = level > peak ? level : peak;
    }
    const long long firstFrame = m_framesMixed.fetch_add(count / 2);
    int known = m_peak.load();
    while (peak > known && !m_peak.compare_exchange_weak(known, peak)) {
    }
    long long none = -1;
    if (firstLoud >= 0)
        m_firstLoudFrame.compare_exchange_strong(none, firstFrame + firstLoud);
}
