#include <gtest/gtest.h>

#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/player.h"

namespace {

class PlayerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The view of a new game: the start position is inside every margin.
        camera->centreView();
    }
};

// 2 / 1.4142135 in single precision, added to 308 and 228.
const float diagRight = 309.414215f;
const float diagLeft = 306.585785f;
const float diagDown = 229.414215f;
const float diagUp = 226.585785f;

}  // namespace

TEST_F(PlayerTest, StartsAtTheWorldCentreWithItsStartValues) {
    EXPECT_EQ(player->x, 308.0f);
    EXPECT_EQ(player->y, 228.0f);
    EXPECT_EQ(player->width, 24);
    EXPECT_EQ(player->height, 24);
    EXPECT_EQ(player->speed, 2.0f);
    EXPECT_EQ(player->shield, 20);
    EXPECT_EQ(player->score, 0);
    EXPECT_FALSE(player->dead);
    EXPECT_FALSE(player->hit);
    EXPECT_EQ(player->frame, 0);
    EXPECT_EQ(player->frameDelay, 1);
    EXPECT_EQ(player->frameCount, 18);
    EXPECT_EQ(player->frameRect.x, 0);
    EXPECT_EQ(player->frameRect.w, 24);
    EXPECT_EQ(player->frameRect.h, 24);
}

TEST_F(PlayerTest, StartPositionFollowsTheWorldSize) {
    camera->worldWidth = 101.9f;  // truncated to 101, halved by shift to 50
    camera->worldHeight = 64.0f;
    Player p;
    EXPECT_EQ(p.x, 38.0f);
    EXPECT_EQ(p.y, 20.0f);
}

TEST_F(PlayerTest, MoveTakesTheFirstMatchingRowOfEveryFlagMix) {
    struct Case {
        bool right, left, up, down;
        float x, y;
    };
    const Case cases[] = {
        {false, false, false, false, 308.0f, 228.0f},
        {true, false, false, false, 310.0f, 228.0f},
        {false, true, false, false, 306.0f, 228.0f},
        {false, false, true, false, 308.0f, 226.0f},
        {false, false, false, true, 308.0f, 230.0f},
        {true, false, true, false, diagRight, diagUp},
        {true, false, false, true, diagRight, diagDown},
        {false, true, true, false, diagLeft, diagUp},
        {false, true, false, true, diagLeft, diagDown},
        // Opposite flags never cancel: right beats left, down beats up.
        {true, true, false, false, 310.0f, 228.0f},
        {false, false, true, true, 308.0f, 230.0f},
        {true, true, true, false, diagRight, diagUp},
        {true, true, false, true, diagRight, diagDown},
        {true, false, true, true, diagRight, diagUp},
        {false, true, true, true, diagLeft, diagUp},
        {true, true, true, true, diagRight, diagUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "R" << c.right << " L" << c.left << " U" << c.up << " D" << c.down);
        Player p;
        p.movingRight = c.right;
        p.movingLeft = c.left;
        p.movingUp = c.up;
        p.movingDown = c.down;
        p.move();
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(camera->viewX, 160.0f);
        EXPECT_EQ(camera->viewY, 120.0f);
    }
}

TEST_F(PlayerTest, MoveEndsWithTheCameraFollowing) {
    // The right margin line is at 160 - 24 + 240 = 376.
    player->x = 376.0f;
    player->movingRight = true;
    player->move();
    EXPECT_EQ(player->x, 378.0f);
    EXPECT_EQ(camera->viewX, 162.0f);

    // At the world's right edge the player is held.
    camera->viewX = 320.0f;
    player->x = 616.0f;
    player->move();
    EXPECT_EQ(player->x, 616.0f);
    EXPECT_EQ(camera->viewX, 320.0f);
}

TEST_F(PlayerTest, HitFlashLastsFiveMovementSteps) {
    player->takeHit(1);
    for (int step = 1; step <= 7; ++step) {
        player->move();
        EXPECT_EQ(player->hit, step < 5) << "step " << step;
        EXPECT_EQ(player->hitTimer, step < 5 ? step : 5) << "step " << step;
    }
}

TEST_F(PlayerTest, HitDuringTheFlashRestartsIt) {
    player->takeHit(1);
    player->move();
    player->move();
    player->move();
    player->takeHit(1);
    for (int step = 1; step <= 4; ++step) player->move();
    EXPECT_TRUE(player->hit);
    player->move();
    EXPECT_FALSE(player->hit);
}

TEST_F(PlayerTest, TakeHitFloorsTheShieldAtZeroAndLeavesDeadAlone) {
    struct Case {
        int32_t shield, damage, want;
    };
    const Case cases[] = {{20, 1, 19}, {20, 2, 18}, {2, 2, 0}, {1, 2, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shield << " - " << c.damage);
        Player p;
        p.shield = c.shield;
        p.hitTimer = 3;
        p.takeHit(c.damage);
        EXPECT_EQ(p.shield, c.want);
        EXPECT_TRUE(p.hit);
        EXPECT_EQ(p.hitTimer, 0);
        EXPECT_FALSE(p.dead);
    }
}
