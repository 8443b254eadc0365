// The main loop's tick rule and the passes of its two modes, driven by a
// scripted clock and event queue.
#include <gtest/gtest.h>

#include "platform/game_terms.h"
#include "shell/loop.h"
#include "shell/menu.h"
#include "shell/play_input.h"
#include "shell/real_fonts.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

class LoopTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        io.install();
        resetMenu();
        held = HeldDirections();
    }
    void TearDown() override {
        ScriptedIo::uninstall();
        WorldFixture::TearDown();
    }

    void startPlaying() {
        gameState->mode = modePlaying;
        camera->centreView();
    }

    void clearScreen() { SDL_FillRect(screen, nullptr, 0); }
    int menuPixels() { return pixelsOfColour(screen, menuTextColour); }
    int hudPixels() { return pixelsOfColour(screen, hudTextColour); }

    ScriptedIo io;
};

// The player walks right 2 pixels a tick, so its x counts the ticks.
TEST_F(LoopTest, AtMostOneTickAPassAndNoBurstAfterAStall) {
    startPlaying();
    player->movingRight = true;
    const float startX = player->x;
    nextTick = 18;
    const struct {
        Uint32 clock;
        int ticks;
        uint32_t nextTick;
    } passes[] = {
        {0, 0, 18},
        {17, 0, 18},
        {18, 1, 36},
        {18, 1, 36},
        {40, 2, 54},
        {54, 3, 72},
        // That pass took 50 ms: one tick a pass until the clock is caught up.
        {122, 4, 90},
        {122, 5, 108},
        {122, 6, 126},
        {122, 6, 126},
        {126, 7, 144},
    };
    int pass = 0;
    for (const auto& p : passes) {
        io.now = p.clock;
        runPass();
        ++pass;
        EXPECT_EQ(player->x - startX, 2.0f * p.ticks) << "pass " << pass << " at " << p.clock;
        EXPECT_EQ(nextTick, p.nextTick) << "pass " << pass;
        EXPECT_EQ(io.flips, pass);  // a frame on every pass, tick or not
    }
}

TEST_F(LoopTest, TheSpawnIsDecidedByTheTickTimeNotTheClock) {
    startPlaying();
    const struct {
        uint32_t nextTick;
        Uint32 clock;
        bool spawns;
    } cases[] = {
        {482, 482, true},     // T = 500
        {482, 700, true},     // a late pass: T is still 500
        {499, 499, true},     // T = 517, 17 past the half second
        {500, 500, false},    // T = 518
        {982, 1000, true},    // T = 1000
        {100, 500, false},    // the clock on the half second, T = 118
        {1001, 1000, false},  // no tick at all
    };
    for (const auto& c : cases) {
        enemies.clear();
        nextTick = c.nextTick;
        io.now = c.clock;
        runPass();
        EXPECT_EQ(enemies.count, c.spawns ? 1 : 0) << "nextTick " << c.nextTick << " clock " << c.clock;
        EXPECT_FALSE(spawnPending);
    }
}

TEST_F(LoopTest, StartGameTakesEffectFromTheNextPass) {
    RealFonts fonts;
    player->movingRight = true;
    nextTick = 18;
    io.now = 18;
    io.press(buttonB);
    runPass();
    // A menu tick, then the menu pass that chose: the menu is drawn once more.
    EXPECT_EQ(gameState->mode, modePlaying);
    EXPECT_EQ(menu.arrowRightRect.x, 73);  // swung for T = 36
    EXPECT_EQ(player->x, 308.0f);
    EXPECT_GT(menuPixels(), 0);
    EXPECT_EQ(hudPixels(), 0);

    clearScreen();
    io.now = 36;
    runPass();
    EXPECT_EQ(player->x, 310.0f);  // a play tick
    EXPECT_EQ(menuPixels(), 0);
    EXPECT_GT(hudPixels(), 0);
    EXPECT_EQ(io.flips, 2);
}

TEST_F(LoopTest, StartInPlayLeavesTheRestOfThePassAPlayPass) {
    RealFonts fonts;
    startPlaying();
    nextTick = 482;  // this pass's tick, T = 500, asks for an enemy
    io.now = 482;
    io.press(buttonStart);
    io.press(buttonRight);
    runPass();
    EXPECT_EQ(gameState->mode, modeMenu);
    EXPECT_EQ(camera->viewX, 0.0f);
    EXPECT_EQ(camera->viewY, 0.0f);
    EXPECT_TRUE(player->movingRight);  // the stick after START was still play input
    EXPECT_EQ(enemies.count, 1);       // the pending spawn was still created
    EXPECT_GT(hudPixels(), 0);
    EXPECT_EQ(menuPixels(), 0);
    EXPECT_EQ(io.flips, 1);
}

TEST_F(LoopTest, SdlQuitInPlayEndsTheLoopAfterAWholePass) {
    RealFonts fonts;
    startPlaying();
    Enemy* shooter = new Enemy;
    shooter->x = shooter->pathX = 100.0f;
    shooter->y = shooter->pathY = 100.0f;
    shooter->fireRequested = true;
    PlayerBullet* gone = new PlayerBullet(*player, *target, killerKind);
    gone->x = -50.0f;
    nextTick = 482;
    io.now = 482;
    io.quit();
    runMainLoop();
    EXPECT_TRUE(quit);
    EXPECT_EQ(io.flips, 1);
    EXPECT_EQ(enemies.count, 2);        // the spawn
    EXPECT_EQ(enemyBullets.count, 1);   // enemy fire
    EXPECT_EQ(playerBullets.count, 0);  // collisions: the bullet left the world
    EXPECT_GT(hudPixels(), 0);          // the frame was drawn
}

}  // namespace
