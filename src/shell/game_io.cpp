#include "shell/game_io.h"

#include <ctime>

#include "platform/platform.h"

namespace {

unsigned wallClockSeed() { return static_cast<unsigned>(std::time(nullptr)); }

}  // namespace

GameIo platformIo() { return {wallClockSeed, platformTicks, pollPlatformEvent, flipScreen}; }

GameIo gameIo = platformIo();
