#include "world/enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "assets/images.h"
#include "shell/loop.h"
#include "support/scripted_io.h"
#include "support/world_fixture.h"
#include "world/game_random.h"
#include "world/game_state.h"
#include "world/heading.h"
#include "world/player.h"

namespace {

using EnemyTest = WorldFixture;

enum Edge { leftEdge, rightEdge, topEdge, bottomEdge };

struct Predicted {
    float speed;
    float x;
    float y;
    Edge edge;
    int nextDraw;  // what the generator gives once the enemy has drawn its four
};

// The four draws in their order: speed, side or top/bottom, place along the
// edge, which of the two.
Predicted predictEnemy(unsigned seed) {
    seedGameRandom(seed);
    Predicted p{};
    p.speed = static_cast<float>(gameRandom() % 20) / 20.0f + 0.5f;
    const bool sideEdge = gameRandom() % 2 == 0;
    const int along = gameRandom();
    const bool odd = gameRandom() % 2 != 0;
    if (sideEdge) {
        p.y = static_cast<float>(along % 480);
        p.x = odd ? -24.0f : 640.0f;
        p.edge = odd ? leftEdge : rightEdge;
    } else {
        p.x = static_cast<float>(along % 640);
        p.y = odd ? -24.0f : 480.0f;
        p.edge = odd ? topEdge : bottomEdge;
    }
    p.nextDraw = gameRandom();
    return p;
}

TEST_F(EnemyTest, ConstructionDrawsFourValuesAndStartsOutsideAnEdge) {
    SDL_Surface* strip = solidSurface(432, 24, 0x00FF00);
    SDL_Surface* frozenStrip = solidSurface(432, 24, 0x0000FF);
    enemyImage = strip;
    enemyFrozenImage = frozenStrip;
    std::set<Edge> edgesSeen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const Predicted want = predictEnemy(seed);
        seedGameRandom(seed);
        Enemy* e = new Enemy;
        EXPECT_EQ(gameRandom(), want.nextDraw) << "exactly four draws";
        EXPECT_EQ(e->speed, want.speed);
        EXPECT_EQ(e->x, want.x);
        EXPECT_EQ(e->y, want.y);
        EXPECT_EQ(e->pathX, e->x);
        EXPECT_EQ(e->pathY, e->y);
        EXPECT_EQ(e->orbitPhase, 0.0f);
        EXPECT_EQ(e->heading, 0.0f);
        EXPECT_EQ(e->width, 24);
        EXPECT_EQ(e->height, 24);
        EXPECT_EQ(e->frameRect.x, 0);
        EXPECT_EQ(e->frameRect.w, 24);
        EXPECT_EQ(e->frameRect.h, 24);
        EXPECT_EQ(e->frame, 0);
        EXPECT_EQ(e->frameDelay, 1);
        EXPECT_EQ(e->frameCount, 18);
        EXPECT_FALSE(e->frozen);
        EXPECT_FALSE(e->fireRequested);
        EXPECT_EQ(e->image, strip);
        EXPECT_EQ(e->frozenImage, frozenStrip);
        EXPECT_EQ(enemies.last(), e);
        edgesSeen.insert(want.edge);
        // Along its edge the enemy may start anywhere, in or out of view.
        if (want.edge == leftEdge || want.edge == rightEdge) {
            EXPECT_GE(e->y, 0.0f);
            EXPECT_LE(e->y, 479.0f);
        } else {
            EXPECT_GE(e->x, 0.0f);
            EXPECT_LE(e->x, 639.0f);
        }
        EXPECT_GE(e->speed, 0.5f);
        EXPECT_LE(e->speed, 1.45f);
    }
    EXPECT_EQ(edgesSeen.size(), 4u) << "the seeds should cover every edge";
    EXPECT_EQ(enemies.count, 40);
    enemies.clear();
    enemyImage = enemyFrozenImage = nullptr;
    SDL_FreeSurface(strip);
    SDL_FreeSurface(frozenStrip);
}

