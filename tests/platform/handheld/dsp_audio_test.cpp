// The handheld's sound from the game's loop against a model of the GP2X's
// own OSS driver, drivers/sound/mp2520f-audio.c (its AC97 part,
// mp2520f-ac97.c, answers the format, the channels and the rate), with
// simulated time: what the device is asked, that every byte the mixer makes
// reaches DMA once and in order, how long after its mixing, and how long a
// close waits. docs/handheld-kernel.md names the lines each rule follows.
#include "platform/handheld/dsp_audio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/soundcard.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// The driver's rules, one output stream, stereo 16-bit as the game opens it.
struct Mp2520fModel {
    // Open: 16 fragments of 32 KiB (AUDIO_NBFRAGS_DEFAULT, AUDIO_FRAGSIZE_DEFAULT).
    int fragments = 16;
    int fragmentBytes = 32768;
    int channels = 2;
    int rate = 48000;  // codec_dac_rate until SNDCTL_DSP_SPEED
    bool open = false;
    bool refusesFragments = false;  // SETFRAGMENT as once DMA runs: -EBUSY
    // A fragment is free (its semaphore up) or queued to DMA.
    std::vector<int> filled = std::vector<int>(16, 0);
    std::vector<bool> queued = std::vector<bool>(16, false);
    int current = 0;      // buf_idx: the fragment writes go to
    bool active = false;  // set by the first fragment handed to DMA
    std::deque<int> dma;  // fragments queued, the first one playing
    double dmaSent = 0;   // bytes of the first one sent
    double now = 0;       // seconds
    std::vector<unsigned long> requests;
    int openFlags = 0;
    // What DMA took, in order, and when it started on each fragment.
    std::vector<std::vector<Uint8>> fragmentData = std::vector<std::vector<Uint8>>(16);
    std::vector<double> startedAt = std::vector<double>(16, -1);
    std::vector<Uint8> played;
    std::vector<double> playedFrom;  // DMA's start time for each byte played
    double closeWait = -1;

    double bytesPerSecond() const { return rate * 4.0; }  // the codec is always stereo 16-bit

    void setFragments(int value) {
        fragments = std::max(2, (value >> 16) & 0x7FFF);
        const int shift = std::clamp(value & 0xFFFF, 4, 15);
        fragmentBytes = 1 << shift;
        if (fragments * fragmentBytes > 128 * 1024) fragments = 128 * 1024 / fragmentBytes;
        filled.assign(fragments, 0);
        queued.assign(fragments, false);
        fragmentData.assign(fragments, {});
        startedAt.assign(fragments, -1);
        current = 0;
    }

    void queueToDma(int f) {
        active = true;
        queued[f] = true;
        if (dma.empty()) dmaSent = 0;
        dma.push_back(f);
        startedAt[f] = dma.size() == 1 ? now : -1;
    }

    // audio_write with O_NONBLOCK: into the current fragment while it is
    // free, each full one to DMA; -EAGAIN when nothing could be taken.
    long write(const Uint8* data, size_t count) {
        size_t taken = 0;
        while (taken < count) {
            const int f = current;
            if (queued[f]) break;
            const size_t chunk = std::min(count - taken, static_cast<size_t>(fragmentBytes - filled[f]));
            fragmentData[f].insert(fragmentData[f].end(), data + taken, data + taken + chunk);
            filled[f] += static_cast<int>(chunk);
            taken += chunk;
            if (filled[f] < fragmentBytes) break;
            queueToDma(f);
            filled[f] = 0;
            current = (current + 1) % fragments;
        }
        if (taken == 0) {
            errno = EAGAIN;
            return -1;
        }
        return static_cast<long>(taken);
    }

