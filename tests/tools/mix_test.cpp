// The game's whole sound, mixed offline through SDL_mixer: the music with
// the effects of a recorded replay at the moments the game played them, on
// the disk driver with no delay, at the desktop's rate and the handheld's.
#include "mixer_capture.h"

#include "assets/asset_table.h"
#include "assets/music.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct Play {
    double seconds;
    int channel;
};

// "clock channel" lines as zqv_replay writes them with ZQV_SOUND_LOG; the
// first play is time 0.
std::vector<Play> readScore(const std::string& path) {
    std::vector<Play> score;
    std::ifstream in(path);
    unsigned ms, first = 0;
    int channel;
    while (in >> ms >> channel) {
        if (score.empty()) first = ms;
        score.push_back({(ms - first) / 1000.0, channel});
    }
    return score;
}

struct Mix {
    SDL_mutex* lock;
    SDL_cond* done;
    const std::vector<Play>* score;
    Mix_Chunk* chunks[8];
    int rate;
    size_t next = 0, frames = 0, wanted = 0, clipped = 0;
};

Mix* active = nullptr;

// After each buffer: count its clipped samples, then start the plays that fall
// within the next one, so each starts at most a buffer late, as in the game.
void mixed(void*, Uint8* stream, int length) {
    Mix& m = *active;
    SDL_mutexP(m.lock);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    int count = length / 2;
    if (m.frames < m.wanted)
        for (int i = 0; i < count; ++i) m.clipped += s[i] >= 32767 || s[i] <= -32767;
    m.frames += size_t(count / 2);
    double until = double(m.frames + size_t(count / 2)) / m.rate;
    for (; m.next < m.score->size() && (*m.score)[m.next].seconds < until; ++m.next) {
        int ch = (*m.score)[m.next].channel;
        if (ch >= 0 && ch < 8 && m.chunks[ch]) Mix_PlayChannel(ch, m.chunks[ch], 0);
    }
    if (m.frames >= m.wanted) SDL_CondSignal(m.done);
    SDL_mutexV(m.lock);
}

// The loudest 50 ms of a loaded effect at a channel volume: RMS, full scale 1.
double loudness(const Mix_Chunk* chunk, int volume, int rate) {
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    size_t n = chunk->alen / 2, window = size_t(rate / 20) * 2, loudest = 0;
    double sum = 0, best = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += double(s[i]) * s[i];
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        best = std::max(best, sum);
        loudest = std::max(loudest, size_t(std::abs(int(s[i]))));
    }
    return std::sqrt(best / double(std::min(n, window))) / 32767.0 * volume / 128.0;
}

class WholeMix : public ::testing::TestWithParam<int> {};

TEST_P(WholeMix, NeverClipsAndTheEnemyShotIsNoLouderThanThePlayers) {
    const char* scores = std::getenv("ZQV_SOUND_SCORES");
    if (!scores) GTEST_SKIP() << "ZQV_SOUND_SCORES names no recorded replays (run through mix_check.sh)";
    const int rate = GetParam();
    // A small buffer puts each effect within a few milliseconds of its moment.
    MixerSession mixer(rate, 512);
    ASSERT_TRUE(mixer.open()) << Mix_GetError();
    Mix_AllocateChannels(8);
    Mix_Chunk* chunks[8] = {};
    // The effects on their channels at their volumes, as the asset table
    // has the game set them.
    for (size_t i = 0; i < assetCount; ++i) {
        const Asset& e = assetTable[i];
        if (e.kind != soundAsset) continue;
        chunks[e.channel] = Mix_LoadWAV(runPath(e.path).c_str());
        ASSERT_NE(chunks[e.channel], nullptr) << e.path << ": " << Mix_GetError();
        Mix_Volume(e.channel, e.volume);
    }
    const Asset& playerShot = *assetFilling(&playerFireSound);
    const Asset& enemyShot = *assetFilling(&enemyFireSound);
    double player = loudness(chunks[playerShot.channel], playerShot.volume, rate);
    double enemy = loudness(chunks[enemyShot.channel], enemyShot.volume, rate);
    EXPECT_GE(player, enemy) << "the enemies' shot drowns the player's own";
    RecordProperty("player_shot_loudness_permille", int(player * 1000));
    RecordProperty("enemy_shot_loudness_permille", int(enemy * 1000));

    Mix_Music* music = Mix_LoadMUS(runPath(assetFilling(&gameMusic)->path).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    std::istringstream list(scores);
    std::string path;
    while (list >> path) {
        std::vector<Play> score = readScore(path);
        ASSERT_FALSE(score.empty()) << path;
        double seconds = std::max(60.0, score.back().seconds + 1);
        Mix m{SDL_CreateMutex(), SDL_CreateCond(), &score, {}, rate};
        std::copy(std::begin(chunks), std::end(chunks), m.chunks);
        m.wanted = size_t(seconds * rate);
        active = &m;
        // The audio thread takes m.lock inside the audio lock: the mixer is
        // never called with m.lock held.
        SDL_LockAudio();
        Mix_PlayMusic(music, -1);
        Mix_VolumeMusic(128);
        Mix_SetPostMix(mixed, nullptr);
        SDL_UnlockAudio();
        SDL_mutexP(m.lock);
        while (m.frames < m.wanted)
            if (SDL_CondWaitTimeout(m.done, m.lock, 300000) == SDL_MUTEX_TIMEDOUT) break;
        SDL_mutexV(m.lock);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        active = nullptr;
        EXPECT_GE(m.frames, m.wanted) << path << ": the mixer stopped";
        EXPECT_EQ(m.next, score.size()) << path;
        EXPECT_EQ(m.clipped, 0u) << path << ": " << m.clipped << " clipped samples in " << seconds << " s";
        std::printf("%s at %d Hz: %zu plays, %zu clipped samples in %.0f s\n", path.c_str(), rate,
                    score.size(), m.clipped, seconds);
        SDL_DestroyCond(m.done);
        SDL_DestroyMutex(m.lock);
    }
    Mix_FreeMusic(music);
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
}

INSTANTIATE_TEST_SUITE_P(Rates, WholeMix, ::testing::Values(44100, 11025),
                         [](const auto& p) { return std::to_string(p.param) + "Hz"; });

}  // namespace