TEST_F(EnemyTest, SpawnTimerFollowsTheTickTime) {
    struct Case {
        uint32_t tickTime;
        bool spawns;
    };
    const Case cases[] = {{0, true},   {17, true},   {18, false},  {499, false},  {500, true},
                          {517, true}, {518, false}, {1000, true}, {4999, false}, {5012, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickTime);
        spawnPending = false;
        runSpawnTimer(c.tickTime, *player);
        EXPECT_EQ(spawnPending, c.spawns);
    }

    // From any start, the tick times 18 ms apart hit the window once in every
    // 500 ms: 27 or 28 ticks apart.
    for (uint32_t start : {18u, 7u, 1234u}) {
        SCOPED_TRACE(start);
        int spawns = 0;
        int lastSpawnTick = -1;
        for (int tick = 0; tick < 2800; ++tick) {
            spawnPending = false;
            runSpawnTimer(start + 18u * tick, *player);
            if (!spawnPending) continue;
            if (lastSpawnTick >= 0) {
                const int gap = tick - lastSpawnTick;
                EXPECT_TRUE(gap == 27 || gap == 28) << gap;
            }
            lastSpawnTick = tick;
            ++spawns;
        }
        EXPECT_NEAR(spawns, 2800 * 18 / 500, 1);
    }

    player->dead = true;
    spawnPending = false;
    runSpawnTimer(1000, *player);
    EXPECT_FALSE(spawnPending);
}

// Through the loop: the spawn is decided by the tick time, and the same pass
// creates the enemy and leaves nothing pending.
TEST_F(EnemyTest, APendingSpawnIsConsumedInTheSamePass) {
    ScriptedIo io;
    io.install();
    gameState->mode = modePlaying;
    nextTick = 482;  // the next tick's time is 500
    io.now = 481;
    runPass();  // no tick: the clock is early
    EXPECT_EQ(enemies.count, 0);
    io.now = 482;
    runPass();
    EXPECT_EQ(nextTick, 500u);
    EXPECT_EQ(enemies.count, 1);
    EXPECT_FALSE(spawnPending);
    runPass();  // no tick, no spawn
    EXPECT_EQ(enemies.count, 1);
    ScriptedIo::uninstall();
}

TEST_F(EnemyTest, FirstUpdateMovesToThePathPointPlusTheOrbitRadius) {
    // The player at (308, 228), straight to the right of the path point.
    Enemy* e = enemyAt(100.0f, 228.0f, 1.35f);
    e->update(*player);
    EXPECT_EQ(e->heading, 0.0f);
    EXPECT_EQ(e->pathX, 101.35f);
    EXPECT_EQ(e->pathY, 228.0f);
    EXPECT_EQ(e->x, 101.35f + 13.5f);
    EXPECT_EQ(e->y, 228.0f);
    EXPECT_EQ(e->orbitPhase, 0.1f);
}

// The path point homes in single precision; the orbit is taken in double
// precision with each product rounded to float before it is added. Starts all
// round the world give many headings, since each path runs straight.
TEST_F(EnemyTest, MotionAndOrbitOverManyTicks) {
    std::vector<std::pair<float, float>> starts;
    for (int along = 0; along < 640; along += 8) {
        starts.push_back({float(along), -24.0f});
        starts.push_back({float(along), 480.0f});
    }
    for (int along = 0; along < 480; along += 8) {
        starts.push_back({-24.0f, float(along)});
        starts.push_back({640.0f, float(along)});
    }
    const float speeds[] = {0.5f, 0.85f, 1.45f, 1.1f};
    for (size_t i = 0; i < starts.size(); ++i) {
        const float speed = speeds[i % 4];
        float pathX = starts[i].first, pathY = starts[i].second, phase = 0.0f;
        SCOPED_TRACE(testing::Message() << pathX << ", " << pathY << " at " << speed);
        Enemy* e = enemyAt(pathX, pathY, speed);
        for (int tick = 1; tick <= 80; ++tick) {
            SCOPED_TRACE(tick);
            const float heading = headingTo(player->x - pathX, pathY - player->y);
            pathX += speed * cosf(heading);
            pathY += speed * sinf(heading);
            const double radius = speed * 10.0f;
            const float wantX = pathX + static_cast<float>(radius * std::cos(double(phase)));
            const float wantY = pathY + static_cast<float>(radius * std::sin(double(phase)));
            phase += 0.1f;
            e->update(*player);
            ASSERT_EQ(e->heading, heading);
            ASSERT_EQ(e->pathX, pathX);
            ASSERT_EQ(e->pathY, pathY);
            ASSERT_EQ(e->x, wantX);
            ASSERT_EQ(e->y, wantY);
            ASSERT_EQ(e->orbitPhase, phase);
        }
        enemies.remove(e);
    }
}

