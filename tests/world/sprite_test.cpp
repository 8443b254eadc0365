#include <gtest/gtest.h>

#include "world/explosion.h"
#include "world/sprite.h"

namespace {

struct StepCase {
    const char* name;
    int32_t frame, delayCounter, frameDelay, frameCount;
    int32_t wantFrame, wantDelayCounter;
    Sint16 wantRectX;  // -1: frameRect untouched
};

Sprite strip(int32_t frame, int32_t delayCounter, int32_t frameDelay, int32_t frameCount) {
    Sprite s;
    s.width = 24;
    s.height = 20;
    s.frameRect = {-1, 7, 3, 3};  // a marker, to see whether a step wrote it
    s.frame = frame;
    s.delayCounter = delayCounter;
    s.frameDelay = frameDelay;
    s.frameCount = frameCount;
    return s;
}

void expectRect(const Sprite& s, Sint16 x) {
    if (x < 0) {
        EXPECT_EQ(s.frameRect.x, -1);
        EXPECT_EQ(s.frameRect.y, 7);
        return;
    }
    EXPECT_EQ(s.frameRect.x, x);
    EXPECT_EQ(s.frameRect.y, 0);
    EXPECT_EQ(s.frameRect.w, 24);
    EXPECT_EQ(s.frameRect.h, 20);
}

}  // namespace

TEST(SpriteAnimate, OneStepTable) {
    const StepCase cases[] = {
        {"counts while below the delay", 0, 0, 1, 18, 0, 1, -1},
        {"advances at the delay", 0, 1, 1, 18, 1, 0, 24},
        {"wraps from the last frame", 17, 1, 1, 18, 0, 0, 0},
        {"delay 0 advances every step", 4, 0, 0, 18, 5, 0, 120},
        {"a counter past the delay still advances", 2, 5, 1, 18, 3, 0, 72},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite s = strip(c.frame, c.delayCounter, c.frameDelay, c.frameCount);
        s.animate();
        EXPECT_EQ(s.frame, c.wantFrame);
        EXPECT_EQ(s.delayCounter, c.wantDelayCounter);
        expectRect(s, c.wantRectX);
    }
}

TEST(SpriteAnimate, PlayerStripRepeatsEvery36Ticks) {
    Sprite s = strip(0, 0, 1, 18);
    for (int tick = 1; tick <= 72; ++tick) {
        s.animate();
        EXPECT_EQ(s.frame, (tick / 2) % 18) << "tick " << tick;
    }
}

TEST(SpriteAnimateOnce, OneStepTable) {
    const StepCase cases[] = {
        {"counts while below the delay", 0, 1, 2, 15, 0, 2, -1},
        {"advances at the delay", 3, 2, 2, 15, 4, 0, 96},
        {"delay 0 advances every step", 0, 0, 0, 15, 1, 0, 24},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite s = strip(c.frame, c.delayCounter, c.frameDelay, c.frameCount);
        bool finished = false;
        s.animateOnce(finished);
        EXPECT_EQ(s.frame, c.wantFrame);
        EXPECT_EQ(s.delayCounter, c.wantDelayCounter);
        expectRect(s, c.wantRectX);
        EXPECT_FALSE(finished);
    }
}

TEST(SpriteAnimateOnce, LastFrameRunsPastTheStripAndFinishes) {
    Sprite s = strip(14, 2, 2, 15);
    bool finished = false;
    s.animateOnce(finished);
    EXPECT_TRUE(finished);
    EXPECT_EQ(s.frame, 15);
    expectRect(s, 15 * 24);
}

TEST(SpriteAnimateOnce, FinishedSpriteIsLeftAlone) {
    Sprite s = strip(15, 1, 2, 15);
    s.frameRect = {5, 6, 7, 8};
    bool finished = true;
    s.animateOnce(finished);
    EXPECT_TRUE(finished);
    EXPECT_EQ(s.frame, 15);
    EXPECT_EQ(s.delayCounter, 1);
    EXPECT_EQ(s.frameRect.x, 5);
    EXPECT_EQ(s.frameRect.y, 6);
    EXPECT_EQ(s.frameRect.w, 7);
    EXPECT_EQ(s.frameRect.h, 8);
}

TEST(SpriteAnimateOnce, ExplosionShowsEachFrameThreeTicksAndFinishesOnTick45) {
    explosions.clear();
    Explosion* e = new Explosion(112.0f, 62.0f);
    for (int tick = 1; tick <= 45; ++tick) {
        e->animateOnce(e->finished);
        if (tick < 45) {
            ASSERT_FALSE(e->finished) << "tick " << tick;
            EXPECT_EQ(e->frame, tick / 3) << "tick " << tick;
            EXPECT_EQ(e->frameRect.x, 32 * (tick / 3));
        }
    }
    EXPECT_TRUE(e->finished);
    EXPECT_EQ(e->frame, 15);
    explosions.clear();
}
