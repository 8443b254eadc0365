#include "world/collisions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "support/recorded_sounds.h"
#include "support/world_fixture.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

class CollisionsTest : public WorldFixture {
protected:
    RecordedSounds sounds;
};

Sprite square(int size, float x, float y) {
    Sprite s;
    s.width = s.height = size;
    s.x = x;
    s.y = y;
    return s;
}

// A shot of the player's, placed by hand.
PlayerBullet* shotAt(uint8_t kind, float x, float y) {
    PlayerBullet* b = new PlayerBullet(*player, *target, kind);
    b->x = x;
    b->y = y;
    return b;
}

EnemyBullet* enemyBulletAt(float x, float y) {
    Enemy shooter;
    EnemyBullet* b = new EnemyBullet(shooter, *player);
    enemies.unlink(&shooter);  // it was only needed for the aim
    b->x = x;
    b->y = y;
    return b;
}

// The player's top-left corner is at (308, 228), its centre at (320, 240).
const float playerX = 308.0f;
const float playerY = 228.0f;

TEST(OverlapTest, CentresCloserThanTheRootOfTheSummedSquares) {
    struct Case {
        const char* what;
        int sizeA;
        float dx, dy;  // from B's centre to A's centre; B is 24 pixels
        bool overlap;
    };
    const Case cases[] = {
        {"24 and 24 at 16.9 on x", 24, 16.9f, 0.0f, true},
        {"24 and 24 at 17 on x", 24, 17.0f, 0.0f, false},
        {"24 and 24 at 16.9 on y", 24, 0.0f, -16.9f, true},
        {"24 and 24 at 17 on y", 24, 0.0f, -17.0f, false},
        {"24 and 24 at 12,12 (exactly the bound)", 24, 12.0f, 12.0f, false},
        {"24 and 24 at 11.9,12", 24, 11.9f, 12.0f, true},
        {"24 and 24 at 20: not (rA + rB)", 24, 20.0f, 0.0f, false},
        {"4 and 24 at 12.1", 4, -12.1f, 0.0f, true},
        {"4 and 24 at 12.2", 4, -12.2f, 0.0f, false},
        {"7 and 24 at 12.4", 7, 0.0f, 12.4f, true},
        {"7 and 24 at 12.5 (exactly the bound)", 7, 0.0f, 12.5f, false},
        {"on top of each other", 4, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sprite b = square(24, 100.0f, 200.0f);
        const float half = c.sizeA * 0.5f;
        const Sprite a = square(c.sizeA, 112.0f + c.dx - half, 212.0f + c.dy - half);
        EXPECT_EQ(overlaps(a, b), c.overlap);
        EXPECT_EQ(overlaps(b, a), c.overlap);
    }
}

// The game's float test alone, without the integer pre-reject in front of it.
bool floatOverlap(const Sprite& a, const Sprite& b) {
    const float ra = static_cast<float>(a.width) * 0.5f;
    const float rb = static_cast<float>(b.width) * 0.5f;
    const float dx = (a.x + ra) - (b.x + rb);
    const float dy = (a.y + ra) - (b.y + rb);
    return dx * dx + dy * dy < ra * ra + rb * rb;
}

// The pre-reject changes no result: over random pairs near the bound, far
// apart, off the world, at the edges of its exact range (2^20), at huge
// magnitudes where the float sums swallow the radii, and at odd values.
TEST(OverlapTest, ThePreRejectAgreesWithTheFloatTestEverywhere) {
    std::mt19937 random(20261221);
    const int widths[] = {0, 1, 4, 7, 8, 12, 16, 24, 32, 1023, 1024, 1025, -1, -24};
    const float inf = std::numeric_limits<float>::infinity();
    const float odd[] = {
        0.0f,         -0.0f,      1e-40f,     -1e-40f,     0.00390625f,
        -0.00390624f, 1048575.9f, 1048576.0f, -1048576.0f, 1073741952.0f,
        3e38f,        -3e38f,     inf,        -inf,        std::numeric_limits<float>::quiet_NaN()};
    std::uniform_int_distribution<size_t> pickWidth(0, sizeof widths / sizeof widths[0] - 1);
    std::uniform_int_distribution<size_t> pickOdd(0, sizeof odd / sizeof odd[0] - 1);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-10, 40);
    auto anywhere = [&] {
        switch (random() % 5) {
            case 0: return odd[pickOdd(random)];
            case 1: return unit(random) * 2000.0f;
            case 4: return unit(random) * 4.0f;
            case 2: return std::ldexp(unit(random), exponent(random));
            default: return std::ldexp(1.0f, exponent(random)) + unit(random) * 64.0f;
        }
    };
    int failures = 0;
    for (int i = 0; i < 2000000 && failures < 10; ++i) {
        Sprite a = square(widths[pickWidth(random)], anywhere(), anywhere());
        Sprite b = square(widths[pickWidth(random)], 0.0f, 0.0f);
        if (random() % 4 == 0) {
            b.x = anywhere();
            b.y = anywhere();
        } else {
            // Near the bound of either test along one axis or both, now and
            // then an ulp further.
            const float ra = a.width * 0.5f;
            const float rb = b.width * 0.5f;
            const float reach = std::abs(ra) + std::abs(rb);
            float along = (random() % 2 ? reach : -reach) + unit(random) * 3.0f;
            float across = unit(random) * (random() % 2 ? 1.0f : reach + 3.0f);
            if (random() % 2) std::swap(along, across);
            b.x = a.x + ra - rb + along;
            b.y = a.y + ra - rb + across;
            if (random() % 2) b.x = std::nextafter(b.x, unit(random) > 0 ? inf : -inf);
        }
        if (overlaps(a, b) != floatOverlap(a, b)) {
            ++failures;
            ADD_FAILURE() << "widths " << a.width << ", " << b.width << " at " << a.x << "," << a.y << " and "
                          << b.x << "," << b.y << ": the float test says " << floatOverlap(a, b);
        }
    }
}

