#include "world/enemy.h"

#include <cmath>
#include <cstring>

#include "assets/images.h"
#include "audio/sound.h"
#include "platform/game_terms.h"
#include "world/camera.h"
#include "world/explosion.h"
#include "world/game_random.h"
#include "world/heading.h"
#include "world/player.h"

EntityList<Enemy> enemies;
bool spawnPending = false;

namespace {

const int32_t freezeTicks = 500;
const uint32_t spawnIntervalMs = 500;  // two enemies a second
const float orbitStep = 0.1f;
EnemyId lastEnemyId = noShooter;

// The cosine and sine of an orbit phase, in double as the orbit takes them:
// on the handheld a double cosine and sine take over a thousand instructions
// of the soft-float library. Every enemy steps through the same phases from 0
// (the float sums of 0.1), one a tick, and enemies spawn 500 ms apart: the
// phase an enemy needs now, the enemy before it needed some 28 ticks ago. One
// slot for each tenth of a radian keeps it that long; 16,384 slots hold the
// phases of some 590 enemies' lives. The slot holds the phase's bits, so a
// value is only ever the cosine and sine of that very phase.
struct OrbitTurn {
    uint32_t phaseBits;
    bool known;
    double cosine;
    double sine;
};
const uint32_t orbitSlots = 16384;
OrbitTurn orbitTurns[orbitSlots];

// Below 2^27 and not negative (nor a NaN): a tenth of it fits 32 bits.
const uint32_t slottedPhaseBits = 0x4D000000;

const OrbitTurn& orbitTurn(float phase) {
    uint32_t bits;
    std::memcpy(&bits, &phase, sizeof bits);
    static OrbitTurn unslotted;
    OrbitTurn& turn = bits < slottedPhaseBits
                          ? orbitTurns[static_cast<uint32_t>(phase * 10.0f) & (orbitSlots - 1)]
                          : unslotted;
    if (!turn.known || turn.phaseBits != bits) {
        const double d = static_cast<double>(phase);
        turn = {bits, true, std::cos(d), std::sin(d)};
    }
    return turn;
}

void placeOnEdge(Enemy& e) {
    const int32_t w = static_cast<int32_t>(camera->worldWidth);
    const int32_t h = static_cast<int32_t>(camera->worldHeight);
    if (gameRandom() % 2 == 0) {
        e.y = static_cast<float>(gameRandom() % h);
        e.x = gameRandom() % 2 != 0 ? static_cast<float>(-e.width) : camera->worldWidth;
    } else {
        e.x = static_cast<float>(gameRandom() % w);
        e.y = gameRandom() % 2 != 0 ? static_cast<float>(-e.height) : camera->worldHeight;
    }
}

void decideFire(Enemy& e) {
    if (e.frozen && gameRandom() % 100 == 0) {
        e.fireRequested = true;
    } else if (gameRandom() % 1000 == 0) {
        e.fireRequested = true;
    }
}

}  // namespace

Enemy::Enemy() : id(++lastEnemyId) {
    enemies.append(this);
    width = 24;
    height = 24;
    image = enemyImage;
    frozenImage = enemyFrozenImage;
    speed = static_cast<float>(gameRandom() % 20) / 20.0f + 0.5f;
    frameRect = {0, 0, 24, 24};
    frameDelay = 1;
    frameCount = 18;
    placeOnEdge(*this);
    pathX = x;
    pathY = y;
}

Enemy::~Enemy() { --enemies.count; }

void Enemy::update(const Player& p) {
    const float dx = p.x - pathX;
    const float ndy = pathY - p.y;
    if (frozen) {
        ++freezeTimer;
        if (freezeTimer == freezeTicks) frozen = false;
        if (!p.dead) decideFire(*this);
        return;
    }
    if (!p.dead) heading = headingTo(dx, ndy);
    pathX += speed * std::cos(heading);
    pathY += speed * std::sin(heading);
    // The orbit is taken in double precision; each product rounds to float.
    const double radius = static_cast<double>(speed * 10.0f);
    const OrbitTurn& turn = orbitTurn(orbitPhase);
    x = pathX + static_cast<float>(radius * turn.cosine);
    y = pathY + static_cast<float>(radius * turn.sine);
    orbitPhase += orbitStep;
    if (p.dead) return;
    decideFire(*this);
}

void runSpawnTimer(uint32_t tickTime, const Player& p) {
    if (tickTime % spawnIntervalMs < tickMs && !p.dead) spawnPending = true;
}

void destroyEnemy(Enemy* e) {
    playSound(explosionSound);
    new Explosion(centreX(*e), centreY(*e));
    enemies.remove(e);
}