    // SNDCTL_DSP_GETOSPACE: every free fragment's room, and, while not all
    // are free, what DMA has sent of the one it plays
    // (mmsp2_dma_get_send_size).
    void space(audio_buf_info* info) const {
        int free = 0, bytes = 0;
        for (int f = 0; f < fragments; ++f) {
            if (queued[f]) continue;
            if (filled[f] == 0) ++free;
            bytes += fragmentBytes - filled[f];
        }
        if (free < fragments && !dma.empty()) bytes += static_cast<int>(dmaSent);
        info->fragments = free;
        info->fragstotal = fragments;
        info->fragsize = fragmentBytes;
        info->bytes = bytes;
    }

    // DMA plays on; a finished fragment is free again, the next starts.
    void advance(double seconds) {
        double left = seconds * bytesPerSecond();
        while (!dma.empty() && left > 0) {
            const int f = dma.front();
            const double rest = static_cast<double>(fragmentData[f].size()) - dmaSent;
            if (left < rest) {
                dmaSent += left;
                now += left / bytesPerSecond();
                return;
            }
            left -= rest;
            now += rest / bytesPerSecond();
            played.insert(played.end(), fragmentData[f].begin(), fragmentData[f].end());
            playedFrom.insert(playedFrom.end(), fragmentData[f].size(), startedAt[f]);
            fragmentData[f].clear();
            queued[f] = false;
            dma.pop_front();
            dmaSent = 0;
            if (!dma.empty()) startedAt[dma.front()] = now;
        }
        now += left / bytesPerSecond();
    }

    // audio_release through audio_sync: the partial fragment (whole samples)
    // to DMA, then a wait until the last one sent has played.
    void close() {
        const int f = current;
        filled[f] &= ~3;
        fragmentData[f].resize(static_cast<size_t>(filled[f]));
        if (filled[f] > 0) {
            queueToDma(f);
            filled[f] = 0;
        }
        const double from = now;
        while (!dma.empty()) advance(0.001);
        closeWait = now - from;
        open = false;
    }
};
Mp2520fModel model;

const DspDevice modelDevice = {
    [](const char* path, int flags) {
        if (std::string(path) != "/dev/dsp" || model.open) return -1;  // one writer (wr_ref): -EBUSY
        model.open = true;
        model.openFlags = flags;
        return 7;
    },
    [](int fd, unsigned long request, void* argument) {
        EXPECT_EQ(fd, 7);
        model.requests.push_back(request);
        int* value = static_cast<int*>(argument);
        switch (request) {
            case SNDCTL_DSP_SETFMT: *value = AFMT_S16_LE; return 0;  // the only one, whatever is asked
            case SNDCTL_DSP_CHANNELS:
                if (*value != 1 && *value != 2) return -1;
                model.channels = *value;
                return 0;
            case SNDCTL_DSP_SPEED: model.rate = *value; return 0;  // answered as asked
            case SNDCTL_DSP_SETFRAGMENT: {
                if (model.active || model.refusesFragments) return -1;
                model.setFragments(*value);
                const int shift = __builtin_ctz(static_cast<unsigned>(model.fragmentBytes));
                *value = shift | model.fragments << 16;
                return 0;
            }
            case SNDCTL_DSP_GETOSPACE: model.space(static_cast<audio_buf_info*>(argument)); return 0;
            default: return -1;
        }
    },
    [](int fd, const void* data, size_t count) -> long {
        EXPECT_EQ(fd, 7);
        return model.write(static_cast<const Uint8*>(data), count);
    },
    [](int fd) {
        EXPECT_EQ(fd, 7);
        model.close();
        return 0;
    },
};

// The mixer: numbered bytes, and when each buffer was mixed.
Uint8 nextByte = 0;
int callbacks = 0;
std::vector<double> mixedAt;  // for each byte
void countingMixer(void*, Uint8* stream, int length) {
    ++callbacks;
    for (int i = 0; i < length; ++i) stream[i] = nextByte++;
    mixedAt.insert(mixedAt.end(), static_cast<size_t>(length), model.now);
}

