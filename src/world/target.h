// The aiming mark: circles the player's centre at 70 pixels.
#pragma once

#include "world/sprite.h"

struct Player;

struct Target : Sprite {
    bool rotateClockwise = false;         // B held
    bool rotateCounterClockwise = false;  // A held
    float bearing = 0.0f;                 // never wrapped: grows or shrinks without bound

    Target();
    void update(const Player& player);
};

extern Target* target;
