#include "world/player.h"

#include "assets/images.h"
#include "world/camera.h"

Player* player = nullptr;

namespace {

const float diagonal = 1.4142135f;
const int32_t hitFlashSteps = 5;
const int32_t playerSize = 24;
const int32_t startShield = 20;

// The world's centre, less half the player's size.
void placeAtStart(Player& p) {
    p.x = static_cast<float>((static_cast<int32_t>(camera->worldWidth) >> 1) - 12);
    p.y = static_cast<float>((static_cast<int32_t>(camera->worldHeight) >> 1) - 12);
}

}  // namespace

Player::Player() {
    frameRect = {0, 0, playerSize, playerSize};
    speed = 2.0f;
    frameDelay = 1;
    frameCount = 18;
    image = playerImage;
    hitImage = playerHitImage;
    restart();
}

void Player::restart() {
    placeAtStart(*this);
    width = playerSize;
    height = playerSize;
    shield = startShield;
    score = 0;
    dead = false;
    hit = false;
    hitTimer = 0;
}

void Player::move() {
    // The first matching row wins, so opposite flags never cancel.
    const float s = speed;
    const float d = s / diagonal;
    if (movingRight && movingUp) {
        x += d;
        y -= d;
    } else if (movingRight && movingDown) {
        x += d;
        y += d;
    } else if (movingLeft && movingUp) {
        x -= d;
        y -= d;
    } else if (movingLeft && movingDown) {
        x -= d;
        y += d;
    } else if (movingRight) {
        x += s;
    } else if (movingLeft) {
        x -= s;
    } else if (movingDown) {
        y += s;
    } else if (movingUp) {
        y -= s;
    }
    const WorldPoint kept = camera->follow(x, y, width, height);
    x = kept.x;
    y = kept.y;
    if (hit) {
        ++hitTimer;
        if (hitTimer == hitFlashSteps) hit = false;
    }
}

void Player::takeHit(int32_t damage) {
    shield -= damage;
    if (shield <= 0) shield = 0;
    hit = true;
    hitTimer = 0;
}
