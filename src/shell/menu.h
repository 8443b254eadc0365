// The title menu: "Start Game" and "Quit" between two swinging arrows.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

struct MenuState {
    int32_t menuSelection = 0;  // 0 "Start Game", 1 "Quit"
    SDL_Rect arrowRightRect = {77, 108, 25, 24};
    SDL_Rect arrowLeftRect = {278, 108, 25, 24};
    int32_t arrowRightBaseX = 72;
    int32_t arrowLeftBaseX = 234;
};

// Lives for the whole run, kept across games.
extern MenuState menu;

// Puts the menu into its state at program start.
void resetMenu();
// The arrows' swing, from the tick time.
void menuTick(uint32_t tickTime);
// Reads every pending event, then draws the menu.
void menuPass();
