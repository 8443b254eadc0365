#include <gtest/gtest.h>

#include <cmath>

#include "shell/loop.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/player.h"
#include "world/target.h"

namespace {

using TargetTest = WorldFixture;

const float step = 0.08726647f;

}  // namespace

TEST_F(TargetTest, StartsAtItsConstructionPlace) {
    EXPECT_EQ(target->x, 240.0f);
    EXPECT_EQ(target->y, 180.0f);
    EXPECT_EQ(target->bearing, 0.0f);
    EXPECT_EQ(target->speed, step);
    EXPECT_EQ(target->width, 16);
    EXPECT_EQ(target->height, 16);
    EXPECT_FALSE(target->rotateClockwise);
    EXPECT_FALSE(target->rotateCounterClockwise);
}

TEST_F(TargetTest, PlacedSeventyPixelsFromThePlayerCentreAtTheQuarterBearings) {
    struct Case {
        float bearing, x, y;
    };
    // Player (308, 228): its centre less half the target is (312, 232).
    const Case cases[] = {
        {0.0f, 382.0f, 232.0f},
        {1.5707964f, 312.0f, 302.0f},
        {3.1415927f, 242.0f, 232.0f},
        {4.712389f, 312.0f, 162.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        target->bearing = c.bearing;
        target->update(*player);
        EXPECT_EQ(target->x, c.x);
        EXPECT_EQ(target->y, c.y);
        EXPECT_EQ(target->bearing, c.bearing);
    }
}

TEST_F(TargetTest, PlacementRoundsOnceFromDouble) {
    // In float arithmetic x would come out one ulp higher, at 171.123566.
    target->bearing = 0.3f;
    player->x = 100.25f;
    player->y = 37.5f;
    target->update(*player);
    EXPECT_EQ(target->x, 171.12355f);
    EXPECT_EQ(target->y, 62.1864166f);
}

TEST_F(TargetTest, TurnsFiveDegreesATickWithoutWrapping) {
    struct Case {
        const char* name;
        bool clockwise, counterClockwise;
        int ticks;
        float bearing, x, y;
    };
    const Case cases[] = {
        {"B for 18 ticks: about a quarter turn, below", true, false, 18, 1.57079613f, 312.0f, 302.0f},
        {"A for one tick: above the right side", false, true, 1, -step, 381.733643f, 225.899094f},
        {"A and B together: clockwise", true, true, 1, step, 0.0f, 0.0f},
        {"neither", false, false, 3, 0.0f, 382.0f, 232.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->bearing = 0.0f;
        target->rotateClockwise = c.clockwise;
        target->rotateCounterClockwise = c.counterClockwise;
        for (int i = 0; i < c.ticks; ++i) target->update(*player);
        EXPECT_EQ(target->bearing, c.bearing);
        if (c.x != 0.0f) {
            EXPECT_EQ(target->x, c.x);
            EXPECT_EQ(target->y, c.y);
        }
    }
}

TEST_F(TargetTest, BearingGrowsPastAFullTurnAndBelowZero) {
    target->rotateClockwise = true;
    for (int i = 0; i < 80; ++i) target->update(*player);
    EXPECT_GT(target->bearing, 6.9f);
    target->rotateClockwise = false;
    target->rotateCounterClockwise = true;
    for (int i = 0; i < 160; ++i) target->update(*player);
    EXPECT_LT(target->bearing, -6.9f);
}

TEST_F(TargetTest, FollowsThePlayerAndKeepsItsBearing) {
    target->bearing = 3.1415927f;
    player->x = 10.0f;
    player->y = 400.0f;
    target->update(*player);
    EXPECT_EQ(target->x, -56.0f);
    EXPECT_EQ(target->y, 404.0f);
}

TEST_F(TargetTest, PlayTickStillTurnsItRoundADeadPlayer) {
    player->x = 100.0f;
    player->y = 100.0f;
    player->dead = true;
    player->movingRight = true;
    target->rotateClockwise = true;
    playTick(1036);
    EXPECT_EQ(player->x, 100.0f);
    EXPECT_EQ(target->bearing, step);
    EXPECT_FLOAT_EQ(target->x, 104.0f + 70.0f * std::cos(step));
    EXPECT_FLOAT_EQ(target->y, 104.0f + 70.0f * std::sin(step));
}
