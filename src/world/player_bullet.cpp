#include "world/player_bullet.h"

#include <cmath>

#include "assets/images.h"
#include "audio/sound.h"
#include "world/enemy.h"
#include "world/flight.h"
#include "world/heading.h"
#include "world/player.h"
#include "world/target.h"

EntityList<PlayerBullet> playerBullets;

namespace {

void aim(PlayerBullet& b, float dx, float ndy) {
    b.heading = headingTo(dx, ndy);
    b.vx = b.speed * std::cos(b.heading);
    b.vy = b.speed * std::sin(b.heading);
}

}  // namespace

PlayerBullet::PlayerBullet(const Player& p, const Target& t, uint8_t k) {
    playerBullets.append(this);
    width = 4;
    height = 4;
    kind = k;
    shooter = noShooter;
    x = centreX(p);
    y = centreY(p);
    speed = 2.5f;
    image = k != freezerKind ? killerBulletImage : freezerBulletImage;
    const float dx = centreX(t) - centreX(*this);
    const float ndy = -(centreY(t) - centreY(*this));
    aim(*this, dx, ndy);
}

PlayerBullet::PlayerBullet(const Enemy& s, const Enemy& e) {
    playerBullets.append(this);
    width = 7;
    height = 7;
    kind = killerKind;
    shooter = s.id;
    x = centreX(s);
    y = centreY(s);
    image = killerBulletImage;
    speed = 5.0f;
    // The centre of a 7-pixel shot is taken as its corner plus 3.
    const float dx = centreX(e) - (x + 3.0f);
    const float ndy = -(centreY(e) - (y + 3.0f));
    aim(*this, dx, ndy);
}

PlayerBullet::~PlayerBullet() { --playerBullets.count; }

PlayerBullet* PlayerBullet::advance() { return flyOneTick(*this); }

void fireFreezer(const Player& p, const Target& t) {
    playSound(playerFireSound);
    new PlayerBullet(p, t, freezerKind);
}

void fireKiller(const Player& p, const Target& t) {
    playSound(playerFireSound);
    new PlayerBullet(p, t, killerKind);
}
