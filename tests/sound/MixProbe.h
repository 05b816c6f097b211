#pragma once

#include <atomic>

// Listens to what the mixer really sends to the device (after all
// channels are mixed), so tests see what a person would hear.
class MixProbe {
public:
    MixProbe();
    ~MixProbe();
    MixProbe(const MixProbe&) = delete;
    MixProbe& operator=(const MixProbe&) = delete;

    void reset();
    // The largest absolute sample since reset().
    int peak() const { return m_peak.load(); }
    // Lets the device mix for `ms` (UI events run) and returns the peak of
    // that stretch only.
    int peakOver(int ms);
    // Milliseconds of output mixed since reset() until the first sample
    // above `threshold`, or -1 when none was.
    double firstLoudMs() const;
    static constexpr int loudThreshold = 300;

private:
    static void onPostMix(void* unused, unsigned char* stream, int length);

    // Kept for the program's whole run, not in the probe: the device's
    // thread may still be inside a mix that began before the hook was
    // taken away, and must never write into a probe that is gone (a probe
    // lives on a test's stack). One probe listens at a time.
    static inline std::atomic<int> m_peak{0};
    static inline std::atomic<long long> m_framesMixed{0};
    static inline std::atomic<long long> m_firstLoudFrame{-1};
};
