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

#include "platform/buttons_screen_tick.h"
#include "platform/handheld/framebuffer.h"
#include "platform/handheld/gpio_buttons.h"
#include "platform/handheld/handheld_system.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "support/world_fixture.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"

namespace {

const int framebufferFd = 5;
const int memoryFd = 6;

struct FakeDevices {
    bool onHandheld = true;
    bool devicesOpen = true;
    bool devicesMap = true;
    std::vector<uint8_t> framebuffer = std::vector<uint8_t>(framebuffer::bytes, 0xAA);
    // Every pin high: nothing pressed.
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
        return std::snprintf(text, size, "Processor\t: ARM920Tid(wb) rev 0 (v4l)\n");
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

TEST_F(HandheldPort, EachFlipCopiesThePictureRowByRowIntoTheMappedFramebuffer) {
    for (uint32_t pitch : {framebuffer::rowBytes, framebuffer::rowBytes + 8}) {
        resetFramebuffer();
        devices.calls.clear();
        const std::vector<uint8_t> pixels = picture(pitch);
        showOnFramebuffer(pixels.data(), pitch);
        ASSERT_EQ(devices.framebuffer.data(), framebufferPixels());
        for (int32_t y = 0; y < screenHeight; ++y) {
            ASSERT_EQ(0, std::memcmp(&devices.framebuffer[y * framebuffer::rowBytes], &pixels[y * pitch],
                                     framebuffer::rowBytes))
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

TEST_F(HandheldPort, EachPinIsItsButtonPressedWhenLowReleasedWhenHigh) {
    struct Pin {
        uint32_t offset;
        unsigned bit;
        int button;
    };
    const Pin pins[] = {
        {0x1198, 0, buttonUp},          {0x1198, 1, buttonUpLeft},   {0x1198, 2, buttonLeft},
        {0x1198, 3, buttonDownLeft},    {0x1198, 4, buttonDown},     {0x1198, 5, buttonDownRight},
        {0x1198, 6, buttonRight},       {0x1198, 7, buttonUpRight},  {0x1184, 8, buttonStart},
        {0x1184, 9, buttonSelect},      {0x1184, 10, buttonL},       {0x1184, 11, buttonR},
        {0x1184, 12, buttonA},          {0x1184, 13, buttonB},       {0x1184, 14, buttonX},
        {0x1184, 15, buttonY},          {0x1186, 7, buttonVolumeUp}, {0x1186, 6, buttonVolumeDown},
        {0x1186, 11, buttonStickPress},
    };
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
