#include "platform/handheld/gpio_buttons.h"

#include <fcntl.h>
#include <sys/mman.h>

#include "platform/handheld/clock_registers.h"
#include "platform/handheld/handheld_system.h"

namespace {

bool mappingTried = false;
volatile uint8_t* block = nullptr;
ButtonChanges changes;

void mapBlock() {
    mappingTried = true;
    if (!onHandheld()) return;
    const int memDevice = handheldSystem.open("/dev/mem", O_RDONLY);
    if (memDevice < 0) return;
    // As for the clock: the C library hands the wrapped offset on unsigned.
    void* mapped = handheldSystem.mmap(nullptr, gpioButtons::blockBytes, PROT_READ, MAP_SHARED, memDevice,
                                       static_cast<off_t>(gpioButtons::physicalBase));
    // The mapping outlives the descriptor, and the process.
    handheldSystem.close(memDevice);
    if (mapped != MAP_FAILED) block = static_cast<volatile uint8_t*>(mapped);
}

}  // namespace

void ButtonChanges::sample(uint32_t nowHeld) {
    const uint32_t changed = held ^ nowHeld;
    uint32_t n = 0;
    for (uint32_t c = changed; c; c &= c - 1) ++n;
    if (count + n > capacity) return;
    for (unsigned b = 0; b < buttonCount; ++b) {
        if (!(changed >> b & 1u)) continue;
        const uint32_t at = (first + count++) % capacity;
        button[at] = static_cast<uint8_t>(b);
        pressed[at] = nowHeld >> b & 1u;
    }
    held = nowHeld;
}

bool ButtonChanges::take(uint8_t& b, bool& p) {
    if (count == 0) return false;
    b = button[first];
    p = pressed[first];
    first = (first + 1) % capacity;
    --count;
    return true;
}

int pollButtonEvent(SDL_Event* event) {
    if (!mappingTried) mapBlock();
    if (!block) return 0;
    // The same read16 as the clock's block: one volatile 16-bit load each.
    const clockRegisters::MappedRegisters regs{block};
    changes.sample(gpioButtons::heldButtons(regs));
    uint8_t button;
    bool pressed;
    if (!changes.take(button, pressed)) return 0;
    *event = SDL_Event{};
    event->jbutton.type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event->jbutton.which = 0;
    event->jbutton.button = button;
    event->jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    return 1;
}

void resetButtons() {
    mappingTried = false;
    block = nullptr;
    changes = ButtonChanges{};
}
