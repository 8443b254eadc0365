// Writes the desktop's first menu frame, which the page must show to the
// pixel: 320x240 RGB565, little-endian, row after row. Run in the run
// directory with SDL's dummy drivers:
//   first_menu_frame FILE
#include <SDL/SDL.h>

#include <cstdio>

#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "world/camera.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_menu_frame FILE\n");
        return 2;
    }
    // A clock that stands still: the first pass runs before any tick, as
    // the game's first pass does.
    gameIo.ticks = [] { return Uint32(1000); };
    gameIo.seed = [] { return 1u; };
    gameIo.flip = [](SDL_Surface*) {};
    startUp();
    runPass();
    SDL_Surface* screen = camera->screen;
    FILE* out = std::fopen(argv[1], "wb");
    bool written = out != nullptr && screen->format->BitsPerPixel == 16;
    if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
    for (int y = 0; written && y < screen->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        written = std::fwrite(row, 2, static_cast<size_t>(screen->w), out) == static_cast<size_t>(screen->w);
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    if (out && std::fclose(out) != 0) written = false;
    shutDown();
    return written ? 0 : 1;
}
