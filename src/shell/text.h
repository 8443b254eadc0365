#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <cstdint>

// Held by the entry point from start-up to shutdown; null if the font failed.
extern TTF_Font* smallFont;  // 14 points
extern TTF_Font* largeFont;  // 24 points

const SDL_Color menuTextColour = {220, 210, 140, 0};
const SDL_Color hudTextColour = {255, 255, 0, 0};

// Draws label, followed by number unless it is negative, with its top-left
// corner at rect's x and y. Rendered anew and freed on every call.
void drawText(const char* label, int32_t number, TTF_Font* font, const SDL_Rect* rect, SDL_Color colour);
