#include "platform/common/frames.h"

#include <cstring>
#include <new>

ShownFrame shownFrame;

bool frameChanged(ShownFrame& shown, SDL_Surface* screen) {
    if ((screen->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF) return true;
    const size_t size = static_cast<size_t>(screen->pitch) * static_cast<size_t>(screen->h);
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0) return true;
    const Uint8* pixels = static_cast<const Uint8*>(screen->pixels);
    const bool same =
        !shown.stale && shown.pixels.size() == size && std::memcmp(shown.pixels.data(), pixels, size) == 0;
    bool kept = true;
    // Without memory for the copy every frame counts as changed.
    try {
        if (!same) shown.pixels.assign(pixels, pixels + size);
    } catch (const std::bad_alloc&) {
        kept = false;
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    shown.stale = !kept;
    return !same;
}
