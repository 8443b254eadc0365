#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include "mixer_capture.h"
#include "xm_reader.h"

namespace {

constexpr double fullScale = 32767.0;

struct Level {
    double peak = 0, rms = 0;
};

Level levelOf(const int16_t* s, size_t count) {
    Level l;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        l.peak = std::max(l.peak, std::abs(double(s[i])) / fullScale);
        sum += double(s[i]) * s[i];
    }
    l.rms = count ? std::sqrt(sum / count) / fullScale : 0;
    return l;
}

int wavRate(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[28] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    return header[24] | header[25] << 8 | header[26] << 16 | header[27] << 24;
}

struct Effect {
    const char* file;
    double minSeconds, maxSeconds;
    double minPeak;  // the enemies' shot plays at twice the player's volume, so it is made quieter
};

void PrintTo(const Effect& e, std::ostream* out) { *out << e.file; }

class SoundEffects : public ::testing::TestWithParam<Effect> {
protected:
    MixerSession mixer;
};

// Short enough to restart many times a second, starting at once, dying away, never clipped.
TEST_P(SoundEffects, AreShortPunchyAndClean) {
    ASSERT_TRUE(mixer.open()) << Mix_GetError();
    const Effect& e = GetParam();
    std::string path = runPath(std::string("sounds/") + e.file);
    int rate = wavRate(path);
    EXPECT_TRUE(rate == 11025 || rate == 22050 || rate == 44100) << rate;

    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    size_t samples = chunk->alen / 2, frames = samples / 2;
    double seconds = double(frames) / mixerRate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);

    Level whole = levelOf(s, samples);
    EXPECT_GT(whole.peak, e.minPeak);
    EXPECT_LT(whole.peak, 0.99);
    size_t tenMs = mixerRate / 100 * 2;
    EXPECT_GT(levelOf(s, tenMs).peak, 0.3 * whole.peak / 0.5) << "slow attack";
    size_t fifth = samples / 5 & ~size_t(1);
    EXPECT_LT(levelOf(s + samples - fifth, fifth).rms, levelOf(s, fifth).rms / 4) << "does not die away";
    EXPECT_EQ(levelOf(s + samples - 2, 2).peak < 0.01, true) << "ends with a click";
    Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundEffects,
                         ::testing::Values(Effect{"player_fire.wav", 0.06, 0.2, 0.5},
                                           Effect{"enemy_fire.wav", 0.06, 0.15, 0.2},
                                           Effect{"explosion.wav", 0.4, 1.2, 0.5}),
                         [](const auto& p) {
                             std::string name = p.param.file;
                             return name.substr(0, name.find('.'));
                         });

double songSeconds() {
    XmFile xm = readXm(runPath("music/music.xm"));
    int rows = 0;
    for (int o : xm.order) rows += xm.patternRows.at(size_t(o));
    return rows * 2.5 / xm.bpm * xm.speed;
}

// Mean squared difference of two stretches of the left channel, relative to their power.
double mismatch(const std::vector<int16_t>& s, size_t a, size_t b, size_t frames) {
    double diff = 0, power = 0;
    for (size_t i = 0; i < frames; ++i) {
        double x = s[2 * (a + i)], y = s[2 * (b + i)];
        diff += (x - y) * (x - y);
        power += x * x + y * y;
    }
    return power > 0 ? 2 * diff / power : 1;
}

class Music : public ::testing::Test {
protected:
    MixerSession mixer;
};

// One pass and the start of the next, rendered as the game plays it: audible all the
// way, never clipped, and back at its opening with no more than one buffer's pause.
TEST_F(Music, PlaysLoudAndCleanAndLoopsBackToItsStart) {
    ASSERT_TRUE(mixer.open()) << Mix_GetError();
    Mix_Music* music = Mix_LoadMUS(runPath("music/music.xm").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    double length = songSeconds();
    ASSERT_GE(length, 60.0);
    size_t songFrames = size_t(length * mixerRate);
    std::vector<int16_t> s = mixer.captureMusic(music, songFrames + 6 * mixerRate);
    Mix_FreeMusic(music);
    ASSERT_EQ(s.size(), 2 * (songFrames + 6 * mixerRate));

    size_t clipped = std::count_if(s.begin(), s.end(), [](int16_t v) { return v >= 32767 || v <= -32767; });
    EXPECT_EQ(clipped, 0u);
    Level whole = levelOf(s.data(), s.size());
    // Loud enough to carry, with room left for the effects on top of it.
    EXPECT_GT(whole.peak, 0.25);
    EXPECT_LT(whole.peak, 0.5);
    EXPECT_GT(whole.rms, 0.04);
    // No stretch of a quarter of a second falls silent, the loop point included.
    size_t window = mixerRate / 4;
    double quietest = 1;
    for (size_t f = 0; f + window <= s.size() / 2; f += window / 2)
        quietest = std::min(quietest, levelOf(s.data() + 2 * f, 2 * window).rms);
    EXPECT_GT(quietest, 0.004);

    // The second pass starts where the opening repeats most exactly.
    size_t probe = 2 * mixerRate, best = 0;
    double bestMismatch = 1e9;
    for (size_t f = songFrames - mixerRate / 10; f < songFrames + mixerRate / 2; ++f) {
        double m = mismatch(s, 0, f, probe / 8);
        if (m < bestMismatch) bestMismatch = m, best = f;
    }
    EXPECT_LT(mismatch(s, 0, best, probe), 0.01);
    double pause = double(best) / mixerRate - length;
    EXPECT_GE(pause, -0.01);
    EXPECT_LE(pause, 4096.0 / mixerRate + 0.01);
    RecordProperty("loop_pause_ms", int(pause * 1000));
    RecordProperty("peak_permille", int(whole.peak * 1000));
}

}  // namespace
