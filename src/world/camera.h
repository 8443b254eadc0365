// The view onto the 640x480 world, and the two surfaces the play field is
// drawn with. World positions are floats at an object's top-left corner.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

struct ScreenPoint {
    int16_t x;
    int16_t y;
};

struct WorldPoint {
    float x;
    float y;
};

struct Camera {
    SDL_Surface* screen = nullptr;  // borrowed: the video surface
    SDL_Surface* ground = nullptr;  // borrowed: groundImage
    float viewX = 0.0f;
    float viewY = 0.0f;
    float worldWidth = 640.0f;
    float worldHeight = 480.0f;

    // Scrolls the view to keep the player inside its margins and returns the
    // position the player keeps.
    WorldPoint follow(float x, float y, int32_t width, int32_t height);
    void centreView();
    void resetView();
    ScreenPoint toScreen(float x, float y) const;
    // Whether toScreen's position fits its 16 bits; one that does not would
    // wrap round onto the screen from 65,536 pixels away.
    bool fitsScreen(float x, float y) const;
    // Both: toScreen's position into at, when fitsScreen holds.
    bool placeOnScreen(float x, float y, ScreenPoint& at) const;
};

// Exists from static initialisation; deleted at shutdown.
extern Camera* camera;
