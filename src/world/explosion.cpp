#include "world/explosion.h"

#include "assets/images.h"

EntityList<Explosion> explosions;

Explosion::Explosion(float cx, float cy) {
    explosions.append(this);
    x = cx - 16.0f;
    y = cy - 16.0f;
    frameRect = {0, 0, 32, 32};
    width = 32;
    height = 32;
    frameDelay = 2;
    frameCount = 15;
    image = explosionImage;
}

Explosion::~Explosion() { --explosions.count; }

void stepExplosions() {
    for (Explosion* e = explosions.head; e; e = e->next) {
        if (!e->finished) e->animateOnce(e->finished);
    }
}