// Whatever the phase, and whatever phase was met before it in the same slot
// of the orbit's table: phases a tenth of a radian apart, 1,638.4 apart (one
// slot), the float sums' own, negative, huge and not finite.
TEST_F(EnemyTest, TheOrbitIsTheDoubleCosineAndSineOfAnyPhase) {
    float sum = 0.0f;
    for (int k = 0; k < 20000; ++k) sum += 0.1f;
    const float phases[] = {0.0f,  0.1f, 0.15f,   1638.4f,  1638.45f, 0.0f, 1638.4f, sum,     sum,   -0.3f,
                            -1e9f, 2e8f, 1.5e37f, INFINITY, NAN,      0.1f, 3276.8f, 1638.4f, 0.05f, 819.2f};
    Enemy* e = enemyAt(100.0f, 228.0f, 1.35f);
    for (float phase : phases) {
        SCOPED_TRACE(phase);
        e->orbitPhase = phase;
        const float pathX = e->pathX + 1.35f;  // level with the player: heading 0
        const double radius = 1.35f * 10.0f;
        const float wantX = pathX + static_cast<float>(radius * std::cos(double(phase)));
        const float wantY = e->pathY + static_cast<float>(radius * std::sin(double(phase)));
        e->update(*player);
        if (std::isnan(wantX)) {
            EXPECT_TRUE(std::isnan(e->x) && std::isnan(e->y));
        } else {
            EXPECT_EQ(e->x, wantX);
            EXPECT_EQ(e->y, wantY);
        }
    }
    enemies.remove(e);
}

