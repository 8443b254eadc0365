// A one-shot animation where an enemy was destroyed or the player died.
#pragma once

#include "world/entity_list.h"
#include "world/sprite.h"

struct Explosion : Sprite {
    Explosion* next = nullptr;
    bool finished = false;

    // Centred on (cx, cy).
    Explosion(float cx, float cy);
    ~Explosion();
};

extern EntityList<Explosion> explosions;

// One animation step for every explosion that has not finished.
void stepExplosions();
