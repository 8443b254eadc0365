#include "world/collisions.h"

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
