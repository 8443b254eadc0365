#include "world/enemy_bullet.h"

#include <cmath>

#include "assets/images.h"
#include "audio/sound.h"
#include "world/enemy.h"
#include "world/flight.h"
#include "world/heading.h"
#include "world/player.h"
#include "world/player_bullet.h"

EntityList<EnemyBullet> enemyBullets;

EnemyBullet::EnemyBullet(const Enemy& s, const Player& p) {
    enemyBullets.append(this);
    width = 4;
    height = 4;
    image = enemyBulletImage;
    x = centreX(s);
    y = centreY(s);
    speed = 2.5f;
    // 2.0 stands for the bullet's own half width.
    const float dx = centreX(p) - (x + 2.0f);
    const float ndy = (y + 2.0f) - centreY(p);
    heading = headingTo(dx, ndy);
    vx = speed * std::cos(heading);
    vy = speed * std::sin(heading);
}

EnemyBullet::~EnemyBullet() { --enemyBullets.count; }

EnemyBullet* EnemyBullet::advance() { return flyOneTick(*this); }

namespace {

// A frozen enemy aims at the head of the list, or at the second enemy when it
// is the head itself; alone, it has no one to shoot.
const Enemy* frozenTargetFor(const Enemy* shooter) {
    return shooter != enemies.head ? enemies.head : enemies.head->next;
}

}  // namespace

void fireEnemyShots() {
    for (Enemy* e = enemies.head; e; e = e->next) {
        if (!e->fireRequested) continue;
        e->fireRequested = false;
        if (!e->frozen) {
            playSound(enemyFireSound);
            new EnemyBullet(*e, *player);
            continue;
        }
        if (const Enemy* victim = frozenTargetFor(e)) {
            playSound(enemyFireSound);
            new PlayerBullet(*e, *victim);
        }
    }
}
