// The terms the whole game is written in, the handheld's: joystick 0's button
// numbers (every machine speaks these), its screen, and the tick. Every room
// may include this.
#pragma once

#include <cstdint>

enum Button : int {
    buttonUp = 0,
    buttonUpLeft = 1,
    buttonLeft = 2,
    buttonDownLeft = 3,
    buttonDown = 4,
    buttonDownRight = 5,
    buttonRight = 6,
    buttonUpRight = 7,
    buttonStart = 8,
    buttonSelect = 9,
    buttonL = 10,
    buttonR = 11,
    buttonA = 12,
    buttonB = 13,
    buttonX = 14,
    buttonY = 15,
    buttonVolumeUp = 16,
    buttonVolumeDown = 17,
    buttonStickPress = 18,
    buttonCount = 19
};

const int32_t screenWidth = 320;
const int32_t screenHeight = 240;

// The world moves in ticks of this many milliseconds of the game's clock
// (platformTicks).
const uint32_t tickMs = 18;
