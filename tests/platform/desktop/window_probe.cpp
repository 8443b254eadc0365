// The game's own start-up and loop, stepped by lines on standard input so a
// test can look at the window in between: "toggle" types Alt+Enter, "f11"
// types F11, "dump PATH" writes the frame last drawn to PATH as a PPM
// picture, anything else just runs a pass. After each line the screen is
// described on standard output; the end of input quits the game.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "shell/loop.h"
#include "shell/startup.h"
#include "support/events.h"

namespace {

SDL_Surface* firstScreen = nullptr;

void describeScreen() {
    const SDL_Surface* s = SDL_GetVideoSurface();
    std::printf("screen %dx%d %d-bit %s %s\n", s->w, s->h, s->format->BitsPerPixel,
                (s->flags & SDL_FULLSCREEN) ? "fullscreen" : "window",
                s == firstScreen ? "same-surface" : "new-surface");
    std::fflush(stdout);
}

// The frame as the game drew it, each RGB565 channel widened to 8 bits.
void dumpScreen(const char* path) {
    SDL_Surface* s = SDL_GetVideoSurface();
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint16* row =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 rgb[3];
            SDL_GetRGB(row[x], s->format, &rgb[0], &rgb[1], &rgb[2]);
            std::fwrite(rgb, 1, 3, f);
        }
    }
    SDL_UnlockSurface(s);
    std::fclose(f);
}

}  // namespace

int main() {
    startUp();
    firstScreen = SDL_GetVideoSurface();
    runPass();
    describeScreen();
    char line[64];
    while (!quit && std::fgets(line, sizeof line, stdin)) {
        if (std::strncmp(line, "toggle", 6) == 0) tapKey(SDLK_RETURN, KMOD_LALT);
        if (std::strncmp(line, "f11", 3) == 0) tapKey(SDLK_F11);
        if (std::strncmp(line, "dump ", 5) == 0) {
            line[std::strcspn(line, "\n")] = '\0';
            dumpScreen(line + 5);
        } else {
            runPass();
            runPass();
        }
        describeScreen();
    }
    shutDown();
    return 0;
}
