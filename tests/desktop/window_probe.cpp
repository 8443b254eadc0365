// The game's own start-up and loop, stepped by lines on standard input so a
// test can look at the window in between: "toggle" types Alt+Enter, "f11"
// types F11, anything else just runs a pass. After each line the screen is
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
        runPass();
        runPass();
        describeScreen();
    }
    shutDown();
    return 0;
}
