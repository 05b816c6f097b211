/*
 * Wraps the bytes in a memory stream, has the mixer decode them whole, and copies the samples out
 * only if they fit the limit.
 */
#include "sound/ui/SoundDecode.h"

#include "sound/core/MixerLibrary.h"

namespace SoundDecode {

bool toSamples(const void* bytes, size_t size, size_t maxOutputBytes,
               std::vector<unsigned char>& out) {
    out.clear();
    const MixerLibrary* mix = MixerLibrary::get();
    // SDL takes the size as a signed int.
    if (!mix || size > size_t(SDL_MAX_SINT32))
        return false;
    SDL_RWops* source = mix->SDL_RWFromConstMem(bytes, int(size));
    if (!source)
        return false;
    // The 1 makes the mixer close `source`, also when loading fails.
    Mix_Chunk* chunk = mix->Mix_LoadWAV_RW(source, 1);
    if (!chunk)
        return false;
    const bool fits = chunk->alen <= maxOutputBytes;
    if (fits)
        out.assign(chunk->abuf, chunk->abuf + chunk->alen);
    mix->Mix_FreeChunk(chunk);
    return fits;
}

} // namespace SoundDecode
