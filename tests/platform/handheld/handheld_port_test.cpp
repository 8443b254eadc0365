// The handheld's screen and buttons against fakes: a framebuffer and a
// register block in memory, reached through the handheld's system-call table
// as the device's /dev/fb0 and /dev/mem would be.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/game_terms.h"
#include "platform/handheld/framebuffer.h"
#include "platform/handheld/gpio_buttons.h"
#include "platform/handheld/handheld_system.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "support/gp2x_kernel_text.h"
#include "support/world_fixture.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"

namespace {

const int framebufferFd = 5;
const int memoryFd = 6;

// /dev/fb0 as drivers/video/mmsp2fb.c sets it up for the GP2X: 320x240
// (LCD_WIDTH, LCD_HEIGHT), 16 bits a pixel (inf.bpp), red 11/5, green 5/6,
// blue 0/5 (def_rgb_16), a line of xres * 2 bytes (line_length), and
// smem_len = xres * yres * bpp / 8 bytes of memory to map from offset 0.
const uint32_t driverXres = 320, driverYres = 240, driverBpp = 16;
const uint32_t driverLineLength = driverXres * 2;
const uint32_t driverMemoryBytes = driverXres * driverYres * driverBpp / 8;

struct FakeDevices {
    bool onHandheld = true;
    bool devicesOpen = true;
    bool devicesMap = true;
    std::vector<uint8_t> framebuffer = std::vector<uint8_t>(driverMemoryBytes, 0xAA);
    // Every pin high, as the key driver's pull-ups leave an idle pin
    // (MMSP2key_init, GPIOPU_EN): nothing pressed.
    std::vector<uint16_t> registers = std::vector<uint16_t>(gpioButtons::blockBytes / 2, 0xFFFF);
    std::vector<std::string> calls;

    void setPin(uint32_t offset, unsigned bit, bool low) {
        uint16_t& level = registers[offset / 2];
        level = static_cast<uint16_t>(low ? level & ~(1u << bit) : level | 1u << bit);
    }
};
FakeDevices* fake = nullptr;

std::string hex(unsigned long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", value);
    return text;
}

const HandheldSystem fakeSystem = {
    [](const char*) {
        ADD_FAILURE() << "system reached";
        return -1;
    },
    [](const char* path, int flags) {
        const std::string p = path;
        fake->calls.push_back("open " + p + (flags == O_RDONLY ? " ro" : flags == O_RDWR ? " rw" : " other"));
        if (!fake->devicesOpen) return -1;
        return p == "/dev/fb0" ? framebufferFd : p == "/dev/mem" ? memoryFd : -1;
    },
    [](int fd) {
        fake->calls.push_back("close " + std::to_string(fd));
        return 0;
    },
    [](void*, size_t length, int prot, int flags, int fd, off_t offset) -> void* {
        fake->calls.push_back("mmap " + hex(length) +
                              (prot == PROT_READ                  ? " r"
                               : prot == (PROT_READ | PROT_WRITE) ? " rw"
                                                                  : " prot?") +
                              (flags == MAP_SHARED ? " shared" : " flags?") + " fd " + std::to_string(fd) +
                              " at " + hex(static_cast<std::make_unsigned_t<off_t>>(offset)));
        if (!fake->devicesMap) return MAP_FAILED;
        if (fd == framebufferFd) return fake->framebuffer.data();
        if (fd == memoryFd) return fake->registers.data();
        return MAP_FAILED;
    },
    [](const char*) { return 0; },
    [](const char*) { return -1; },
    [](const char*, const char*) { return -1; },
    [](const char* path, int) {
        return fake->onHandheld && std::string(path) == "/usr/gp2x/gp2xmenu" ? 0 : -1;
    },
    [](const char*, char* text, size_t size) -> long {
        return std::snprintf(text, size, "%s", gp2xKernel::cpuinfoFirmware);
    },
};

class HandheldPort : public ::testing::Test {
protected:
    void SetUp() override {
        fake = &devices;
        handheldSystem = fakeSystem;
        resetButtons();
        resetFramebuffer();
    }
    void TearDown() override {
        resetButtons();
        resetFramebuffer();
        handheldSystem = realHandheldSystem;
        fake = nullptr;
    }