// The heading is taken from the path point to the player's top-left corner.
TEST_F(EnemyTest, HeadingPointsFromThePathPointToThePlayer) {
    struct Case {
        const char* where;
        float pathX, pathY;
        float heading;
    };
    // Player at (308, 228).
    const Case cases[] = {
        {"player below", 308.0f, 100.0f, 1.5707964f},
        {"player above", 308.0f, 400.0f, 4.712389f},
        {"player to the left", 500.0f, 228.0f, 3.1415927f},
        {"player to the right", 10.0f, 228.0f, 0.0f},
        {"player up and to the right", 208.0f, 328.0f, atanf(1.0f) + 4.712389f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Enemy* e = enemyAt(c.pathX, c.pathY, 1.0f);
        e->update(*player);
        EXPECT_EQ(e->heading, c.heading);
        enemies.remove(e);
    }
}

TEST_F(EnemyTest, FrozenForExactly500UpdatesThenMovesAgain) {
    Enemy* e = enemyAt(50.0f, 228.0f, 1.0f);  // level with the player: heading 0
    e->update(*player);
    e->frozen = true;
    e->freezeTimer = 0;
    const float x = e->x, y = e->y, pathX = e->pathX, heading = e->heading, phase = e->orbitPhase;
    for (int update = 1; update <= 500; ++update) {
        e->update(*player);
        EXPECT_EQ(e->freezeTimer, update);
        EXPECT_EQ(e->frozen, update < 500) << update;
        ASSERT_EQ(e->x, x) << update;
        ASSERT_EQ(e->y, y) << update;
        ASSERT_EQ(e->pathX, pathX);
        ASSERT_EQ(e->heading, heading);
        ASSERT_EQ(e->orbitPhase, phase);
    }
    e->update(*player);
    EXPECT_EQ(e->freezeTimer, 500) << "the timer stops where it thawed";
    EXPECT_EQ(e->pathX, pathX + 1.0f) << "moves on from where it stopped";
    EXPECT_EQ(e->orbitPhase, phase + 0.1f);
}

// The animation is the tick's business, not the update's: a frozen enemy
// keeps cycling its frames.
TEST_F(EnemyTest, AFrozenEnemyKeepsAnimatingThroughTheTick) {
    Enemy* e = enemyAt(50.0f, 60.0f, 1.0f);
    e->frozen = true;
    e->freezeTimer = 0;
    for (int tick = 0; tick < 6; ++tick) playTick(18u * (tick + 1));
    EXPECT_EQ(e->frame, 3);
    EXPECT_EQ(e->frameRect.x, 72);
    EXPECT_TRUE(e->frozen);
    EXPECT_EQ(e->x, 50.0f);
}

TEST_F(EnemyTest, WithThePlayerDeadEnemiesNeitherSteerNorDrawNorFire) {
    player->dead = true;
    Enemy* roaming = enemyAt(100.0f, 400.0f, 0.75f);  // never steered: heading 0
    Enemy* frozen = enemyAt(200.0f, 400.0f, 0.75f);
    frozen->frozen = true;
    frozen->freezeTimer = 498;
    seedGameRandom(77);
    const int firstDraw = gameRandom();
    seedGameRandom(77);
    for (int tick = 1; tick <= 400; ++tick) {
        roaming->update(*player);
        frozen->update(*player);
    }
    EXPECT_EQ(gameRandom(), firstDraw) << "no fire decision, no draw";
    EXPECT_FALSE(roaming->fireRequested);
    EXPECT_FALSE(frozen->fireRequested);
    EXPECT_EQ(roaming->heading, 0.0f);
    EXPECT_EQ(roaming->pathY, 400.0f);
    EXPECT_GT(roaming->pathX, 100.0f + 0.75f * 399);
    // Frozen ones go on counting and thaw, then drift along their heading.
    EXPECT_FALSE(frozen->frozen);
    EXPECT_EQ(frozen->freezeTimer, 500);
    EXPECT_EQ(frozen->heading, 0.0f);
    EXPECT_GT(frozen->pathX, 200.0f);
}

// The fire decision's rule: a frozen enemy fires when its first draw is a
// multiple of 100, else when a second draw is a multiple of 1000; a roaming
// enemy draws once and fires on a multiple of 1000. Each case finds a seed
// whose draws are of its kind and holds both enemies to the rule's outcome.
TEST_F(EnemyTest, FireDecisionFollowsTheDrawsOfTheRule) {
    const struct {
        const char* draws;
        bool (*fits)(int first, int second);
        bool roamingFires, frozenFires;
        int frozenDraws;
    } cases[] = {
        {"first a multiple of 1000", [](int first, int) { return first % 1000 == 0; }, true, true, 1},
        {"first a multiple of 100, not of 1000",
         [](int first, int) { return first % 100 == 0 && first % 1000 != 0; }, false, true, 1},
        {"first no multiple of 100, second of 1000",
         [](int first, int second) { return first % 100 != 0 && second % 1000 == 0; }, false, true, 2},
        {"neither", [](int first, int second) { return first % 100 != 0 && second % 1000 != 0; }, false,
         false, 2},
    };
    Enemy* e = enemyAt(100.0f, 100.0f, 1.0f);
    for (const auto& c : cases) {
        unsigned seed = 1;
        int draws[3] = {};
        for (;; ++seed) {
            ASSERT_LT(seed, 1000000u) << c.draws << ": no seed found";
            seedGameRandom(seed);
            for (int& d : draws) d = gameRandom();
            if (c.fits(draws[0], draws[1])) break;
        }
        for (bool frozen : {false, true}) {
            e->x = e->pathX = 100.0f;
            e->y = e->pathY = 100.0f;
            e->frozen = frozen;
            e->freezeTimer = 0;
            e->fireRequested = false;
            seedGameRandom(seed);
            e->update(*player);
            const char* kind = frozen ? "frozen" : "roaming";
            EXPECT_EQ(e->fireRequested, frozen ? c.frozenFires : c.roamingFires) << c.draws << ", " << kind;
            // The next draw tells how many the decision took.
            EXPECT_EQ(gameRandom(), draws[frozen ? c.frozenDraws : 1]) << c.draws << ", " << kind;
        }
    }
}

// The update that thaws an enemy makes the roaming decision: one draw.
TEST_F(EnemyTest, TheThawingUpdateDrawsOnce) {
    Enemy* e = enemyAt(100.0f, 100.0f, 1.0f);
    e->frozen = true;
    e->freezeTimer = 499;
    seedGameRandom(5);
    gameRandom();
    const int second = gameRandom();
    seedGameRandom(5);
    e->update(*player);
    EXPECT_FALSE(e->frozen);
    EXPECT_EQ(gameRandom(), second);
}

}  // namespace
