// A replay: the seed, the clock and the input of a whole run, read from a
// small text file. The format is described in README.md beside this file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ReplayAction {
    enum Kind { press, release, quit, stall, step } kind;
    int value;  // the button, or milliseconds for stall and step
};

// A value the rules fix, checked at the pass in which tick `tick` ran, or
// after the last pass.
const uint32_t expectAtEnd = 0xFFFFFFFFu;

struct Expectation {
    uint32_t tick;
    std::string field;
    std::vector<double> values;
    int line;
};

struct ReplayScript {
    unsigned seed = 1;
    uint32_t clockStart = 0;  // what the clock reads at start-up
    uint32_t step = 18;       // milliseconds between two passes' clock reads
    uint32_t statsEvery = 0;  // ticks between statistics; 0: only at the end
    uint32_t endTick = 0;     // SDL_QUIT in the pass of this tick, unless the game quit before
    // By pass, from 1; actions of one pass keep the file's order.
    std::multimap<uint64_t, ReplayAction> actions;
    std::vector<Expectation> expectations;
};

// Returns false with a message naming the line if the file is not a replay.
bool readReplay(const std::string& path, ReplayScript& script, std::string& error);

// Button names as replays write them ("up", "upleft", "start", "l", ...);
// -1 for an unknown name.
int buttonNamed(const std::string& name);