    // Every event one sample gives, as "+b" or "-b"; more polls sample again.
    std::vector<std::string> drain() {
        std::vector<std::string> seen;
        SDL_Event e;
        while (pollButtonEvent(&e)) {
            EXPECT_EQ(0, e.jbutton.which);
            if (e.type == SDL_JOYBUTTONDOWN) {
                EXPECT_EQ(SDL_PRESSED, e.jbutton.state);
                seen.push_back("+" + std::to_string(e.jbutton.button));
            } else {
                EXPECT_EQ(SDL_JOYBUTTONUP, e.type);
                EXPECT_EQ(SDL_RELEASED, e.jbutton.state);
                seen.push_back("-" + std::to_string(e.jbutton.button));
            }
        }
        return seen;
    }

    FakeDevices devices;
};

// A 320x240 picture of distinct 16-bit values in rows pitch bytes apart,
// the padding filled with something else.
std::vector<uint8_t> picture(uint32_t pitch) {
    std::vector<uint8_t> pixels(pitch * screenHeight, 0x55);
    for (int32_t y = 0; y < screenHeight; ++y) {
        for (int32_t x = 0; x < screenWidth; ++x) {
            const uint16_t value = static_cast<uint16_t>(y * 331 + x * 7);
            std::memcpy(&pixels[y * pitch + x * 2], &value, 2);
        }
    }
    return pixels;
}

TEST(HandheldFramebuffer, IsTheDriversOwnScreen) {
    EXPECT_EQ(driverLineLength, framebuffer::rowBytes);
    EXPECT_EQ(driverMemoryBytes, framebuffer::bytes);
    EXPECT_EQ(static_cast<uint32_t>(screenWidth), driverXres);
    EXPECT_EQ(static_cast<uint32_t>(screenHeight), driverYres);
}

TEST_F(HandheldPort, EachFlipCopiesThePictureRowByRowIntoTheMappedFramebuffer) {
    for (uint32_t pitch : {framebuffer::rowBytes, framebuffer::rowBytes + 8}) {
        resetFramebuffer();
        devices.calls.clear();
        const std::vector<uint8_t> pixels = picture(pitch);
        showOnFramebuffer(pixels.data(), pitch);
        ASSERT_EQ(devices.framebuffer.data(), framebufferPixels());
        for (int32_t y = 0; y < screenHeight; ++y) {
            ASSERT_EQ(0, std::memcmp(&devices.framebuffer[y * driverLineLength], &pixels[y * pitch],
                                     driverLineLength))
                << "pitch " << pitch << " row " << y;
        }
        // Mapped once; the descriptor is not kept.
        std::vector<uint8_t> next = picture(pitch);
        next[0] ^= 0xFF;
        showOnFramebuffer(next.data(), pitch);
        EXPECT_EQ(next[0], devices.framebuffer[0]);
        EXPECT_EQ(devices.calls, (std::vector<std::string>{"open /dev/fb0 rw",
                                                           "mmap 25800 rw shared fd 5 at 0", "close 5"}));
    }
}

TEST_F(HandheldPort, TheScreenAndTheButtonsDoNothingWhereTheyCannotBeReached) {
    struct Case {
        const char* what;
        bool onHandheld, devicesOpen, devicesMap;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"off the handheld", false, true, true, {}},
        {"no devices", true, false, true, {"open /dev/fb0 rw", "open /dev/mem ro"}},
        {"no mapping",
         true,
         true,
         false,
         {"open /dev/fb0 rw", "mmap 25800 rw shared fd 5 at 0", "close 5", "open /dev/mem ro",
          "mmap 10000 r shared fd 6 at c0000000", "close 6"}},
    };
    const std::vector<uint8_t> pixels = picture(framebuffer::rowBytes);
    for (const Case& c : cases) {
        devices = FakeDevices{};
        SetUp();
        devices.onHandheld = c.onHandheld;
        devices.devicesOpen = c.devicesOpen;
        devices.devicesMap = c.devicesMap;
        devices.setPin(gpioButtons::buttonLevels, 11, true);
        // Tried once each, never again on later flips and polls.
        for (int pass = 0; pass < 3; ++pass) {
            showOnFramebuffer(pixels.data(), framebuffer::rowBytes);
            EXPECT_EQ(drain(), std::vector<std::string>{}) << c.what;
        }
        EXPECT_EQ(nullptr, framebufferPixels()) << c.what;
        EXPECT_EQ(0xAA, devices.framebuffer[0]) << c.what;
        EXPECT_EQ(devices.calls, c.calls) << c.what;
    }
}

