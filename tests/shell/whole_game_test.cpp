// A whole game through the real start-up, loop and shutdown on the dummy
// drivers, with a scripted clock and seed: from the first enemy to "GAME
// OVER", back to the menu and into a new game.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <vector>

#include "platform/game_terms.h"
#include "shell/loop.h"
#include "shell/play_input.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "support/recorded_sounds.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"

// Read by LeakSanitizer in the sanitizer build, ignored elsewhere. SDL_mixer
// 1.2.12's Mix_OpenAudio allocates its channel table afresh and loses the one
// that start-up's Mix_AllocateChannels(8) made just before it: 576 bytes once
// a run, inside the library (as tests/lsan.supp says for the game
// itself). Weak, so that another test's hook may take its place.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:Mix_AllocateChannels\n";
}

namespace {

// Colours no asset is likely to use, so the player can be found on screen
// whatever the generated images look like.
const Uint32 playerRgb = 0x10F0C8;
const Uint32 playerHitRgb = 0xC810F0;

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Camera exists from static initialisation; an earlier game in
        // this process may have shut it down.
        if (!camera) camera = new Camera;
        spawnPending = false;
        held = HeldDirections();
        io.seed = 2026;
        io.now = 1000;
        io.stepPerRead = 18;  // the loop reads the clock once a pass: one tick each
        io.install();
        mixerCalls.clear();
        startUp();
        ASSERT_NE(largeFont, nullptr) << "run from the run directory, with font/";

