// The handheld's buttons as its GPIO pins show them, read through the MMSP2's
// register block (physical 0xC0000000, mapped from /dev/mem), and turned into
// joystick 0's button events. The reading is written once against any block
// offering read16 at byte offsets, as the clock change is: the mapped
// hardware in production, a simulated block in the tests.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "platform/game_terms.h"

namespace gpioButtons {

// Pin levels, 16 bits each; a pressed button's pin reads low.
const uint32_t stickLevels = 0x1198;   // GPIO M: bits 0-7 the stick, buttons 0-7
const uint32_t buttonLevels = 0x1184;  // GPIO C: bits 8-15 START to Y, buttons 8-15
const uint32_t extraLevels = 0x1186;   // GPIO D: the volume and the stick's press
const unsigned volumeDownBit = 6;
const unsigned volumeUpBit = 7;
const unsigned stickPressBit = 11;

const uint32_t blockBytes = 0x10000;
const uint32_t physicalBase = 0xC0000000;

// Bit b set: button b is held. Each diagonal has its own pin and is a button
// of its own; a stick between two pins may hold both.
template <typename Registers>
uint32_t heldButtons(const Registers& regs) {
    const uint32_t stick = ~regs.read16(stickLevels) & 0x00FFu;
    const uint32_t buttons = ~regs.read16(buttonLevels) & 0xFF00u;
    const uint32_t extra = ~regs.read16(extraLevels) & 0xFFFFu;
    uint32_t held = stick | buttons;
    if (extra >> volumeUpBit & 1u) held |= 1u << buttonVolumeUp;
    if (extra >> volumeDownBit & 1u) held |= 1u << buttonVolumeDown;
    if (extra >> stickPressBit & 1u) held |= 1u << buttonStickPress;
    return held;
}

}  // namespace gpioButtons

// The changes between samples, one event each, oldest first; within one
// sample in ascending button number.
struct ButtonChanges {
    static const uint32_t capacity = 4 * buttonCount;
    uint32_t held = 0;  // as of the last sample taken
    uint8_t button[capacity] = {};
    bool pressed[capacity] = {};
    uint32_t first = 0;
    uint32_t count = 0;

    // A sample that would not fit is not taken: the next one finds the same
    // changes, so a press is never reported without its release.
    void sample(uint32_t nowHeld);
    bool take(uint8_t& button, bool& pressed);
};

// Samples the pins and hands out the next change as a joystick 0 event: 1,
// or 0 when there is none. The block is mapped at the first call, read only;
// off the handheld, or when it cannot be mapped, there are never any.
int pollButtonEvent(SDL_Event* event);

// Forgets the mapping and the changes, so that a test starts afresh.
void resetButtons();
