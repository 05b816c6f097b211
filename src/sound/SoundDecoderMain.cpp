// fareboard-sound-decoder FREQUENCY FORMAT CHANNELS MAX_INPUT MAX_OUTPUT
//
// Reads a whole WAV or MIDI file (at most MAX_INPUT bytes) from standard
// input, decodes it with the mixer into samples of the given device format
// and writes them to standard output. Exit status 0 when decoded.
//
// The program runs it for every new sound: a decoder that a damaged file
// sends into an endless loop, or that allocates without end, is then only a
// process that the program stops at its time or memory budget.

#include "sound/core/MixerLibrary.h"
#include "sound/ui/SoundDecode.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

bool number(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value > 0;
}

bool readInput(long maxInput, std::vector<unsigned char>& input) {
    input.resize(size_t(maxInput) + 1);
    size_t done = 0;
    while (done < input.size()) {
        const ssize_t got = ::read(STDIN_FILENO, input.data() + done, input.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += size_t(got);
    }
    input.resize(done);
    return done <= size_t(maxInput);
}

bool writeOutput(const std::vector<unsigned char>& out) {
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t put = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += size_t(put);
    }
    return true;
}

// A mixer on a device that plays nowhere, in exactly the caller's format.
bool openMixer(const MixerLibrary* mix, int frequency, Uint16 format, int channels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The board ends this helper with a signal; SDL must not swallow it.
    mix->SDL_SetHint("SDL_NO_SIGNAL_HANDLERS", "1");
    mix->SDL_SetHint("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
    if (mix->SDL_Init(SDL_INIT_AUDIO) != 0 ||
        mix->Mix_OpenAudio(frequency, format, channels, 1024) != 0)
        return false;
    mix->Mix_Init(MIX_INIT_MID);
    int gotFrequency = 0;
    int gotChannels = 0;
    Uint16 gotFormat = 0;
    return mix->Mix_QuerySpec(&gotFrequency, &gotFormat, &gotChannels) != 0 &&
           gotFrequency == frequency && gotFormat == format && gotChannels == channels;
}

} // namespace

int main(int argc, char** argv) {
    long frequency = 0, format = 0, channels = 0, maxInput = 0, maxOutput = 0;
    if (argc != 6 || !number(argv[1], frequency) || !number(argv[2], format) ||
        !number(argv[3], channels) || !number(argv[4], maxInput) || !number(argv[5], maxOutput))
        return 2;
    std::vector<unsigned char> input;
    if (!readInput(maxInput, input))
        return 3;
    const MixerLibrary* mix = MixerLibrary::get();
    if (!mix)
        return SoundDecode::noMixerStatus;
    if (!openMixer(mix, int(frequency), Uint16(format), int(channels)))
        return 4;
    std::vector<unsigned char> samples;
    const bool decoded =
        SoundDecode::toSamples(input.data(), input.size(), size_t(maxOutput), samples);
    const bool written = decoded && writeOutput(samples);
    // The samples are out; nothing of the mixer needs closing in order.
    std::_Exit(written ? 0 : 1);
}
