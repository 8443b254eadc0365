#include "world/explosion.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/images.h"
#include "shell/loop.h"
#include "support/recorded_sounds.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/game_state.h"

namespace {

class ExplosionTest : public WorldFixture {
protected:
    void TearDown() override {
        explosionImage = nullptr;
        SDL_FreeSurface(strip);
        WorldFixture::TearDown();
    }
    SDL_Surface* strip = nullptr;
};

// A colour of its own for each of the 15 frames.
Uint32 frameColour(int frame) { return static_cast<Uint32>((frame + 1) * 16) << 16 | 0x40; }

SDL_Surface* colouredStrip() {
    SDL_Surface* s = solidSurface(480, 32, 0);
    for (int frame = 0; frame < 15; ++frame) {
        const Uint32 rgb = frameColour(frame);
        SDL_Rect cell = {static_cast<Sint16>(32 * frame), 0, 32, 32};
        SDL_FillRect(s, &cell, SDL_MapRGB(s->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    return s;
}

// The frame whose colour the screen shows at (x, y); -1 for none.
int frameShownAt(SDL_Surface* screen, int x, int y) {
    const Uint16 pixel = pixelAt(screen, x, y);
    for (int frame = 0; frame < 15; ++frame) {
        const Uint32 rgb = frameColour(frame);
        if (pixel == SDL_MapRGB(screen->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)) {
            return frame;
        }
    }
    return -1;
}

TEST_F(ExplosionTest, ADestroyedEnemyLeavesAnExplosionOnItsCentre) {
    RecordedSounds sounds;
    strip = colouredStrip();
    explosionImage = strip;
    Enemy* e = new Enemy;
    e->x = 100.0f;
    e->y = 50.0f;
    destroyEnemy(e);
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(playedChannels(), std::vector<int>{explosionChannel});
    ASSERT_EQ(explosions.count, 1);
    const Explosion& x = *explosions.head;
    EXPECT_EQ(x.x, 96.0f);  // centre (112, 62)
    EXPECT_EQ(x.y, 46.0f);
    EXPECT_EQ(x.width, 32);
    EXPECT_EQ(x.height, 32);
    EXPECT_EQ(x.frameRect.x, 0);
    EXPECT_EQ(x.frameRect.w, 32);
    EXPECT_EQ(x.frameRect.h, 32);
    EXPECT_EQ(x.frame, 0);
    EXPECT_EQ(x.frameDelay, 2);
    EXPECT_EQ(x.frameCount, 15);
    EXPECT_FALSE(x.finished);
    EXPECT_EQ(x.image, strip);
}

// Frame k from the 3k-th tick, finished on the 45th; a later explosion plays
// from its own first frame.
TEST_F(ExplosionTest, FifteenFramesOfThreeTicksEach) {
    Explosion* first = new Explosion(200.0f, 200.0f);
    Explosion* later = nullptr;
    for (int tick = 1; tick <= 45; ++tick) {
        SCOPED_TRACE(tick);
        stepExplosions();
        if (tick == 4) later = new Explosion(300.0f, 300.0f);
        EXPECT_EQ(first->finished, tick == 45);
        if (tick < 45) {
            EXPECT_EQ(first->frame, tick / 3);
            EXPECT_EQ(first->frameRect.x, 32 * (tick / 3));
        }
        if (later) {
            EXPECT_EQ(later->frame, (tick - 4) / 3);
        }
    }
    EXPECT_EQ(first->frame, 15);
    const int delay = first->delayCounter;
    stepExplosions();
    EXPECT_EQ(first->frame, 15) << "a finished explosion is left alone";
    EXPECT_EQ(first->delayCounter, delay);
    EXPECT_FALSE(later->finished);
}

// Through the loop: every frame is on screen for three passes with a tick, and
// the pass whose tick finishes the strip takes the explosion away unseen.
TEST_F(ExplosionTest, DrawnFrameByFrameAndRemovedInThePassItFinishes) {
    strip = colouredStrip();
    explosionImage = strip;
    ground = solidSurface(640, 480, 0x000000);
    camera->ground = ground;
    camera->centreView();  // (160, 120), where the player keeps it
    gameState->mode = modePlaying;
    ScriptedIo io;
    io.stepPerRead = 18;
    io.now = 0;  // the first pass comes before the first tick
    nextTick = 18;
    io.install();

    new Explosion(416.0f, 316.0f);  // top-left (400, 300): on screen at (240, 180)
    std::vector<int> shown;
    for (int tick = 0; tick <= 46; ++tick) {
        runPass();
        shown.push_back(frameShownAt(screen, 256, 196));
        if (tick < 45) {
            EXPECT_EQ(explosions.count, 1) << tick;
        }
    }
    EXPECT_EQ(explosions.count, 0);
    ScriptedIo::uninstall();

    std::vector<int> want;
    for (int frame = 0; frame < 15; ++frame) want.insert(want.end(), 3, frame);
    want.push_back(-1);  // the pass of the 45th tick removes it unseen
    want.push_back(-1);
    EXPECT_EQ(shown, want);
}

}  // namespace