// Both kinds of bullet leave at the same edges, before any hit test.
TEST_F(CollisionsTest, BulletsOutsideTheWorldAreRemoved) {
    struct Case {
        float x, y;
        bool stays;
    };
    const Case cases[] = {{0.0f, 0.0f, true},      {640.0f, 100.0f, true}, {100.0f, 480.0f, true},
                          {640.0f, 480.0f, true},  {-0.5f, 100.0f, false}, {100.0f, -0.5f, false},
                          {640.5f, 100.0f, false}, {100.0f, 480.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(outsideWorld(square(4, c.x, c.y)), !c.stays);
        shotAt(killerKind, c.x, c.y);
        enemyBulletAt(c.x, c.y);
        checkCollisions();
        EXPECT_EQ(playerBullets.count, c.stays ? 1 : 0);
        EXPECT_EQ(enemyBullets.count, c.stays ? 1 : 0);
        playerBullets.clear();
        enemyBullets.clear();
    }
    // A shot leaving the world over an enemy is gone before it can hit it.
    enemyAt(-12.0f, 100.0f);
    shotAt(killerKind, -0.5f, 110.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(playerBullets.count, 0);
}

TEST_F(CollisionsTest, AKillerDestroysForTenAndAFreezerFreezesForFive) {
    enemyAt(100.0f, 100.0f);
    Enemy* second = enemyAt(100.0f, 100.0f);  // same spot: the head is hit
    second->freezeTimer = 77;
    shotAt(killerKind, 110.0f, 110.0f);
    checkCollisions();
    EXPECT_EQ(enemies.head, second);
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(player->score, 10);
    EXPECT_EQ(playerBullets.count, 0);
    ASSERT_EQ(explosions.count, 1);
    EXPECT_EQ(explosions.head->x, 96.0f);  // centred on (112, 112)
    EXPECT_EQ(explosions.head->y, 96.0f);
    EXPECT_EQ(playedChannels(), std::vector<int>{explosionChannel});

    shotAt(freezerKind, 110.0f, 110.0f);
    checkCollisions();
    EXPECT_TRUE(second->frozen);
    EXPECT_EQ(second->freezeTimer, 0);
    EXPECT_EQ(player->score, 15);
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(explosions.count, 1) << "freezing makes no explosion";
}

TEST_F(CollisionsTest, AFreezerOnAFrozenEnemyIsUsedUpForNothing) {
    Enemy* e = enemyAt(100.0f, 100.0f);
    e->frozen = true;
    e->freezeTimer = 123;
    shotAt(freezerKind, 110.0f, 110.0f);
    checkCollisions();
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_TRUE(e->frozen);
    EXPECT_EQ(e->freezeTimer, 123) << "neither restarted nor extended";
    EXPECT_EQ(player->score, 0);
}

TEST_F(CollisionsTest, TwoKillersOnOneEnemy) {
    // Alone, the first destroys it and the second flies on.
    enemyAt(100.0f, 100.0f);
    shotAt(killerKind, 110.0f, 110.0f);
    PlayerBullet* second = shotAt(killerKind, 111.0f, 111.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(playerBullets.count, 1);
    EXPECT_EQ(playerBullets.head, second);
    EXPECT_EQ(player->score, 10);
    playerBullets.clear();

    // With another enemy under both, the second shot finds that one.
    enemyAt(100.0f, 100.0f);
    enemyAt(101.0f, 101.0f);
    shotAt(killerKind, 110.0f, 110.0f);
    shotAt(killerKind, 111.0f, 111.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(player->score, 30);
    EXPECT_EQ(playsOn(explosionChannel), 3);
}

TEST_F(CollisionsTest, AFreezerThenAKillerOnOneEnemyScoresFifteen) {
    enemyAt(100.0f, 100.0f);
    shotAt(freezerKind, 110.0f, 110.0f);
    shotAt(killerKind, 111.0f, 111.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(player->score, 15);
}

// An enemy destroyed by a bullet cannot also touch the player in that pass.
TEST_F(CollisionsTest, BulletsAreResolvedBeforeContacts) {
    enemyAt(playerX, playerY);
    shotAt(killerKind, playerX + 10.0f, playerY + 10.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(player->score, 10);
    EXPECT_EQ(player->shield, 20);
    EXPECT_FALSE(player->hit);
    EXPECT_EQ(explosions.count, 1);
}

TEST_F(CollisionsTest, AContactDestroysTheEnemyWithoutScoreAndCostsTwo) {
    Enemy* frozen = enemyAt(playerX + 16.9f, playerY);
    frozen->frozen = true;
    Enemy* apart = enemyAt(playerX + 17.0f, playerY);
    player->hitTimer = 3;
    checkCollisions();
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(enemies.head, apart);
    EXPECT_EQ(player->shield, 18);
    EXPECT_EQ(player->score, 0);
    EXPECT_TRUE(player->hit);
    EXPECT_EQ(player->hitTimer, 0);
    EXPECT_FALSE(player->dead);
    EXPECT_EQ(playedChannels(), std::vector<int>{explosionChannel});
}

TEST_F(CollisionsTest, ThreeEnemyBulletsOnAShieldOfTwo) {
    player->shield = 2;
    enemyBulletAt(playerX + 10.0f, playerY + 10.0f);
    enemyBulletAt(playerX + 11.0f, playerY + 10.0f);
    EnemyBullet* third = enemyBulletAt(playerX + 12.0f, playerY + 10.0f);
    checkCollisions();
    EXPECT_EQ(player->shield, 0);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(enemyBullets.count, 1);
    EXPECT_EQ(enemyBullets.head, third) << "the third stays in flight";
    ASSERT_EQ(explosions.count, 1);
    EXPECT_EQ(explosions.head->x, 304.0f);  // centred on the player's (320, 240)
    EXPECT_EQ(explosions.head->y, 224.0f);
    EXPECT_EQ(playedChannels(), std::vector<int>{explosionChannel});
}

// The walk goes on past the death: every further contact repeats it.
TEST_F(CollisionsTest, TwoContactsOnAShieldOfTwoKillTwice) {
    player->shield = 2;
    enemyAt(playerX - 5.0f, playerY);
    enemyAt(playerX + 5.0f, playerY + 5.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(player->shield, 0);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(playedChannels(),
              (std::vector<int>{explosionChannel, explosionChannel, explosionChannel, explosionChannel}));
    EXPECT_EQ(explosions.count, 4);
    int atPlayer = 0;
    for (Explosion* e = explosions.head; e; e = e->next) {
        if (e->x == 304.0f && e->y == 224.0f) ++atPlayer;
    }
    EXPECT_EQ(atPlayer, 2);
}

TEST_F(CollisionsTest, OnceDeadThePlayerIsTouchedByNothing) {
    player->dead = true;
    player->shield = 0;
    enemyAt(playerX, playerY);
    enemyBulletAt(playerX + 10.0f, playerY + 10.0f);
    enemyBulletAt(-1.0f, 10.0f);  // still removed for leaving the world
    checkCollisions();
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(enemyBullets.count, 1);
    EXPECT_EQ(explosions.count, 0);
    EXPECT_TRUE(mixerCalls.empty());

    // Shots in flight still hit and score after the game is over.
    shotAt(killerKind, playerX + 10.0f, playerY + 10.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 0);
    EXPECT_EQ(player->score, 10);
}

TEST_F(CollisionsTest, EnemyBulletsNeverHitEnemies) {
    enemyAt(100.0f, 100.0f);
    enemyBulletAt(110.0f, 110.0f);
    checkCollisions();
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(enemyBullets.count, 1);
}

TEST_F(CollisionsTest, AFrozenEnemysShotPassesItsShooterAndNeverHitsThePlayer) {
    Enemy* shooter = enemyAt(100.0f, 100.0f);
    Enemy* other = enemyAt(400.0f, 400.0f);
    new PlayerBullet(*shooter, *other);
    checkCollisions();  // it starts on its shooter's centre
    EXPECT_EQ(enemies.count, 2);
    ASSERT_EQ(playerBullets.count, 1);

    playerBullets.head->x = playerX + 9.0f;
    playerBullets.head->y = playerY + 9.0f;
    checkCollisions();
    ASSERT_EQ(playerBullets.count, 1);
    EXPECT_EQ(player->shield, 20);

    playerBullets.head->x = 405.0f;
    playerBullets.head->y = 405.0f;
    checkCollisions();
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(enemies.head, shooter);
    EXPECT_EQ(player->score, 10);
}

// A frozen enemy's shot names its shooter by an identifier that is never
// reused: once the shooter is gone, a new enemy in the same memory is fair
// game.
TEST_F(CollisionsTest, AShotOutlivingItsShooterHitsANewEnemyInTheSameMemory) {
    Enemy* shooter = enemyAt(100.0f, 100.0f);
    Enemy* other = enemyAt(400.0f, 400.0f);
    new PlayerBullet(*shooter, *other);

    // Destroy the shooter but keep its memory, and build the next enemy there,
    // as an allocator might.
    enemies.unlink(shooter);
    shooter->~Enemy();
    Enemy* newcomer = new (shooter) Enemy;
    ASSERT_EQ(static_cast<void*>(newcomer), static_cast<void*>(shooter));
    newcomer->x = 100.0f;
    newcomer->y = 100.0f;

    checkCollisions();
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(enemies.head, other);
    EXPECT_EQ(player->score, 10);

    // And likewise when the allocator picks any other place.
    Enemy* shooter2 = enemyAt(200.0f, 100.0f);
    new PlayerBullet(*shooter2, *other);
    enemies.remove(shooter2);
    enemyAt(200.0f, 100.0f);
    checkCollisions();
    EXPECT_EQ(playerBullets.count, 0);
    EXPECT_EQ(enemies.count, 1);
    EXPECT_EQ(player->score, 20);
}

// What the pair loop makes of a crowd: each shot in list order against
// every enemy in list order, the first it overlaps taken; then contacts.
struct Outcome {
    std::vector<Enemy*> survivors;
    std::vector<bool> frozen;
    std::vector<PlayerBullet*> shots;
    std::vector<std::pair<float, float>> explosions;
    int32_t score;
};

Outcome byThePairLoop() {
    Outcome o;
    std::vector<Enemy*> alive;
    for (Enemy* e = enemies.head; e; e = e->next) alive.push_back(e);
    std::vector<bool> frozen;
    for (Enemy* e : alive) frozen.push_back(e->frozen);
    int32_t score = player->score;
    for (PlayerBullet* b = playerBullets.head; b; b = b->next) {
        if (outsideWorld(*b)) continue;
        size_t hit = alive.size();
        for (size_t i = 0; i < alive.size() && hit == alive.size(); ++i) {
            if (alive[i] && alive[i]->id != b->shooter && overlaps(*b, *alive[i])) hit = i;
        }
        if (hit == alive.size()) {
            o.shots.push_back(b);
            continue;
        }
        if (b->kind == killerKind) {
            o.explosions.push_back({centreX(*alive[hit]) - 16.0f, centreY(*alive[hit]) - 16.0f});
            alive[hit] = nullptr;
            score += 10;
        } else if (!frozen[hit]) {
            frozen[hit] = true;
            score += 5;
        }
    }
    for (size_t i = 0; i < alive.size(); ++i) {
        if (!alive[i]) continue;
        if (overlaps(*alive[i], *player)) {
            o.explosions.push_back({centreX(*alive[i]) - 16.0f, centreY(*alive[i]) - 16.0f});
        } else {
            o.survivors.push_back(alive[i]);
            o.frozen.push_back(frozen[i]);
        }
    }
    o.score = score;
    return o;
}

Outcome asPlayed() {
    Outcome o;
    for (Enemy* e = enemies.head; e; e = e->next) {
        o.survivors.push_back(e);
        o.frozen.push_back(e->frozen);
    }
    for (PlayerBullet* b = playerBullets.head; b; b = b->next) o.shots.push_back(b);
    for (Explosion* e = explosions.head; e; e = e->next) o.explosions.push_back({e->x, e->y});
    o.score = player->score;
    return o;
}

// Random crowds, packed and spread, of every reach the pre-reject knows
// (widths past its range, places past 2^20, infinite and NaN), with shots
// of both kinds, some a frozen enemy's: the game finds what the pair loop
// finds, in its order.
TEST_F(CollisionsTest, CrowdsMeetAsThePairLoopMeetsThem) {
    std::mt19937 random(30);
    const int32_t widths[] = {24, 24, 24, 24, 0, 7, 32, 1024, 1025, -1};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float odd[] = {nan, inf, -inf, 1048576.0f, -2e6f, 3e38f};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    player->shield = 1 << 30;  // contacts never end the game here
    for (int crowd = 0; crowd < 400; ++crowd) {
        SCOPED_TRACE(crowd);
        // From a few spots to the whole world, beyond it now and then.
        const float span = crowd % 4 == 0 ? 40.0f : crowd % 4 == 1 ? 200.0f : 700.0f;
        const float cornerX = unit(random) * (640.0f - span / 2),
                    cornerY = unit(random) * (480.0f - span / 2);
        auto place = [&](float corner) {
            if (random() % 50 == 0) return odd[random() % (sizeof odd / sizeof odd[0])];
            return corner + unit(random) * span - span / 8;
        };
        const int enemyCount = static_cast<int>(random() % 160);
        std::vector<Enemy*> crowdOf;
        for (int i = 0; i < enemyCount; ++i) {
            Enemy* e = enemyAt(place(cornerX), place(cornerY));
            if (random() % 4 == 0) e->width = widths[random() % (sizeof widths / sizeof widths[0])];
            e->frozen = random() % 5 == 0;
            crowdOf.push_back(e);
        }
        const int shotCount = static_cast<int>(random() % 120);
        for (int i = 0; i < shotCount; ++i) {
            PlayerBullet* b = shotAt(random() % 2 ? killerKind : freezerKind, place(cornerX), place(cornerY));
            if (!crowdOf.empty() && random() % 6 == 0) b->shooter = crowdOf[random() % crowdOf.size()]->id;
            if (random() % 10 == 0) b->width = widths[random() % (sizeof widths / sizeof widths[0])];
        }
        const Outcome want = byThePairLoop();
        checkCollisions();
        const Outcome got = asPlayed();
        EXPECT_EQ(got.survivors, want.survivors);
        EXPECT_EQ(got.frozen, want.frozen);
        EXPECT_EQ(got.shots, want.shots);
        EXPECT_EQ(got.score, want.score);
        ASSERT_EQ(got.explosions.size(), want.explosions.size());
        for (size_t i = 0; i < got.explosions.size(); ++i) {
            // NaN places compare by their bits' meaning: both NaN.
            const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
            EXPECT_TRUE(same(got.explosions[i].first, want.explosions[i].first) &&
                        same(got.explosions[i].second, want.explosions[i].second))
                << "explosion " << i;
        }
        enemies.clear();
        playerBullets.clear();
        explosions.clear();
        player->score = 0;
    }
}

}  // namespace