TEST_F(HandheldPort, ThePinsAreMappedOnceReadOnlyAndIdlePinsGiveNoEvents) {
    EXPECT_EQ(drain(), std::vector<std::string>{});
    EXPECT_EQ(drain(), std::vector<std::string>{});
    EXPECT_EQ(devices.calls, (std::vector<std::string>{"open /dev/mem ro",
                                                       "mmap 10000 r shared fd 6 at c0000000", "close 6"}));
}

// The pins as the key driver reads them (drivers/char/mmsp2-key.c,
// MMSP2key_read): GPIO M0-M7 into bits 0-7 of its key word, C8-C15 into
// 8-15, D7, D6 and D11 into 16, 17 and 18, each inverted: a pressed key's
// pin reads 0 under its pull-up. A pin is numbered as the kernel numbers it
// (include/asm-arm/arch-mmsp2/hardware.h: group << 4 | bit, GPIO_A0 0, C 0x20,
// D 0x30, M 0xc0) and its level is the group's GPIOPINLVL halfword,
// 0xC0001180 + 2 * group (mmsp20_type.h, read_gpio_bit in proto_gpio.c).
// The driver's key word is numbered as joystick 0's buttons.
struct KernelPin {
    unsigned gpio;
    unsigned keyBit;
    uint32_t level() const { return 0x1180 + 2 * (gpio >> 4); }
    unsigned bit() const { return gpio & 0xf; }
};
std::vector<KernelPin> keyDriverPins() {
    const unsigned gpioC8 = 0x28, gpioM0 = 0xc0, gpioD6 = 0x36, gpioD7 = 0x37, gpioD11 = 0x3b;
    std::vector<KernelPin> pins;
    for (unsigned i = 0; i < 8; ++i) pins.push_back({gpioM0 + i, i});
    for (unsigned i = 0; i < 8; ++i) pins.push_back({gpioC8 + i, 8 + i});
    pins.push_back({gpioD7, 16});
    pins.push_back({gpioD6, 17});
    pins.push_back({gpioD11, 18});
    return pins;
}

TEST_F(HandheldPort, EachPinIsItsButtonPressedWhenLowReleasedWhenHigh) {
    struct Pin {
        uint32_t offset;
        unsigned bit;
        int button;
    };
    std::vector<Pin> pins;
    for (const KernelPin& k : keyDriverPins())
        pins.push_back({k.level(), k.bit(), static_cast<int>(k.keyBit)});
    // The game's names for them.
    const int named[] = {buttonUp,        buttonUpLeft,   buttonLeft,       buttonDownLeft,  buttonDown,
                         buttonDownRight, buttonRight,    buttonUpRight,    buttonStart,     buttonSelect,
                         buttonL,         buttonR,        buttonA,          buttonB,         buttonX,
                         buttonY,         buttonVolumeUp, buttonVolumeDown, buttonStickPress};
    ASSERT_EQ(pins.size(), sizeof named / sizeof named[0]);
    for (size_t i = 0; i < pins.size(); ++i) EXPECT_EQ(named[i], pins[i].button) << "key bit " << i;
    for (const Pin& p : pins) {
        const std::string b = std::to_string(p.button);
        devices.setPin(p.offset, p.bit, true);
        EXPECT_EQ(drain(), std::vector<std::string>{"+" + b}) << hex(p.offset) << " bit " << p.bit;
        EXPECT_EQ(drain(), std::vector<std::string>{}) << "held, no repeat";
        devices.setPin(p.offset, p.bit, false);
        EXPECT_EQ(drain(), std::vector<std::string>{"-" + b}) << hex(p.offset) << " bit " << p.bit;
    }
    // The other pins of those registers, all low, are no buttons.
    devices.registers[0x1198 / 2] = 0x00FF;
    devices.registers[0x1184 / 2] = 0xFF00;
    devices.registers[0x1186 / 2] = 0x08C0;
    EXPECT_EQ(drain(), std::vector<std::string>{});
}

