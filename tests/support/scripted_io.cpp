#include "support/scripted_io.h"

#include "shell/game_io.h"

namespace {

ScriptedIo* active = nullptr;

unsigned scriptedSeed() { return active->seed; }

Uint32 scriptedTicks() {
    ++active->clockReads;
    const Uint32 t = active->now;
    active->now += active->stepPerRead;
    return t;
}

int scriptedPoll(SDL_Event* event) {
    if (active->events.empty()) return 0;
    *event = active->events.front();
    active->events.pop_front();
    return 1;
}

void scriptedFlip(SDL_Surface*) { ++active->flips; }

}  // namespace

void ScriptedIo::press(int button) { events.push_back(buttonEvent(SDL_JOYBUTTONDOWN, button)); }
void ScriptedIo::release(int button) { events.push_back(buttonEvent(SDL_JOYBUTTONUP, button)); }
void ScriptedIo::quit() { events.push_back(quitEvent()); }

void ScriptedIo::install() {
    active = this;
    gameIo = {scriptedSeed, scriptedTicks, scriptedPoll, scriptedFlip};
}

void ScriptedIo::uninstall() {
    active = nullptr;
    gameIo = platformIo();
}
