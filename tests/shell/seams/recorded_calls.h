// Fakes for every library and platform call that start-up, shutdown and the
// menu make. The seam executable links the libraries' fakes in with
// -Wl,--wrap and defines the tuning and drawText itself, so nothing reaches
// SDL, SDL_ttf, SDL_mixer, SDL_image or the handheld: the calls are written
// to one log, in order, and the game's globals get fake handles.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>
#include <vector>

extern std::vector<std::string> calls;

// Failures a test can ask for.
struct Failures {
    bool sdlInit = false;
    bool videoMode = false;
    bool ttfInit = false;
    bool displayFormat = false;
    bool font14 = false;  // TTF_OpenFontRW of that size gives null
    bool font24 = false;
};
extern Failures failures;

// When set, exit() first writes the log to standard error, one call a line,
// so that a death test can see what happened before the process ended.
extern bool logOnExit;

// The seed that recordedSeed gives, as gameIo's seed: it logs which of the
// long-lived objects exist when start-up reads it.
const unsigned recordedSeedValue = 4242;
unsigned recordedSeed();

// The name a fake handle was given ("images/ground.jpg", "font 24", ...).
std::string nameOf(const void* handle);
// The fake video surface that SDL_SetVideoMode and SDL_GetVideoSurface give.
SDL_Surface* fakeScreen();

// The calls logged since the last clear that start with prefix.
std::vector<std::string> callsStartingWith(const std::string& prefix);
// Forgets the log and the handles; fails nothing.
void resetRecorder();

// Fake handles with a name of the test's choosing.
TTF_Font* namedFont(const std::string& name);
SDL_Surface* namedSurface(const std::string& name);
