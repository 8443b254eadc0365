// The clock change against a simulated register block that logs every access
// with its width, so order, widths and values are all checked at once.
#include "platform/handheld/clock_registers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace {

using clockRegisters::changeCpuClock;

// The handheld's register offsets, written out here rather than taken from
// the code under test.
const uint32_t maskAt = 0x0808;
const uint32_t statusAt = 0x0902;
const uint32_t pllAt = 0x0910;

std::string access(const char* kind, uint32_t offset, uint32_t value) {
    char text[40];
    std::snprintf(text, sizeof text, "%s %04x %08x", kind, static_cast<unsigned>(offset),
                  static_cast<unsigned>(value));
    return text;
}

struct SimulatedRegisters {
    uint32_t mask = 0x0012A5C3;
    std::deque<uint16_t> statusReads;  // answered in turn, then 0
    std::vector<std::string> log;

    uint16_t read16(uint32_t offset) {
        uint16_t value = 0;
        if (offset == statusAt && !statusReads.empty()) {
            value = statusReads.front();
            statusReads.pop_front();
        }
        log.push_back(access("r16", offset, value));
        return value;
    }
    void write16(uint32_t offset, uint16_t value) { log.push_back(access("w16", offset, value)); }
    uint32_t read32(uint32_t offset) {
        const uint32_t value = offset == maskAt ? mask : 0;
        log.push_back(access("r32", offset, value));
        return value;
    }
    void write32(uint32_t offset, uint32_t value) {
        if (offset == maskAt) mask = value;
        log.push_back(access("w32", offset, value));
    }
};

struct ClockCase {
    uint32_t mhz;
    uint16_t pllWord;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.mhz << " MHz"; }

class ClockChange : public ::testing::TestWithParam<ClockCase> {};

// 250 and 200 are what the game asks for; the others show that only the low
// eight bits of q - 8 reach M and that q is computed in 32 bits (2000 MHz
// overflows the product; 64-bit arithmetic would give 0x2504).
INSTANTIATE_TEST_SUITE_P(Frequencies, ClockChange,
                         ::testing::Values(ClockCase{250, 0x5D04}, ClockCase{200, 0x4904},
                                           ClockCase{0, 0xF804}, ClockCase{647, 0xFF04},
                                           ClockCase{649, 0x0004}, ClockCase{2000, 0xDF04}),
                         [](const ::testing::TestParamInfo<ClockCase>& p) {
                             return std::to_string(p.param.mhz) + "MHz";
                         });

TEST_P(ClockChange, MasksWritesThePllWordOnceWaitsOneReadAndRestores) {
    SimulatedRegisters regs;
    changeCpuClock(regs, GetParam().mhz);
    const std::vector<std::string> expected = {
        access("r32", maskAt, 0x0012A5C3),        access("w32", maskAt, 0xFF8FFFE7),
        access("w16", pllAt, GetParam().pllWord), access("r16", statusAt, 0x0000),
        access("w32", maskAt, 0x0012A5C3),
    };
    EXPECT_EQ(regs.log, expected);
}

TEST(ClockChangeWait, ReadsStatusUntilBitZeroClearsThenRestoresTheMask) {
    SimulatedRegisters regs;
    regs.mask = 0xFFFFFFFF;
    // Other bits set do not count; only bit 0 ends the wait.
    regs.statusReads = {0x0001, 0x8001, 0xFFFF, 0xFFFE, 0x0001};
    changeCpuClock(regs, 250);
    const std::vector<std::string> expected = {
        access("r32", maskAt, 0xFFFFFFFF), access("w32", maskAt, 0xFF8FFFE7), access("w16", pllAt, 0x5D04),
        access("r16", statusAt, 0x0001),   access("r16", statusAt, 0x8001),   access("r16", statusAt, 0xFFFF),
        access("r16", statusAt, 0xFFFE),   access("w32", maskAt, 0xFFFFFFFF),
    };
    EXPECT_EQ(regs.log, expected);
}

}  // namespace