class DspAudio : public ::testing::Test {
protected:
    void SetUp() override {
        model = Mp2520fModel{};
        nextByte = 0;
        callbacks = 0;
        mixedAt.clear();
        dspDevice = modelDevice;
        unsetenv("SDL_AUDIODRIVER");
    }
    void TearDown() override {
        __wrap_SDL_CloseAudio();
        dspDevice = realDspDevice;
    }
    // The game's mixer: 11,025 Hz, 16-bit, stereo, 4,096 frames (16 KiB).
    int open(SDL_AudioSpec* obtained = nullptr, Uint16 samples = 4096) {
        SDL_AudioSpec desired{};
        desired.freq = 11025;
        desired.format = AUDIO_S16LSB;
        desired.channels = 2;
        desired.samples = samples;
        desired.callback = countingMixer;
        return __wrap_SDL_OpenAudio(&desired, obtained);
    }
    // The game's loop: a pass, then the time it took, in turn from a list
    // of uneven passes (a slow pass now and then).
    void play(double seconds) {
        static const double passes[] = {0.018, 0.005, 0.030, 0.018, 0.090, 0.012, 0.018, 0.150, 0.009};
        for (size_t i = 0; model.now < seconds; ++i) {
            const int before = callbacks;
            pumpDspAudio();
            EXPECT_LE(callbacks - before, dspBuffersPerPass);
            model.advance(passes[i % (sizeof passes / sizeof passes[0])]);
        }
    }
    // The longest time from a byte's mixing to DMA starting on it.
    double worstLatency() const {
        double worst = 0;
        for (size_t i = 0; i < model.played.size(); ++i)
            worst = std::max(worst, model.playedFrom[i] - mixedAt[i]);
        return worst;
    }
    double meanLatency() const {
        double sum = 0;
        for (size_t i = 0; i < model.played.size(); ++i) sum += model.playedFrom[i] - mixedAt[i];
        return model.played.empty() ? 0 : sum / static_cast<double>(model.played.size());
    }
};

