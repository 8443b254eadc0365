#include "world/collisions.h"

#include <cstring>

#include "audio/sound.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/player.h"
#include "world/player_bullet.h"

namespace {

const int32_t killerScore = 10;
const int32_t freezerScore = 5;
const int32_t contactDamage = 2;
const int32_t bulletDamage = 1;

// |x| < 2^20, read from its bits: neither NaN nor infinite, and in range for
// a conversion to int. Integer work only: on the handheld every float
// operation is a call into the soft-float library.
bool withinExactRange(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7fffffffu) < 0x49800000u;
}

// Along one axis, in half pixels: true only when the centres are at least
// rA + rB apart on it, which is at least sqrt(rA^2 + rB^2), so the float test
// below must fail whatever the other axis holds. Below 2^20 and for widths up
// to 1024 the float sums are off by under a quarter pixel and the truncations
// by under two: three pixels of slack cover both.
bool apartAlong(float a, float b, int32_t offset, int32_t limit) {
    if (!withinExactRange(a) || !withinExactRange(b)) return false;
    const int32_t d = 2 * (static_cast<int32_t>(a) - static_cast<int32_t>(b)) + offset;
    return d >= limit || d <= -limit;
}

// Anything it cannot decide exactly is left to the float test.
bool farApart(const Sprite& a, const Sprite& b) {
    if (a.width < 0 || a.width > 1024 || b.width < 0 || b.width > 1024) return false;
    const int32_t offset = a.width - b.width;
    const int32_t limit = a.width + b.width + 6;
    return apartAlong(a.x, b.x, offset, limit) || apartAlong(a.y, b.y, offset, limit);
}

void hitPlayer(Player& p, int32_t damage) {
    p.takeHit(damage);
    if (p.shield != 0) return;
    p.dead = true;
    playSound(explosionSound);
    new Explosion(centreX(p), centreY(p));
}

// The first enemy in list order that the bullet overlaps, its shooter aside.
Enemy* enemyHitBy(const PlayerBullet& b) {
    for (Enemy* e = enemies.head; e; e = e->next) {
        if (e->id != b.shooter && overlaps(b, *e)) return e;
    }
    return nullptr;
}

void resolvePlayerBullets(Player& p) {
    for (PlayerBullet* b = playerBullets.head; b;) {
        PlayerBullet* next = b->next;
        if (outsideWorld(*b)) {
            playerBullets.remove(b);
        } else if (Enemy* e = enemyHitBy(*b)) {
            if (b->kind != freezerKind) {
                destroyEnemy(e);
                p.score += killerScore;
            } else if (!e->frozen) {
                e->freezeTimer = 0;
                e->frozen = true;
                p.score += freezerScore;
            }
            playerBullets.remove(b);
        }
        b = next;
    }
}

void resolveContacts(Player& p) {
    if (p.dead) return;
    // Runs to the end even once the player has died in it.
    for (Enemy* e = enemies.head; e;) {
        Enemy* next = e->next;
        if (overlaps(*e, p)) {
            destroyEnemy(e);
            hitPlayer(p, contactDamage);
        }
        e = next;
    }
}

void resolveEnemyBullets(Player& p) {
    for (EnemyBullet* b = enemyBullets.head; b;) {
        EnemyBullet* next = b->next;
        if (outsideWorld(*b)) {
            enemyBullets.remove(b);
        } else if (!p.dead && overlaps(*b, p)) {
            enemyBullets.remove(b);
            hitPlayer(p, bulletDamage);
        }
        b = next;
    }
}

}  // namespace

bool overlaps(const Sprite& a, const Sprite& b) {
    if (farApart(a, b)) return false;
    const float ra = static_cast<float>(a.width) * 0.5f;
    const float rb = static_cast<float>(b.width) * 0.5f;
    const float dx = (a.x + ra) - (b.x + rb);
    const float dy = (a.y + ra) - (b.y + rb);
    return dx * dx + dy * dy < ra * ra + rb * rb;
}

bool outsideWorld(const Sprite& s) {
    return s.x < 0.0f || s.x > camera->worldWidth || s.y < 0.0f || s.y > camera->worldHeight;
}

void checkCollisions() {
    resolvePlayerBullets(*player);
    resolveContacts(*player);
    resolveEnemyBullets(*player);
}
