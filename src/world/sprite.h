// The leading fields of every play-field object. Animated kinds keep their
// frames side by side in one horizontal strip; frameRect picks the current one.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

struct Sprite {
    SDL_Rect frameRect = {0, 0, 0, 0};
    int32_t width = 0;
    int32_t height = 0;
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
    float heading = 0.0f;  // radians, clockwise on screen from +x
    int32_t frame = 0;
    int32_t frameDelay = 0;  // extra ticks each frame is held
    int32_t frameCount = 0;
    int32_t delayCounter = 0;
    SDL_Surface* image = nullptr;  // borrowed from the image globals

    // Loops the strip for ever.
    void animate();
    // Plays the strip once; sets finished when it has run past the last frame.
    void animateOnce(bool& finished);
};