        // A plain ground clears every frame; strips of one colour show the
        // player wherever it stands.
        ground = solidSurface(640, 480, 0x303030);
        playerStrip = solidSurface(432, 24, playerRgb);
        playerHitStrip = solidSurface(432, 24, playerHitRgb);
        camera->ground = ground;
        player->image = playerStrip;
        player->hitImage = playerHitStrip;
    }

    void TearDown() override {
        player->image = player->hitImage = nullptr;
        camera->ground = nullptr;
        shutDown();
        ScriptedIo::uninstall();
        SDL_FreeSurface(ground);
        SDL_FreeSurface(playerStrip);
        SDL_FreeSurface(playerHitStrip);
    }

    // One pass of the loop; what it played is left in passSounds.
    void pass() {
        const size_t before = mixerCalls.size();
        runPass();
        passSounds.clear();
        for (size_t i = before; i < mixerCalls.size(); ++i) {
            if (mixerCalls[i].kind == MixerCall::play) passSounds.push_back(mixerCalls[i].channel);
        }
        EXPECT_FALSE(spawnPending) << "a spawn is always consumed in its pass";
    }

    int passPlays(int channel) const {
        int n = 0;
        for (int c : passSounds) n += c == channel;
        return n;
    }

    void tap(int button) {
        io.press(button);
        io.release(button);
    }

    // Whether the player's colour is at the centre of where it stands.
    bool playerDrawn() const {
        const ScreenPoint at = camera->toScreen(player->x + 12.0f, player->y + 12.0f);
        SDL_Surface* s = camera->screen;
        const Uint16 pixel = pixelAt(s, at.x, at.y);
        return pixel == mapped(playerRgb) || pixel == mapped(playerHitRgb);
    }

    // Whether every pixel of "GAME OVER" in the large font shows at (95, 100)
    // in the HUD colour.
    bool gameOverShown() const {
        return textShownAt(camera->screen, largeFont, "GAME OVER", 95, 100, hudTextColour);
    }

    Uint16 mapped(Uint32 rgb) const {
        return static_cast<Uint16>(
            SDL_MapRGB(camera->screen->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }

    ScriptedIo io;
    std::vector<int> passSounds;
    SDL_Surface* ground = nullptr;
    SDL_Surface* playerStrip = nullptr;
    SDL_Surface* playerHitStrip = nullptr;
};

TEST_F(WholeGameTest, FromTheFirstEnemyToGameOverAndANewGame) {
    // The menu, then "Start Game".
    pass();
    ASSERT_EQ(gameState->mode, modeMenu);
    tap(buttonB);
    pass();
    ASSERT_EQ(gameState->mode, modePlaying);
    EXPECT_TRUE(mixerCalls.empty()) << "starting a game plays no effect";

    // The first enemy, on the first tick whose time falls in a 500 ms window.
    int safety = 0;
    while (enemies.count == 0) {
        ASSERT_LT(++safety, 40) << "an enemy every 27 or 28 ticks";
        pass();
    }
    EXPECT_LT(nextTick % 500, 18u);
    EXPECT_EQ(enemies.count, 1);
    EXPECT_TRUE(playerDrawn());
    EXPECT_FALSE(gameOverShown());

    // The player stands still and shoots Killers to the right now and then;
    // the enemies come to it.
    int shots = 0, playerFirePlays = 0, enemyFirePlays = 0, passes = 0;
    int lastShield = player->shield, lastScore = 0;
    bool wasHit = false;
    while (!player->dead) {
        ASSERT_LT(++passes, 20000) << "the player should be worn down";
        if (passes % 15 == 0) {
            tap(buttonR);
            ++shots;
        }
        pass();
        playerFirePlays += passPlays(playerFireChannel);
        enemyFirePlays += passPlays(enemyFireChannel);
        wasHit = wasHit || player->hit;
        ASSERT_LE(player->shield, lastShield) << "the shield only falls";
        ASSERT_GE(player->shield, 0);
        ASSERT_GE(player->score, lastScore) << "the score only grows";
        ASSERT_EQ(player->score % 5, 0);
        lastShield = player->shield;
        lastScore = player->score;
        if (!player->dead) {
            ASSERT_GT(player->shield, 0);
            ASSERT_TRUE(playerDrawn()) << "pass " << passes;
            ASSERT_FALSE(gameOverShown());
        }
    }
    // The pass of the death.
    EXPECT_EQ(player->shield, 0);
    EXPECT_TRUE(wasHit);
    EXPECT_GE(passPlays(explosionChannel), 1) << "the player explodes";
    bool explosionAtPlayer = false;
    for (Explosion* e = explosions.head; e; e = e->next) {
        explosionAtPlayer =
            explosionAtPlayer || (e->x == player->x + 12.0f - 16.0f && e->y == player->y + 12.0f - 16.0f);
    }
    EXPECT_TRUE(explosionAtPlayer);
    EXPECT_FALSE(playerDrawn());
    EXPECT_TRUE(gameOverShown());
    EXPECT_EQ(playerFirePlays, shots) << "each press fires one shot";
    EXPECT_GT(enemyFirePlays, 0) << "some enemy should have fired in a whole game";
    EXPECT_GT(player->score, 0) << "some Killer should have found an enemy";
    const int finalScore = player->score;

    // Game over: the world goes on without the player, which neither moves
    // nor fires; no enemy spawns and none fires.
    const float deadX = player->x, deadY = player->y;
    player->movingLeft = true;
    const int enemiesAtDeath = enemies.count;
    int enemyMoves = 0;
    for (int i = 0; i < 120; ++i) {
        if (i == 10) tap(buttonR);
        const float headX = enemies.head ? enemies.head->x : 0.0f;
        pass();
        if (enemies.head && enemies.head->x != headX) ++enemyMoves;
        ASSERT_LE(enemies.count, enemiesAtDeath) << "no new enemies once dead";
        ASSERT_EQ(passPlays(playerFireChannel), 0) << "firing is refused";
        ASSERT_EQ(passPlays(enemyFireChannel), 0) << "no enemy asks to fire";
        ASSERT_FALSE(playerDrawn());
        ASSERT_TRUE(gameOverShown());
    }
    EXPECT_EQ(player->x, deadX);
    EXPECT_EQ(player->y, deadY);
    EXPECT_EQ(player->shield, 0);
    EXPECT_GE(player->score, finalScore) << "shots in flight may still score";
    if (enemiesAtDeath > 0) {
        EXPECT_GT(enemyMoves, 0);
    }
    player->movingLeft = false;

    // START: back to the menu, the abandoned game left as it was.
    tap(buttonStart);
    pass();
    EXPECT_EQ(gameState->mode, modeMenu);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(camera->viewX, 0.0f);
    EXPECT_EQ(camera->viewY, 0.0f);

    // "Start Game" begins afresh.
    mixerCalls.clear();
    tap(buttonB);
    pass();
    EXPECT_EQ(gameState->mode, modePlaying);
    EXPECT_TRUE(mixerCalls.empty());
    EXPECT_FALSE(player->dead);
    EXPECT_EQ(player->shield, 20);
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(player->x, 308.0f);
    EXPECT_EQ(player->y, 228.0f);
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(enemyBullets.count, 0);
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(explosions.count, 0);

    pass();
    EXPECT_TRUE(playerDrawn());
    EXPECT_FALSE(gameOverShown());
    safety = 0;
    while (enemies.count == 0) {
        ASSERT_LT(++safety, 40) << "spawning resumes with the new game";
        pass();
    }
    tap(buttonR);
    pass();
    EXPECT_EQ(passPlays(playerFireChannel), 1) << "firing works again";
}

}  // namespace
