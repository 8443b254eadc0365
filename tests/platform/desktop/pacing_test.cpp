#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/desktop/pacing.h"
#include "platform/platform.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/game_state.h"

namespace {

// A clock that moves only when the pacing sleeps or a test says so.
Uint32 fakeNow = 0;
std::vector<Uint32> sleeps;

Uint32 fakeTicks() { return fakeNow; }
void fakeDelay(Uint32 ms) {
    sleeps.push_back(ms);
    fakeNow += ms;
}

FlipPacer fakePacer() {
    sleeps.clear();
    return {fakeTicks, fakeDelay, 0, false};
}

}  // namespace

static_assert(flipIntervalMs > 0 && flipIntervalMs < tickMs, "every tick needs a pass of its own");

TEST(FlipPacing, SleepsOutTheRestOfTheInterval) {
    const struct {
        Uint32 workMs;  // spent between two flips, flip included
        Uint32 sleepMs;
    } cases[] = {
        {0, flipIntervalMs},
        {1, flipIntervalMs - 1},
        {flipIntervalMs - 1, 1},
        {flipIntervalMs, 0},
        {17, 0},  // a display that waited for its refresh
        {40, 0},  // a stall
    };
    for (const auto& c : cases) {
        fakeNow = 1000;
        FlipPacer pacer = fakePacer();
        paceFlip(pacer);
        EXPECT_TRUE(sleeps.empty()) << "the first frame has nothing to wait for";
        fakeNow += c.workMs;
        paceFlip(pacer);
        const Uint32 slept = sleeps.empty() ? 0 : sleeps[0];
        EXPECT_EQ(c.sleepMs, slept) << "work " << c.workMs;
        EXPECT_LT(slept, tickMs);
    }
}

TEST(FlipPacing, HoldsAcrossTheClocksWrap) {
    fakeNow = 0xFFFFFFFEu;
    FlipPacer pacer = fakePacer();
    paceFlip(pacer);
    fakeNow += 3;  // wraps to 1
    paceFlip(pacer);
    ASSERT_EQ(1u, sleeps.size());
    EXPECT_EQ(flipIntervalMs - 3, sleeps[0]);
}

// The real loop with the desktop's flip, on a clock that moves only by the
// pacing's sleeps and a fixed cost of each pass: a minute of play still
// runs every tick, each on time to within one interval.
class PacedLoop : public WorldFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
        WorldFixture::SetUp();
        saved = flipPacer;
    }
    void TearDown() override {
        flipPacer = saved;
        ScriptedIo::uninstall();
        WorldFixture::TearDown();
        SDL_Quit();
    }
    FlipPacer saved{};
};

TEST_F(PacedLoop, AMinuteOfPlayRunsEveryTickOnTime) {
    for (Uint32 passCostMs : {0u, 1u, 5u, 12u}) {
        ScriptedIo io;
        io.install();
        gameIo.ticks = fakeTicks;
        gameIo.flip = flipScreen;
        flipPacer = fakePacer();
        gameState->mode = modePlaying;
        fakeNow = 5000;
        nextTick = fakeNow + tickMs;
        const Uint32 start = nextTick;
        int ticks = 0;
        Uint32 worstLateMs = 0;
        while (fakeNow < start + 60000) {
            const Uint32 due = nextTick;
            const Uint32 passStart = fakeNow;
            runPass();
            if (nextTick != due) {
                ++ticks;
                worstLateMs = std::max(worstLateMs, passStart - due);
            }
            fakeNow += passCostMs;
        }
        EXPECT_NEAR(60000 / tickMs, ticks, 1) << "pass cost " << passCostMs;
        EXPECT_LT(worstLateMs, tickMs) << "pass cost " << passCostMs;
    }
}
