// A whole game through the real start-up, loop and shutdown on the dummy
// drivers, with a clock and buttons chosen here: start, move, turn, fire both
// kinds, START, start again. The images are replaced by plain surfaces whose
// pixels say what was drawn; the mixer's channel calls are recorded.
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <vector>

#include "assets/images.h"
#include "audio/sound.h"
#include "platform/game_terms.h"
#include "shell/loop.h"
#include "shell/play_input.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "support/mixer_recorder.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

// Sprite pixels all have the top bit set; ground pixels never do.
const Uint16 targetPixel = 0xA000;
const Uint16 killerPixel = 0x9000;
const Uint16 freezerPixel = 0xB000;
Uint16 playerPixel(int frame) { return static_cast<Uint16>(0x8000 | frame); }
Uint16 hitPixel(int frame) { return static_cast<Uint16>(0xC000 | frame); }

SDL_Surface* surface(int w, int h, Uint16 pixel) {
    SDL_Surface* s = solidSurface(w, h, 0);
    SDL_FillRect(s, nullptr, pixel);
    return s;
}

SDL_Surface* playerStrip(Uint16 (*pixel)(int)) {
    SDL_Surface* s = surface(18 * 24, 24, 0);
    for (int f = 0; f < 18; ++f) {
        SDL_Rect r = {static_cast<Sint16>(24 * f), 0, 24, 24};
        SDL_FillRect(s, &r, pixel(f));
    }
    return s;
}

void replace(SDL_Surface*& image, SDL_Surface* mine) {
    SDL_FreeSurface(image);
    image = mine;
}

class ScriptedGame : public ::testing::Test {
protected:
    void SetUp() override {
        // What earlier tests in this process left: start from a fresh run.
        enemies.clear();
        playerBullets.clear();
        enemyBullets.clear();
        explosions.clear();
        delete player;
        delete target;
        delete gameState;
        player = nullptr;
        target = nullptr;
        gameState = nullptr;
        delete camera;
        camera = new Camera;
        held = HeldDirections();
        spawnPending = false;
        mixerCalls.clear();
        io.now = 1000;
        io.install();
    }
    void TearDown() override {
        ScriptedIo::uninstall();
        if (!camera) camera = new Camera;
    }

    // The assets here are whatever the run directory holds; the pictures
    // are swapped for ones that tell on the screen what was drawn.
    void useTestImages() {
        replace(menuBackgroundImage, nullptr);
        replace(groundImage, patternGround());
        replace(targetImage, surface(16, 16, targetPixel));
        replace(killerBulletImage, surface(4, 4, killerPixel));
        replace(freezerBulletImage, surface(4, 4, freezerPixel));
        replace(enemyBulletImage, nullptr);
        replace(explosionImage, nullptr);
        replace(playerImage, playerStrip(playerPixel));
        replace(playerHitImage, playerStrip(hitPixel));
        replace(enemyImage, nullptr);
        replace(enemyFrozenImage, nullptr);
        gameState->background = menuBackgroundImage;
        camera->ground = groundImage;
        player->image = playerImage;
        player->hitImage = playerHitImage;
        target->image = targetImage;
    }

    void idlePass() {
        io.now = nextTick - 1;
        runPass();
    }
    void tickPass() {
        io.now = nextTick;
        runPass();
    }
    void tickPasses(int n) {
        for (int i = 0; i < n; ++i) tickPass();
    }

    Uint16 at(int x, int y) { return pixelAt(camera->screen, x, y); }

    bool textAt(TTF_Font* font, const char* text, int x, int y) {
        return textShownAt(camera->screen, font, text, x, y, hudTextColour);
    }

    // The shot's sound: its channel's volume, then the play on channel 1.
    void expectFireSoundFrom(size_t mark) {
        expectEffectPlayedAt(mark, 1, 64, 0);
        ASSERT_GE(mixerCalls.size(), mark + 2);
        EXPECT_EQ(mixerCalls[mark + 1].chunk, playerFireSound->chunk);
    }

