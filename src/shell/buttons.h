// Joystick 0's button numbers on the handheld; every machine speaks these.
#pragma once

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
