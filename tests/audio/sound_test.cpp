#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "mixer_log.h"
#include "support/world_fixture.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

using Log = std::vector<std::string>;

// A tenth of a second of silence, 16-bit mono at the mixer's rate.
std::string writeWav() {
    const std::string path = testing::TempDir() + "zqv_sound_test.wav";
    const Uint32 samples = 1102, rate = 11025, dataBytes = samples * 2;
    FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [f](Uint32 v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](Uint16 v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    const std::vector<Sint16> silence(samples, 0);
    std::fwrite(silence.data(), 2, samples, f);
    std::fclose(f);
    return path;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixerLog.clear();
        beforePlayChannel = nullptr;
    }
    void TearDown() override {
        beforePlayChannel = nullptr;
        Mix_CloseAudio();
    }
};

}  // namespace

TEST_F(SoundTest, StartMusicOpensTheAudioThenLoadsPlaysAndSetsTheVolume) {
    // The table's music row, but for its file.
    Asset row = *assetFilling(&gameMusic);
    row.path = "music/no_such_module.xm";
    Mix_Music* music = startMusic(row, 2, -1);
    EXPECT_EQ(music, nullptr);
    // 32784 is AUDIO_S16SYS on this little-endian machine, 0x8010; the
    // desktop mixes at 44,100 Hz in 1,024-frame buffers. A file that fails
    // its check, as a missing one does, never reaches Mix_LoadMUS_RW.
    EXPECT_EQ(mixerLog, (Log{"Mix_OpenAudio(44100, 32784, 2, 1024)", "Mix_PlayMusic(null, -1)",
                             "Mix_VolumeMusic(128)"}));
    freeMusic(music);
}

TEST_F(SoundTest, PlaySetsItsChannelVolumeThenPlaysOnItsChannel) {
    ASSERT_EQ(Mix_OpenAudio(11025, AUDIO_S16SYS, 2, 4096), 0) << Mix_GetError();
    Mix_AllocateChannels(8);
    const std::string wav = writeWav();
    struct Case {
        int channel, volume, loops;
        Log log;
    };
    const Case cases[] = {
        {1, 64, 0, {"Mix_Volume(1, 64)", "Mix_PlayChannelTimed(1, ptr, 0, -1)"}},
        {2, 128, 0, {"Mix_Volume(2, 128)", "Mix_PlayChannelTimed(2, ptr, 0, -1)"}},
        {3, 32, 2, {"Mix_Volume(3, 32)", "Mix_PlayChannelTimed(3, ptr, 2, -1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Sound s(wav.c_str(), c.channel, c.volume, c.loops);
        ASSERT_NE(s.chunk, nullptr) << Mix_GetError();
        EXPECT_EQ(s.channel, c.channel);
        EXPECT_EQ(s.volume, c.volume);
        EXPECT_EQ(s.loops, c.loops);
        mixerLog.clear();
        s.play();
        EXPECT_EQ(mixerLog, c.log);
        EXPECT_EQ(Mix_Volume(c.channel, -1), c.volume);
        EXPECT_EQ(Mix_Playing(c.channel), 1);
        Mix_HaltChannel(c.channel);
    }
    std::remove(wav.c_str());
}

TEST_F(SoundTest, MissingFileLeavesTheSoundSilentAndHarmless) {
    ASSERT_EQ(Mix_OpenAudio(11025, AUDIO_S16SYS, 2, 4096), 0) << Mix_GetError();
    Mix_AllocateChannels(8);
    Sound* s = new Sound("sounds/no_such_effect.wav", 3, 32, 0);
    EXPECT_EQ(s->chunk, nullptr);
    mixerLog.clear();
    s->play();
    s->play();
    EXPECT_EQ(mixerLog, (Log{"Mix_Volume(3, 32)", "Mix_PlayChannelTimed(3, null, 0, -1)", "Mix_Volume(3, 32)",
                             "Mix_PlayChannelTimed(3, null, 0, -1)"}));
    EXPECT_EQ(Mix_Playing(3), 0);
    delete s;
}

namespace {

int bulletsWhenPlayed = -1;

class FireSoundTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // SDL_mixer crashes on a channel call after Mix_CloseAudio, so the
        // audio is open here as it is in play.
        Mix_OpenAudio(11025, AUDIO_S16SYS, 2, 4096);
        Mix_AllocateChannels(8);
        mixerLog.clear();
        bulletsWhenPlayed = -1;
        beforePlayChannel = [] { bulletsWhenPlayed = playerBullets.count; };
        playerFireSound = new Sound("sounds/no_such_effect.wav", 1, 64, 0);
    }
    void TearDown() override {
        beforePlayChannel = nullptr;
        delete playerFireSound;
        playerFireSound = nullptr;
        Mix_CloseAudio();
        WorldFixture::TearDown();
    }
};

}  // namespace

TEST_F(FireSoundTest, TheShotIsHeardBeforeItsBulletExists) {
    for (auto fire : {fireFreezer, fireKiller}) {
        playerBullets.clear();
        mixerLog.clear();
        fire(*player, *target);
        EXPECT_EQ(bulletsWhenPlayed, 0);
        EXPECT_EQ(playerBullets.count, 1);
        EXPECT_EQ(mixerLog, (Log{"Mix_Volume(1, 64)", "Mix_PlayChannelTimed(1, null, 0, -1)"}));
    }
}