    void expectDrawnAt(const Sprite& s, Uint16 pixel) {
        const ScreenPoint p = camera->toScreen(s.x, s.y);
        EXPECT_EQ(at(p.x + 1, p.y + 1), pixel) << "at " << p.x << ", " << p.y;
    }

    ScriptedIo io;
};

}  // namespace

TEST_F(ScriptedGame, StartMoveTurnFireLeaveAndStartAgain) {
    startUp();
    SDL_Surface* screen = camera->screen;
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->format->BitsPerPixel, 16);
    ASSERT_EQ(screen->format->Rmask, 0xF800u);
    ASSERT_NE(smallFont, nullptr) << "run from the run directory";
    EXPECT_EQ(nextTick, 1018u);
    useTestImages();

    // The menu; B chooses "Start Game", and that pass stays a menu pass.
    idlePass();
    EXPECT_EQ(gameState->mode, modeMenu);
    io.press(buttonB);
    idlePass();
    EXPECT_EQ(gameState->mode, modePlaying);
    EXPECT_EQ(camera->viewX, 160.0f);
    EXPECT_EQ(camera->viewY, 120.0f);

    // First play tick: the target takes its place; then R fires a Killer.
    size_t mark = mixerCalls.size();
    io.release(buttonB);
    io.press(buttonR);
    tickPass();
    EXPECT_EQ(player->x, 308.0f);
    EXPECT_EQ(player->y, 228.0f);
    EXPECT_EQ(target->x, 382.0f);
    EXPECT_EQ(target->y, 232.0f);
    ASSERT_EQ(playerBullets.count, 1);
    PlayerBullet* firstKiller = playerBullets.head;
    EXPECT_EQ(firstKiller->x, 320.0f);
    EXPECT_EQ(firstKiller->y, 240.0f);
    EXPECT_FLOAT_EQ(firstKiller->heading, 6.2537823f);
    expectFireSoundFrom(mark);
    EXPECT_EQ(at(0, 239), groundValue(160, 359));
    EXPECT_EQ(at(319, 239), groundValue(479, 359));
    EXPECT_EQ(at(148, 108), playerPixel(player->frame));  // over the new bullet
    EXPECT_EQ(at(161, 121), playerPixel(player->frame));
    EXPECT_EQ(at(222, 112), targetPixel);
    EXPECT_EQ(at(237, 127), targetPixel);
    EXPECT_TRUE(textAt(smallFont, "Score: 0", 5, 5));
    EXPECT_TRUE(textAt(smallFont, "Player Shield: 20", 5, 18));
    EXPECT_FALSE(textAt(largeFont, "GAME OVER", 95, 100));

    // Six ticks later the shot has come out from under the ship.
    io.release(buttonR);
    tickPasses(6);
    EXPECT_NEAR(firstKiller->x, 334.9935f, 1e-3);
    EXPECT_NEAR(firstKiller->y, 239.5590f, 1e-3);
    EXPECT_EQ(at(174, 119), killerPixel);
    EXPECT_EQ(at(177, 122), killerPixel);

    // Right for six ticks; the view stays, the strip animates.
    io.press(buttonRight);
    idlePass();
    tickPasses(6);
    io.release(buttonRight);
    idlePass();
    EXPECT_EQ(player->x, 320.0f);
    EXPECT_EQ(player->y, 228.0f);
    EXPECT_EQ(camera->viewX, 160.0f);
    EXPECT_EQ(player->frame, 6);  // 13 play ticks, two a frame
    EXPECT_EQ(at(160, 108), playerPixel(6));
    EXPECT_EQ(at(183, 131), playerPixel(6));
    EXPECT_EQ(at(159, 120), groundValue(319, 240));

    // B for 18 ticks: a quarter turn, the target below the ship.
    io.press(buttonB);
    idlePass();
    tickPasses(18);
    io.release(buttonB);
    idlePass();
    EXPECT_EQ(target->bearing, 1.57079613f);
    EXPECT_EQ(target->x, 324.0f);
    EXPECT_EQ(target->y, 302.0f);
    EXPECT_EQ(at(164, 182), targetPixel);
    EXPECT_EQ(at(179, 197), targetPixel);

    // A Freezer with L, four ticks later a Killer with X, down the screen.
    mark = mixerCalls.size();
    io.press(buttonL);
    io.release(buttonL);
    idlePass();
    expectFireSoundFrom(mark);
    tickPasses(4);
    mark = mixerCalls.size();
    io.press(buttonX);
    idlePass();
    expectFireSoundFrom(mark);
    io.release(buttonX);
    tickPasses(10);
    ASSERT_EQ(playerBullets.count, 3);
    PlayerBullet* freezerShot = firstKiller->next;
    PlayerBullet* secondKiller = freezerShot->next;
    EXPECT_EQ(freezerShot->kind, freezerKind);
    EXPECT_EQ(secondKiller->kind, killerKind);
    EXPECT_GT(freezerShot->y, secondKiller->y + 9.0f);
    EXPECT_GT(secondKiller->y, 260.0f);
    expectDrawnAt(*freezerShot, freezerPixel);
    expectDrawnAt(*secondKiller, killerPixel);
    expectDrawnAt(*firstKiller, killerPixel);

    // Right held through START: the view goes to the origin, the menu
    // comes, and the rest of that pass still draws the play field.
    io.press(buttonRight);
    io.press(buttonStart);
    idlePass();
    EXPECT_EQ(gameState->mode, modeMenu);
    EXPECT_EQ(camera->viewX, 0.0f);
    EXPECT_EQ(camera->viewY, 0.0f);
    EXPECT_EQ(at(0, 239), groundValue(0, 239));
    EXPECT_EQ(at(319, 100), groundValue(319, 100));
    EXPECT_TRUE(textAt(smallFont, "Player Shield: 20", 5, 18));
    const float leftAt = player->x;
    tickPasses(3);
    EXPECT_EQ(player->x, leftAt);  // the menu's ticks move nothing
    EXPECT_EQ(playerBullets.count, 3);

    // "Start Game" again: a fresh field, and the ship moves right at once.
    const int32_t frameBefore = player->frame;
    mark = mixerCalls.size();
    io.press(buttonB);
    idlePass();
    EXPECT_EQ(gameState->mode, modePlaying);
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(player->x, 308.0f);
    EXPECT_EQ(player->frame, frameBefore);
    io.release(buttonB);
    tickPass();
    EXPECT_EQ(player->x, 310.0f);
    EXPECT_TRUE(held.heldRight);
    EXPECT_EQ(target->x, 314.0f);
    EXPECT_EQ(target->y, 302.0f);
    EXPECT_EQ(at(150, 108), playerPixel(player->frame));
    EXPECT_EQ(at(154, 182), targetPixel);
    EXPECT_TRUE(textAt(smallFont, "Score: 0", 5, 5));
    EXPECT_TRUE(textAt(smallFont, "Player Shield: 20", 5, 18));
    EXPECT_EQ(mixerCalls.size(), mark);  // a new game makes no sound

    // Every sound of the game: the three shots on channel 1, and nothing but
    // enemy fire and explosions (channels 2 and 3) besides.
    int shots = 0;
    for (int channel : playedChannels()) {
        if (channel == 1)
            ++shots;
        else
            EXPECT_TRUE(channel == 2 || channel == 3) << channel;
    }
    EXPECT_EQ(shots, 3);

    // SDL_QUIT ends the real loop after its pass.
    const int flipsBefore = io.flips;
    io.quit();
    runMainLoop();
    EXPECT_TRUE(quit);
    EXPECT_EQ(io.flips, flipsBefore + 1);
    shutDown();
}
