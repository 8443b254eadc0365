// The handheld's clock change, written once against any register block that
// offers read16/write16/read32/write32 at byte offsets: the mapped hardware
// in production, a simulated block in the tests.
#pragma once

#include <cstdint>

namespace clockRegisters {

const uint32_t interruptMask = 0x0808;  // 32 bits
const uint32_t changeStatus = 0x0902;   // 16 bits, bit 0 set while changing
const uint32_t pllSetting = 0x0910;     // 16 bits: M 15-8, P 7-2, S 1-0

// Every interrupt masked but those in bits 3, 4 and 20-22 while the PLL moves.
const uint32_t maskDuringChange = 0xFF8FFFE7;

const uint32_t blockBytes = 0x10000;
const uint32_t physicalBase = 0xC0000000;

// M = q - 8 (low eight bits), P = 1, S = 0. All in 32-bit unsigned
// arithmetic, as the handheld computes it: large mhz wrap, they don't widen.
inline uint16_t pllWordFor(uint32_t mhz) {
    const uint32_t q = mhz * 3000000u / 7372800u;
    return static_cast<uint16_t>(((q - 8u) & 0xFFu) << 8 | 4u);
}

template <typename Registers>
void changeCpuClock(Registers& regs, uint32_t mhz) {
    const uint16_t pll = pllWordFor(mhz);
    const uint32_t oldMask = regs.read32(interruptMask);
    regs.write32(interruptMask, maskDuringChange);
    regs.write16(pllSetting, pll);
    while (regs.read16(changeStatus) & 1u) {
    }
    regs.write32(interruptMask, oldMask);
}

// The mapped block itself: each call is one volatile access of its width.
struct MappedRegisters {
    volatile uint8_t* base;

    uint16_t read16(uint32_t offset) const { return *reg16(offset); }
    void write16(uint32_t offset, uint16_t value) const { *reg16(offset) = value; }
    uint32_t read32(uint32_t offset) const { return *reg32(offset); }
    void write32(uint32_t offset, uint32_t value) const { *reg32(offset) = value; }

private:
    volatile uint16_t* reg16(uint32_t offset) const {
        return reinterpret_cast<volatile uint16_t*>(base + offset);
    }
    volatile uint32_t* reg32(uint32_t offset) const {
        return reinterpret_cast<volatile uint32_t*>(base + offset);
    }
};

}  // namespace clockRegisters
