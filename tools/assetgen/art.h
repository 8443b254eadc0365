#pragma once
#include "canvas.h"

// The game's pictures. Strips lay their frames side by side; sprites have binary alpha.
namespace art {

constexpr int shipFrames = 18;  // player and enemy strips, each frame held two ticks
constexpr int shipFrameSize = 24;
constexpr int explosionFrames = 15;  // each held three ticks
constexpr int explosionFrameSize = 32;

// One frame of the player's ship, `scale` pixels per unit of its 24-unit design.
Canvas shipFrame(int frame, bool hit, float scale = 1.f);
Canvas playerStrip(bool hit);
Canvas enemyFrame(int frame, bool frozen);
Canvas enemyStrip(bool frozen);
Canvas explosionStrip();
Canvas killerBullet();
Canvas freezerBullet();
Canvas enemyBullet();
Canvas target();
Canvas ground();
Canvas menuBackdrop();
// The desktop icon, size x size, drawn from the ship's design at that size.
Canvas icon(int size);

// Lays frames side by side.
Canvas strip(int frames, int size, Canvas (*frame)(int, bool), bool variant);

}  // namespace art
