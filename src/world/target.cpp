#include "world/target.h"

#include <cmath>

#include "assets/images.h"
#include "world/camera.h"
#include "world/player.h"

Target* target = nullptr;

namespace {

const double orbitRadius = 70.0;

}  // namespace

Target::Target() {
    width = 16;
    height = 16;
    speed = 0.08726647f;  // 5 degrees a tick
    image = targetImage;
    x = static_cast<float>((static_cast<int32_t>(camera->worldWidth) >> 1) - 80);
    y = static_cast<float>((static_cast<int32_t>(camera->worldHeight) >> 1) - 60);
}

void Target::update(const Player& p) {
    if (rotateClockwise) {
        bearing += speed;
    } else if (rotateCounterClockwise) {
        bearing -= speed;
    }
    // Placed in double precision, rounded once to float.
    const float cx = (p.x + static_cast<float>(p.width >> 1)) - static_cast<float>(width >> 1);
    x = static_cast<float>(static_cast<double>(cx) + std::cos(static_cast<double>(bearing)) * orbitRadius);
    const float cy = (p.y + static_cast<float>(p.height >> 1)) - static_cast<float>(height >> 1);
    y = static_cast<float>(static_cast<double>(cy) + std::sin(static_cast<double>(bearing)) * orbitRadius);
}