TEST_F(HandheldPort, ChangesFoundTogetherComeInAscendingButtonNumber) {
    devices.setPin(gpioButtons::buttonLevels, 12, true);  // A
    devices.setPin(gpioButtons::stickLevels, 1, true);    // up-left
    devices.setPin(gpioButtons::extraLevels, 11, true);   // the stick's press
    devices.setPin(gpioButtons::buttonLevels, 11, true);  // R
    EXPECT_EQ(drain(), (std::vector<std::string>{"+1", "+11", "+12", "+18"}));
    // Up and up-left held together, as a stick between two pins holds them.
    devices.setPin(gpioButtons::stickLevels, 0, true);
    devices.setPin(gpioButtons::buttonLevels, 11, false);
    devices.setPin(gpioButtons::buttonLevels, 13, true);
    EXPECT_EQ(drain(), (std::vector<std::string>{"+0", "-11", "+13"}));
}

TEST(ButtonChangesQueue, ASampleThatDoesNotFitWaitsSoNoPressLosesItsRelease) {
    const uint32_t all = (1u << buttonCount) - 1;
    ButtonChanges q;
    // A bouncing contact sampled again and again before anything is taken.
    for (int i = 0; i < 10; ++i) q.sample(i % 2 == 0 ? all : 0);
    const uint32_t last = 1u << buttonR;
    q.sample(last);
    std::vector<int> downs(buttonCount), ups(buttonCount);
    uint8_t b;
    bool pressed;
    while (q.take(b, pressed)) ++(pressed ? downs : ups)[b];
    q.sample(last);
    while (q.take(b, pressed)) ++(pressed ? downs : ups)[b];
    for (int i = 0; i < buttonCount; ++i) {
        EXPECT_EQ(i == buttonR ? 1 : 0, downs[i] - ups[i]) << "button " << i;
        EXPECT_GT(downs[i], 0) << "button " << i;
    }
}

class HandheldPortPlay : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        fake = &devices;
        handheldSystem = fakeSystem;
        resetButtons();
        gameIo.pollEvent = pollButtonEvent;
        gameState->mode = modePlaying;
    }
    void TearDown() override {
        gameIo = platformIo();
        resetButtons();
        handheldSystem = realHandheldSystem;
        fake = nullptr;
        WorldFixture::TearDown();
    }
    FakeDevices devices;
};

TEST_F(HandheldPortPlay, APressedPinReachesPlayInputAsItsButton) {
    // R (GPIO C bit 11) is joystick button 11: one Killer shot.
    devices.setPin(gpioButtons::buttonLevels, 11, true);
    playPass();
    EXPECT_EQ(1, playerBullets.count);
    playPass();
    EXPECT_EQ(1, playerBullets.count) << "a held button fires once";
    // Right on the stick (GPIO M bit 6) moves the ship right until released.
    devices.setPin(gpioButtons::stickLevels, 6, true);
    playPass();
    EXPECT_TRUE(player->movingRight);
    EXPECT_FALSE(player->movingLeft || player->movingUp || player->movingDown);
    devices.setPin(gpioButtons::stickLevels, 6, false);
    devices.setPin(gpioButtons::buttonLevels, 11, false);
    playPass();
    EXPECT_FALSE(player->movingRight);
    EXPECT_EQ(1, playerBullets.count);
}

}  // namespace
