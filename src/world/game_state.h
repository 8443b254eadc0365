#pragma once

#include <SDL/SDL.h>
#include <cstdint>

enum : int32_t { modeMenu = 0, modePlaying = 1 };

struct GameState {
    SDL_Surface* background;  // borrowed: menuBackgroundImage
    int32_t mode = modeMenu;

    GameState();
};

extern GameState* gameState;
