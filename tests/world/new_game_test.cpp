/*
 * Checks what resetGame() puts back when a game starts again and what it leaves as it was. The
 * setup puts objects in the enemy, bullet and explosion lists and gives the camera, player,
 * target, spawn flag and clock values of their own, so that a restored field can be told from an
 * untouched one. One test asserts the restored values, one the untouched ones, and one runs the
 * reset on lists that are already empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/loop.h"
#include "support/mixer_recorder.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_random.h"
#include "world/game_state.h"
#include "world/new_game.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

class ResetGameTest : public WorldFixture {
protected:
    // The leftovers of a lost game, left for the menu with START.
    void SetUp() override {
        WorldFixture::SetUp();
        Enemy* e = new Enemy;
        new Enemy;
        new PlayerBullet(*player, *target, killerKind);
        // A shot from one enemy at the other: head->next is the second enemy, so both must be
        // listed by now.
        new PlayerBullet(*e, *enemies.head->next);
        new EnemyBullet(*e, *player);
        // One explosion that has ended and one still playing, so that the reset has to drop both
        // sorts.
        Explosion* finished = new Explosion(10.0f, 10.0f);
        finished->finished = true;
        new Explosion(50.0f, 60.0f);

        camera->viewX = 3.5f;
        camera->viewY = -1.0f;
        Player& p = *player;
        p.x = 17.25f;
        p.y = 400.0f;
        p.width = 5;
        p.height = 6;
        p.shield = 0;
        p.score = 1234;
        p.dead = true;
        p.hit = true;
        p.hitTimer = 3;
        p.movingRight = true;
        p.movingUp = true;
        p.frame = 7;
        p.delayCounter = 1;
        p.frameRect = {168, 0, 24, 24};
        p.speed = 3.0f;
        target->bearing = -9.5f;
        target->rotateClockwise = true;
        target->x = 1.0f;
        target->y = 2.0f;
        spawnPending = true;
        nextTick = 98765;
        gameState->mode = modeMenu;
        // Emptied last, so that a call found after the reset can only come from the reset itself.
        mixerCalls.clear();
    }
};

}  // namespace

TEST_F(ResetGameTest, RestoresTheStartOfAGame) {
    resetGame(*gameState);
    EXPECT_EQ(camera->viewX, 160.0f);
    EXPECT_EQ(camera->viewY, 120.0f);
    EXPECT_EQ(enemies.head, nullptr);
    EXPECT_EQ(playerBullets.head, nullptr);
    EXPECT_EQ(enemyBullets.head, nullptr);
    EXPECT_EQ(explosions.head, nullptr);
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(enemyBullets.count, 0);
    EXPECT_EQ(explosions.count, 0);
    const Player& p = *player;
    // The 24 by 24 player sits in the middle of the 640 by 480 world: (640 - 24) / 2 = 308 and
    // (480 - 24) / 2 = 228.
    EXPECT_EQ(p.x, 308.0f);
    EXPECT_EQ(p.y, 228.0f);
    EXPECT_EQ(p.width, 24);
    EXPECT_EQ(p.height, 24);
    EXPECT_EQ(p.shield, 20);
    EXPECT_EQ(p.score, 0);
    EXPECT_FALSE(p.dead);
    EXPECT_FALSE(p.hit);
    EXPECT_EQ(p.hitTimer, 0);
    EXPECT_EQ(gameState->mode, modePlaying);
    // Enemies cleared without an explosion or a sound.
    EXPECT_TRUE(mixerCalls.empty());
}

TEST_F(ResetGameTest, LeavesFlagsAnimationTargetSpawnAndClock) {
    // Notes the first draw after seed 42, then seeds again; getting the same draw after the reset
    // shows that the sequence did not move.
    seedGameRandom(42);
    const int expectedDraw = gameRandom();
    seedGameRandom(42);
    resetGame(*gameState);
    const Player& p = *player;
    EXPECT_TRUE(p.movingRight);
    EXPECT_TRUE(p.movingUp);
    EXPECT_FALSE(p.movingLeft);
    EXPECT_FALSE(p.movingDown);
    EXPECT_EQ(p.frame, 7);
    EXPECT_EQ(p.delayCounter, 1);
    EXPECT_EQ(p.frameRect.x, 168);
    EXPECT_EQ(p.speed, 3.0f);
    EXPECT_EQ(target->bearing, -9.5f);
    EXPECT_TRUE(target->rotateClockwise);
    EXPECT_EQ(target->x, 1.0f);
    EXPECT_EQ(target->y, 2.0f);
    EXPECT_TRUE(spawnPending);
    EXPECT_EQ(nextTick, 98765u);
    EXPECT_EQ(gameRandom(), expectedDraw);  // neither reseeded nor drawn from
}

TEST_F(ResetGameTest, OnAnEmptyFieldStillCentresAndRestores) {
    // The first reset empties the lists, so the second has nothing to destroy. View and score are
    // spoiled in between to show that it still does the rest.
    resetGame(*gameState);
    camera->viewX = 0.0f;
    player->score = 10;
    resetGame(*gameState);
    EXPECT_EQ(camera->viewX, 160.0f);
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(gameState->mode, modePlaying);
}
