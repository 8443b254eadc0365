#include "world/collisions.h"

#include <cstring>
#include <vector>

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

// A sprite's centre in half pixels, from its corner truncated to whole
// pixels, when that is exact enough for the pre-reject below.
struct Reach {
    bool exact;
    int32_t centreX;
    int32_t centreY;
};

Reach reachOf(const Sprite& s) {
    if (s.width < 0 || s.width > 1024 || !withinExactRange(s.x) || !withinExactRange(s.y)) {
        return {false, 0, 0};
    }
    return {true, 2 * static_cast<int32_t>(s.x) + s.width, 2 * static_cast<int32_t>(s.y) + s.width};
}

// True only when the float test must fail: the centres at least rA + rB
// apart along x or y, which is at least sqrt(rA^2 + rB^2). Below 2^20 and for
// widths up to 1024 the float sums are off by under a quarter pixel and the
// truncations by under two: three pixels of slack cover both. Anything it
// cannot decide exactly is left to the float test.
inline bool farApart(const Sprite& a, const Reach& ra, const Sprite& b, const Reach& rb) {
    if (!ra.exact || !rb.exact) return false;
    const int32_t limit = a.width + b.width + 6;
    const int32_t dx = ra.centreX - rb.centreX;
    const int32_t dy = ra.centreY - rb.centreY;
    return dx >= limit || dx <= -limit || dy >= limit || dy <= -limit;
}

bool floatOverlap(const Sprite& a, const Sprite& b) {
    const float ra = static_cast<float>(a.width) * 0.5f;
    const float rb = static_cast<float>(b.width) * 0.5f;
    const float dx = (a.x + ra) - (b.x + rb);
    const float dy = (a.y + ra) - (b.y + rb);
    return dx * dx + dy * dy < ra * ra + rb * rb;
}

// The enemies in list order with their reach, taken once a pass: every
// player bullet is tested against every enemy, and nothing moves meanwhile.
// A destroyed enemy's entry is emptied.
struct Candidate {
    Enemy* enemy;
    Reach reach;
};
std::vector<Candidate> candidates;

void hitPlayer(Player& p, int32_t damage) {
    p.takeHit(damage);
    if (p.shield != 0) return;
    p.dead = true;
    playSound(explosionSound);
    new Explosion(centreX(p), centreY(p));
}

// The first enemy in list order that the bullet overlaps, its shooter aside.
Candidate* enemyHitBy(const PlayerBullet& b) {
    const Reach rb = reachOf(b);
    for (Candidate& c : candidates) {
        Enemy* e = c.enemy;
        if (e && e->id != b.shooter && !farApart(b, rb, *e, c.reach) && floatOverlap(b, *e)) {
            return &c;
        }
    }
    return nullptr;
}

void resolvePlayerBullets(Player& p) {
    candidates.clear();
    for (Enemy* e = enemies.head; e; e = e->next) candidates.push_back({e, reachOf(*e)});
    for (PlayerBullet* b = playerBullets.head; b;) {
        PlayerBullet* next = b->next;
        if (outsideWorld(*b)) {
            playerBullets.remove(b);
        } else if (Candidate* hit = enemyHitBy(*b)) {
            Enemy* e = hit->enemy;
            if (b->kind != freezerKind) {
                hit->enemy = nullptr;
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
    candidates.clear();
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
    return !farApart(a, reachOf(a), b, reachOf(b)) && floatOverlap(a, b);
}

bool outsideWorld(const Sprite& s) {
    return s.x < 0.0f || s.x > camera->worldWidth || s.y < 0.0f || s.y > camera->worldHeight;
}

void checkCollisions() {
    resolvePlayerBullets(*player);
    resolveContacts(*player);
    resolveEnemyBullets(*player);
}