TEST_F(DspAudio, OpensTheDeviceAsSdlsOssDriverDoesTwoFragmentsOfOneBuffer) {
    SDL_AudioSpec obtained{};
    ASSERT_EQ(open(&obtained), 0);
    EXPECT_EQ(obtained.size, 16384u);
    EXPECT_EQ(obtained.freq, 11025);
    EXPECT_TRUE(model.openFlags & O_NONBLOCK);
    const std::vector<unsigned long> asked = {SNDCTL_DSP_SETFMT, SNDCTL_DSP_CHANNELS, SNDCTL_DSP_SPEED,
                                              SNDCTL_DSP_SETFRAGMENT};
    EXPECT_EQ(model.requests, asked);
    EXPECT_EQ(model.fragments, 2);
    EXPECT_EQ(model.fragmentBytes, 16384);
    EXPECT_EQ(model.rate, 11025);
    EXPECT_EQ(__wrap_SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    EXPECT_EQ(open(), -1) << "opened twice";
}

// The driver's rules decide: DMA starts only on a full fragment, GETOSPACE
// counts what DMA has sent of the one it plays, a non-blocking write takes
// what free fragments hold.
TEST_F(DspAudio, EveryByteReachesDmaOnceInOrderAtMostThreeQuartersOfASecondAfterItsMixing) {
    ASSERT_EQ(open(), 0);
    __wrap_SDL_PauseAudio(0);
    play(30.0);
    ASSERT_GT(model.played.size(), 44100u * 29);
    for (size_t i = 0; i < model.played.size(); ++i) ASSERT_EQ(model.played[i], static_cast<Uint8>(i)) << i;
    // Never mixed more than the device holds and one buffer.
    EXPECT_LE(static_cast<size_t>(callbacks) * 16384, model.played.size() + 2 * 16384 + 16384);
    std::printf("mixing to DMA: %.3f s worst, %.3f s mean\n", worstLatency(), meanLatency());
    EXPECT_LE(worstLatency(), 0.75);
}

TEST_F(DspAudio, ShutdownWaitsAtMostASecondForTheDevice) {
    double worst = 0;
    // Stops all over the fragments' cycle.
    for (int i = 0; i < 40; ++i) {
        const double stop = i * 0.0931;
        SetUp();
        ASSERT_EQ(open(), 0);
        __wrap_SDL_PauseAudio(0);
        play(stop);
        __wrap_SDL_CloseAudio();
        ASSERT_GE(model.closeWait, 0) << stop;
        EXPECT_LE(model.closeWait, 1.0) << "stopped at " << stop << " s";
        worst = std::max(worst, model.closeWait);
        // What was written played to its end, in order.
        for (size_t b = 0; b < model.played.size(); ++b) ASSERT_EQ(model.played[b], static_cast<Uint8>(b));
        __wrap_SDL_CloseAudio();
    }
    std::printf("close waits %.3f s at worst\n", worst);
}

// Without the fragments set (a driver that refuses, or the game as it was),
// the driver's 16 of 32 KiB queue seconds of sound: the bounds above come
// from the two fragments.
TEST_F(DspAudio, TheDriversOwnFragmentsQueueSeconds) {
    model.refusesFragments = true;
    ASSERT_EQ(open(), 0) << "a refusal leaves the driver's own, as SDL does";
    EXPECT_EQ(model.fragments, 16);
    __wrap_SDL_PauseAudio(0);
    play(30.0);
    std::printf("with the driver's fragments: %.3f s worst, %.3f s mean\n", worstLatency(), meanLatency());
    EXPECT_GT(worstLatency(), 5.0);
    __wrap_SDL_CloseAudio();
    std::printf("and close waits %.3f s\n", model.closeWait);
    EXPECT_GT(model.closeWait, 5.0);
}

TEST_F(DspAudio, SilenceWhilePausedAndAFewBuffersAPassAtMost) {
    ASSERT_EQ(open(), 0);
    pumpDspAudio();  // paused: two fragments of silence, the third buffer waits
    EXPECT_EQ(callbacks, 0);
    model.advance(1.0);
    ASSERT_EQ(model.played.size(), 2u * 16384);
    for (Uint8 b : model.played) ASSERT_EQ(b, 0);
    __wrap_SDL_PauseAudio(0);
    model.advance(1.0);
    pumpDspAudio();
    EXPECT_LE(callbacks, dspBuffersPerPass);
    EXPECT_GE(callbacks, 1);
}

TEST_F(DspAudio, WhatTheDeviceRefusesLeavesTheGameSilent) {
    model.open = true;  // another program has it
    EXPECT_EQ(open(), -1);
    model = Mp2520fModel{};
    // SDL's driver refuses a buffer that is no power of two; so does this.
    EXPECT_EQ(open(nullptr, 3000), -1);
    EXPECT_FALSE(model.open) << "closed again";
    EXPECT_EQ(__wrap_SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
    pumpDspAudio();
    EXPECT_TRUE(model.played.empty());
}

TEST_F(DspAudio, TheDummyDriverOpensNoDeviceAndMixesNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(open(), 0);
    EXPECT_TRUE(model.requests.empty());
    __wrap_SDL_PauseAudio(0);
    pumpDspAudio();
    EXPECT_EQ(callbacks, 0);
    __wrap_SDL_CloseAudio();
    EXPECT_FALSE(model.open);
    EXPECT_LT(model.closeWait, 0) << "no device was closed";
}

TEST_F(DspAudio, CloseReleasesTheDeviceAndStopsThePump) {
    ASSERT_EQ(open(), 0);
    __wrap_SDL_CloseAudio();
    EXPECT_FALSE(model.open);
    pumpDspAudio();
    EXPECT_TRUE(model.played.empty());
    EXPECT_EQ(open(), 0) << "opens again after a close";
}

}  // namespace
