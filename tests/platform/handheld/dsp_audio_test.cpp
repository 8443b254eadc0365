// The handheld's sound from the game's loop, against a fake /dev/dsp: what
// the device is asked, and that every byte the mixer makes reaches it once,
// in order, as fast as the device takes it and never blocking.
#include "platform/handheld/dsp_audio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/soundcard.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct FakeDsp {
    bool opens = true;
    int keepsRate = 0;  // the rate the device answers; 0: as asked
    int room = -1;      // bytes it takes a pass; -1: it cannot say (a file)
    int openFlags = 0;
    std::vector<unsigned long> requests;
    std::vector<Uint8> played;
    int closes = 0;
};
FakeDsp fake;

const DspDevice fakeDevice = {
    [](const char* path, int flags) {
        fake.openFlags = flags;
        return fake.opens && std::string(path) == "/dev/dsp" ? 7 : -1;
    },
    [](int fd, unsigned long request, void* argument) {
        EXPECT_EQ(fd, 7);
        fake.requests.push_back(request);
        if (request == SNDCTL_DSP_GETOSPACE) {
            if (fake.room < 0) return -1;
            static_cast<audio_buf_info*>(argument)->bytes = fake.room;
            return 0;
        }
        if (request == SNDCTL_DSP_SPEED && fake.keepsRate) *static_cast<int*>(argument) = fake.keepsRate;
        return 0;
    },
    [](int, const void* data, size_t count) -> long {
        size_t taken = count;
        if (fake.room >= 0) {
            taken = std::min(count, static_cast<size_t>(fake.room));
            fake.room -= static_cast<int>(taken);
        }
        const Uint8* bytes = static_cast<const Uint8*>(data);
        fake.played.insert(fake.played.end(), bytes, bytes + taken);
        return static_cast<long>(taken);
    },
    [](int) {
        ++fake.closes;
        return 0;
    },
};

Uint8 nextByte = 0;
int callbacks = 0;
void countingMixer(void*, Uint8* stream, int length) {
    ++callbacks;
    for (int i = 0; i < length; ++i) stream[i] = nextByte++;
}

class DspAudio : public ::testing::Test {
protected:
    void SetUp() override {
        fake = FakeDsp{};
        nextByte = 0;
        callbacks = 0;
        dspDevice = fakeDevice;
        unsetenv("SDL_AUDIODRIVER");
    }
    void TearDown() override {
        __wrap_SDL_CloseAudio();
        dspDevice = realDspDevice;
    }
    // The game's mixer: 11,025 Hz, 16-bit, stereo, 64 frames (256 bytes).
    int open(SDL_AudioSpec* obtained = nullptr) {
        SDL_AudioSpec desired{};
        desired.freq = 11025;
        desired.format = AUDIO_S16LSB;
        desired.channels = 2;
        desired.samples = 64;
        desired.callback = countingMixer;
        return __wrap_SDL_OpenAudio(&desired, obtained);
    }
};

TEST_F(DspAudio, OpensTheDeviceNonBlockingInTheMixersFormat) {
    SDL_AudioSpec obtained{};
    ASSERT_EQ(open(&obtained), 0);
    EXPECT_EQ(obtained.size, 256u);
    EXPECT_EQ(obtained.freq, 11025);
    EXPECT_TRUE(fake.openFlags & O_NONBLOCK);
    const std::vector<unsigned long> asked = {SNDCTL_DSP_SETFMT, SNDCTL_DSP_CHANNELS, SNDCTL_DSP_SPEED};
    EXPECT_EQ(fake.requests, asked);
    EXPECT_EQ(__wrap_SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    EXPECT_EQ(open(), -1) << "opened twice";
}

TEST_F(DspAudio, EveryByteReachesTheDeviceOnceInOrderAsItTakesThem) {
    ASSERT_EQ(open(), 0);
    __wrap_SDL_PauseAudio(0);
    // Uneven room: part of a buffer, then several, then none.
    for (int room : {100, 600, 0, 0, 1000, 56}) {
        fake.room = room;
        pumpDspAudio();
        EXPECT_EQ(fake.room, 0) << "the device had room left";
    }
    ASSERT_EQ(fake.played.size(), 1756u);
    for (size_t i = 0; i < fake.played.size(); ++i) ASSERT_EQ(fake.played[i], static_cast<Uint8>(i)) << i;
    // Never more mixed than one buffer ahead of the device.
    EXPECT_LE(static_cast<size_t>(callbacks) * 256, fake.played.size() + 256);
}

TEST_F(DspAudio, SilenceWhilePausedAndAFewBuffersAPassAtMost) {
    ASSERT_EQ(open(), 0);
    pumpDspAudio();  // paused; the device cannot say its room
    EXPECT_EQ(callbacks, 0);
    ASSERT_EQ(fake.played.size(), 256u * dspBuffersPerPass);
    for (Uint8 b : fake.played) ASSERT_EQ(b, 0);
    __wrap_SDL_PauseAudio(0);
    pumpDspAudio();
    EXPECT_EQ(callbacks, dspBuffersPerPass);
}

TEST_F(DspAudio, WhatTheDeviceRefusesLeavesTheGameSilent) {
    fake.opens = false;
    EXPECT_EQ(open(), -1);
    fake = FakeDsp{};
    fake.keepsRate = 22050;
    EXPECT_EQ(open(), -1);
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(__wrap_SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
    pumpDspAudio();
    EXPECT_TRUE(fake.played.empty());
}

TEST_F(DspAudio, TheDummyDriverOpensNoDeviceAndMixesNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(open(), 0);
    EXPECT_TRUE(fake.requests.empty());
    __wrap_SDL_PauseAudio(0);
    pumpDspAudio();
    EXPECT_EQ(callbacks, 0);
    __wrap_SDL_CloseAudio();
    EXPECT_EQ(fake.closes, 0);
}

TEST_F(DspAudio, CloseReleasesTheDeviceAndStopsThePump) {
    ASSERT_EQ(open(), 0);
    __wrap_SDL_CloseAudio();
    EXPECT_EQ(fake.closes, 1);
    pumpDspAudio();
    EXPECT_TRUE(fake.played.empty());
    EXPECT_EQ(open(), 0) << "opens again after a close";
}

}  // namespace
