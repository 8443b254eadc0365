// The ship the user steers. It carries the game's two numbers, shield and
// score, and its two states, hit (a short flash) and dead (game over).
#pragma once

#include "world/sprite.h"

struct Player : Sprite {
    SDL_Surface* hitImage = nullptr;  // same frame layout as image
    bool movingRight = false;
    bool movingLeft = false;
    bool movingUp = false;
    bool movingDown = false;
    bool dead = false;
    bool hit = false;
    int32_t shield = 0;
    int32_t score = 0;
    int32_t hitTimer = 0;  // movement steps since the last hit

    Player();
    // Whole and unhurt at the start place, for a new game; the direction
    // flags and the animation stay as they are.
    void restart();
    void move();
    void takeHit(int32_t damage);
};

extern Player* player;

// The centre of an object of the given size, halves taken in integers.
inline float centreX(const Sprite& s) { return s.x + static_cast<float>(s.width >> 1); }
inline float centreY(const Sprite& s) { return s.y + static_cast<float>(s.height >> 1); }
