// The game's two fonts opened for real from the run directory (the tests'
// working directory), for tests that read text back from the screen.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "shell/text.h"

struct RealFonts {
    RealFonts() {
        TTF_Init();
        smallFont = TTF_OpenFont("font/font.ttf", 14);
        largeFont = TTF_OpenFont("font/font.ttf", 24);
    }
    ~RealFonts() {
        TTF_CloseFont(largeFont);
        TTF_CloseFont(smallFont);
        smallFont = largeFont = nullptr;
        TTF_Quit();
    }
    RealFonts(const RealFonts&) = delete;
    RealFonts& operator=(const RealFonts&) = delete;
};

// How many pixels of a 16-bit surface have exactly this colour.
inline int pixelsOfColour(SDL_Surface* surface, SDL_Color c) {
    const Uint32 wanted = SDL_MapRGB(surface->format, c.r, c.g, c.b);
    int count = 0;
    for (int y = 0; y < surface->h; ++y) {
        const Uint16* row =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) count += row[x] == wanted;
    }
    return count;
}
