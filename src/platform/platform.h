// What differs between machines: the handheld, a desktop and a page. Each
// machine's folder implements this header, common/ what several share; CMake
// picks the folder (ZQV_PLATFORM).
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// The game's clock in milliseconds. A desktop stops it while its window is
// away (without the focus, or minimised), a page while it is hidden; the
// handheld's is SDL_GetTicks.
Uint32 platformTicks();

// One event in the handheld's terms: joystick 0's button numbers and SDL_QUIT.
// A desktop turns its keys and pads into those button events here.
int pollPlatformEvent(SDL_Event* event);

// Shows the frame. The handheld copies it into its framebuffer; a desktop
// paces itself here so that the loop does not spin.
void flipScreen(SDL_Surface* screen);

// The mixer's rate and buffer, a machine's choice: the handheld mixes little
// at a low rate to spare its CPU; a desktop has the CPU to play a sound on
// the beat of the key that made it.
struct MixerSettings {
    int rate;          // sample frames a second
    int bufferFrames;  // frames a buffer: how late a sound can start
};

MixerSettings mixerSettings();

// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the game to stop: the
// main loop ends at its next pass and the whole shutdown runs, on the
// handheld the clock lowered and the launcher started. SIGPIPE is ignored.
// Call before SDL_Init, which leaves a handler it finds in place alone.
void catchStopSignals();

bool stopRequested();

// The handheld's speed tuning and its launcher. On a desktop and a page every
// one of these does nothing: no device is opened and no command is run.
void loadMmuHack();
void unloadMmuHack();
void setCpuClock(uint32_t mhz);

// Hands the process to the handheld's launcher. Returns only if that failed,
// and always elsewhere, where there is no launcher.
void startLauncher();

// The game's loop as the shell gives it to the machine's driver.
struct LoopCalls {
    bool (*pass)();    // one pass; false once the game is to end
    bool (*behind)();  // a tick is due already
    void (*end)();     // the shutdown, after the last pass
};

// Runs the passes until one says to end, then the shutdown. The handheld and
// a desktop run them back to back and return; a page runs the first at once,
// then a few on each animation frame, handing the browser back its thread in
// between, and never returns.
void runLoop(const LoopCalls& calls);
