#include "world/enemy_bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/images.h"
#include "support/recorded_sounds.h"
#include "support/world_fixture.h"
#include "world/collisions.h"
#include "world/enemy.h"
#include "world/player.h"
#include "world/player_bullet.h"

namespace {

class EnemyBulletTest : public WorldFixture {
protected:
    RecordedSounds sounds;
};

TEST_F(EnemyBulletTest, ARoamingEnemyFiresOnceAtThePlayersCentre) {
    SDL_Surface* bulletImage = solidSurface(4, 4, 0xFF0000);
    enemyBulletImage = bulletImage;
    Enemy* quiet = enemyAt(50.0f, 50.0f);
    Enemy* shooter = enemyAt(100.0f, 100.0f);
    shooter->fireRequested = true;

    fireEnemyShots();
    fireEnemyShots();  // the request was served; nothing more

    EXPECT_FALSE(shooter->fireRequested);
    EXPECT_FALSE(quiet->fireRequested);
    ASSERT_EQ(enemyBullets.count, 1);
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(playedChannels(), std::vector<int>{enemyFireChannel});
    const EnemyBullet& b = *enemyBullets.head;
    EXPECT_EQ(b.x, 112.0f);
    EXPECT_EQ(b.y, 112.0f);
    EXPECT_EQ(b.width, 4);
    EXPECT_EQ(b.height, 4);
    EXPECT_EQ(b.speed, 2.5f);
    EXPECT_EQ(b.image, bulletImage);
    // Aimed from the bullet's centre at the player's (320, 240).
    const float toX = 320.0f - (b.x + 2.0f), toY = 240.0f - (b.y + 2.0f);
    EXPECT_NEAR(std::hypot(b.vx, b.vy), 2.5f, 1e-5);
    EXPECT_NEAR(b.vx * toY - b.vy * toX, 0.0f, 1e-3) << "on the line to the centre";
    EXPECT_GT(b.vx * toX + b.vy * toY, 0.0f);

    enemyBullets.clear();
    enemyBulletImage = nullptr;
    SDL_FreeSurface(bulletImage);
}

TEST_F(EnemyBulletTest, APlayerStraightToTheLeftGivesHeadingPi) {
    // The bullet's centre (514, 240) is level with the player's centre.
    Enemy* shooter = enemyAt(500.0f, 226.0f);
    shooter->fireRequested = true;
    fireEnemyShots();
    ASSERT_EQ(enemyBullets.count, 1);
    EXPECT_EQ(enemyBullets.head->heading, 3.1415927f);
    EXPECT_EQ(enemyBullets.head->vx, -2.5f);
    EXPECT_NEAR(enemyBullets.head->vy, 0.0f, 1e-6);
}

// The shot starts outside the world: the sound is heard, then the collision
// pass takes the bullet away.
TEST_F(EnemyBulletTest, AShotFromOutsideTheWorldIsRemovedInTheSamePass) {
    Enemy* shooter = enemyAt(-24.0f, 100.0f);
    shooter->fireRequested = true;
    fireEnemyShots();
    EXPECT_EQ(enemyBullets.count, 1);
    checkCollisions();
    EXPECT_EQ(enemyBullets.count, 0);
    EXPECT_EQ(playsOn(enemyFireChannel), 1);
    EXPECT_EQ(player->shield, 20);
}

// A frozen enemy shoots the head of the list, or the second enemy when it is
// the head; the shot is followed until it lands to see whom it was meant for.
TEST_F(EnemyBulletTest, AFrozenEnemyShootsAnotherEnemy) {
    struct Case {
        const char* what;
        int enemyCount;
        int shooter;      // index in the list
        bool headFrozen;  // the head frozen too, not firing
        int victim;       // index, or -1: no shot at all
    };
    const Case cases[] = {
        {"the head aims at the second", 3, 0, false, 1},
        {"the last aims at the head", 3, 2, false, 0},
        {"the second aims at the frozen head", 2, 1, true, 0},
        {"alone, no one to shoot", 1, 0, false, -1},
    };
    // Far apart and off each other's lines of fire.
    const float spots[][2] = {{100.0f, 100.0f}, {200.0f, 100.0f}, {100.0f, 200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixerCalls.clear();
        std::vector<Enemy*> list;
        for (int i = 0; i < c.enemyCount; ++i) list.push_back(enemyAt(spots[i][0], spots[i][1]));
        list[0]->frozen = c.headFrozen;
        list[c.shooter]->frozen = true;
        list[c.shooter]->fireRequested = true;
        const EnemyId shooterId = list[c.shooter]->id;

        fireEnemyShots();
        EXPECT_FALSE(list[c.shooter]->fireRequested);
        EXPECT_EQ(enemyBullets.count, 0);
        if (c.victim < 0) {
            EXPECT_EQ(playerBullets.count, 0);
            EXPECT_TRUE(mixerCalls.empty()) << "no sound either";
            enemies.clear();
            continue;
        }
        ASSERT_EQ(playerBullets.count, 1);
        EXPECT_EQ(playedChannels(), std::vector<int>{enemyFireChannel});
        const PlayerBullet& shot = *playerBullets.head;
        EXPECT_EQ(shot.shooter, shooterId);
        EXPECT_EQ(shot.kind, killerKind);
        EXPECT_EQ(shot.width, 7);
        EXPECT_EQ(shot.speed, 5.0f);
        EXPECT_EQ(shot.x, list[c.shooter]->x + 12.0f);
        EXPECT_EQ(shot.y, list[c.shooter]->y + 12.0f);

        const EnemyId victimId = list[c.victim]->id;
        for (int tick = 0; tick < 40 && playerBullets.count > 0; ++tick) {
            playerBullets.head->advance();
            checkCollisions();
        }
        EXPECT_EQ(playerBullets.count, 0);
        EXPECT_EQ(enemies.count, c.enemyCount - 1);
        for (Enemy* e = enemies.head; e; e = e->next) EXPECT_NE(e->id, victimId);
        EXPECT_EQ(player->score, 10) << "a frozen enemy's kill scores for the player";
        enemies.clear();
        player->score = 0;
    }
}

}  // namespace
