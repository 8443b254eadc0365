#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/away_picture.h"
#include "platform/desktop/away_clock.h"
#include "platform/desktop/pacing.h"
#include "platform/platform.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/target.h"

namespace {

Uint32 fakeNow = 0;
Uint32 fakeTicks() { return fakeNow; }
void noSleep(Uint32) {}

SDL_ActiveEvent active(Uint8 state, bool gain) {
    SDL_ActiveEvent e{};
    e.type = SDL_ACTIVEEVENT;
    e.state = state;
    e.gain = gain ? 1 : 0;
    return e;
}

const Uint8 focus = SDL_APPINPUTFOCUS;
const Uint8 shown = SDL_APPACTIVE;

}  // namespace

TEST(AwayClock, StopsWhileAwayAndGoesOnFromThere) {
    struct Step {
        Uint32 at;
        Uint8 state;
        bool gain;
    };
    const struct Case {
        const char* what;
        std::vector<Step> steps;
        bool away;
        Uint32 gameAt9000;
    } cases[] = {
        {"focus lost after the window had it", {{1000, focus, true}, {2000, focus, false}}, true, 2000},
        {"and back", {{1000, focus, true}, {2000, focus, false}, {7000, focus, true}}, false, 4000},
        // A bare X server gives no focus: losing what it never had is no reason.
        {"focus lost, never had", {{2000, focus, false}}, false, 9000},
        {"pointer focus in passing", {{2000, SDL_APPMOUSEFOCUS, false}}, false, 9000},
        {"minimised, never focused", {{2000, shown, false}, {3000, shown, true}}, false, 8000},
        {"minimised, then restored but not focused",
         {{1000, focus, true}, {2000, focus | shown, false}, {3000, shown, true}},
         true,
         2000},
        {"away twice",
         {{0, focus, true},
          {1000, focus, false},
          {2000, focus, true},
          {5000, focus, false},
          {8000, focus, true}},
         false,
         5000},
        {"two losses count once",
         {{0, focus, true}, {1000, focus, false}, {3000, shown, false}, {4000, focus | shown, true}},
         false,
         6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AwayClock clock = {fakeTicks};
        noteAppState(clock, SDL_APPMOUSEFOCUS | SDL_APPACTIVE);  // says nothing of the focus
        for (const Step& s : c.steps) {
            fakeNow = s.at;
            noteActiveEvent(clock, active(s.state, s.gain));
        }
        fakeNow = 9000;
        EXPECT_EQ(c.away, isAway(clock));
        EXPECT_EQ(c.gameAt9000, gameTicks(clock));
    }
}

// Classic SDL never reports a gain for the focus its state starts with.
TEST(AwayClock, TheLibrarysStateCountsAsHavingHadTheFocus) {
    AwayClock clock = {fakeTicks};
    noteAppState(clock, SDL_APPINPUTFOCUS | SDL_APPACTIVE);
    fakeNow = 1000;
    noteActiveEvent(clock, active(focus, false));
    fakeNow = 3000;
    EXPECT_TRUE(isAway(clock));
    EXPECT_EQ(1000u, gameTicks(clock));
}

TEST(AwayPicture, HalvesEveryChannelAndWritesTheWord) {
    SDL_Surface* screen = solidSurface(320, 240, 0xFFFFFF);
    drawAwayPicture(screen);
    EXPECT_EQ(0x7BEF, pixelAt(screen, 0, 0));
    EXPECT_EQ(0x7BEF, pixelAt(screen, 319, 239));
    int white = 0;
    for (int x = 0; x < 320; ++x) white += pixelAt(screen, x, 120) == 0xFFFF;
    EXPECT_GT(white, 20) << "the word across the middle";
    // The lowest bit of each channel must not spill into the next one.
    SDL_FillRect(screen, nullptr, 0x0821);
    drawAwayPicture(screen);
    EXPECT_EQ(0, pixelAt(screen, 0, 0));
    SDL_FreeSurface(screen);
}

class AwayLoop : public WorldFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
        ASSERT_NE(nullptr, SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE));
        WorldFixture::SetUp();
        savedPacer = flipPacer;
        savedClock = awayClock;
        flipPacer = {fakeTicks, noSleep, 0, false};
        awayClock = {fakeTicks};
        io.install();
        gameIo.ticks = platformTicks;
        gameIo.pollEvent = pollPlatformEvent;
        gameIo.flip = flipScreen;
        ground = solidSurface(640, 480, 0xFFFFFF);
        camera->ground = ground;
        gameState->mode = modePlaying;
    }
    void TearDown() override {
        flipPacer = savedPacer;
        awayClock = savedClock;
        ScriptedIo::uninstall();
        WorldFixture::TearDown();
        // The game's start-up, which a later test may run, makes its own.
        delete gameState;
        delete target;
        delete player;
        gameState = nullptr;
        target = nullptr;
        player = nullptr;
        SDL_Quit();
    }

    void push(Uint8 state, bool gain) {
        SDL_Event e{};
        e.active = active(state, gain);
        ASSERT_EQ(0, SDL_PushEvent(&e));
    }

    // Passes every 6 ms for the given time; the most ticks any one ran.
    int run(Uint32 ms, int* ticks) {
        int most = 0;
        for (const Uint32 end = fakeNow + ms; fakeNow < end; fakeNow += 6) {
            const Uint32 before = nextTick;
            runPass();
            const int ran = static_cast<int>((nextTick - before) / tickMs);
            *ticks += ran;
            if (ran > most) most = ran;
        }
        return most;
    }

    ScriptedIo io;
    FlipPacer savedPacer{};
    AwayClock savedClock{fakeTicks};
};

// The whole desktop path: the window's events through the platform, the
// game's clock through the loop, the picture through the flip.
TEST_F(AwayLoop, NoTickWhileAwayAndNoBurstOnReturn) {
    fakeNow = 10000;
    nextTick = fakeNow + tickMs;
    int ticks = 0;
    push(focus, true);
    run(1800, &ticks);
    EXPECT_NEAR(100, ticks, 1);
    EXPECT_EQ(0xFFFF, pixelAt(screen, 0, 239));

    push(focus, false);
    run(6, &ticks);  // the pass that hears it
    ticks = 0;
    run(5000, &ticks);
    EXPECT_EQ(0, ticks) << "ticks while away";
    EXPECT_EQ(0x7BEF, pixelAt(screen, 0, 239)) << "the picture darkened";

    push(focus, true);
    ticks = 0;
    EXPECT_EQ(1, run(1800, &ticks)) << "one tick a pass at most";
    EXPECT_NEAR(100, ticks, 1) << "the clock goes on at its pace";
    EXPECT_LT(gameIo.ticks(), nextTick + tickMs) << "no more than one tick due: nothing to catch up";
    EXPECT_EQ(0xFFFF, pixelAt(screen, 0, 239));
}
