// A clean play field for each test: a fresh camera with a 320x240 16-bit
// screen of its own, a new player and target, empty lists, no sounds.
// Images stay null unless a test sets them.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

struct Enemy;

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SDL_Surface* screen = nullptr;
    SDL_Surface* ground = nullptr;
};

// Reads back one pixel of a 16-bit surface.
Uint16 pixelAt(SDL_Surface* surface, int x, int y);
// A w x h 16-bit surface filled with one colour; colourKey sets it as the key.
SDL_Surface* solidSurface(int w, int h, Uint32 rgb, bool colourKey = false);

// A 640 x 480 ground whose every pixel tells where in the world it came
// from (x mod 256, y mod 128, groundValue) and keeps the top bit clear, so
// that sprites whose pixels have it set are told from it.
Uint16 groundValue(int x, int y);
SDL_Surface* patternGround();

// Whether every pixel of the text, as the font renders it, shows in the
// colour on the 16-bit screen with its top left at (x, y); false for a text
// that renders nothing.
bool textShownAt(SDL_Surface* screen, TTF_Font* font, const char* text, int x, int y, SDL_Color colour);

// An enemy placed by hand, its path at its place; at the given speed, or the
// speed it drew.
Enemy* enemyAt(float x, float y);
Enemy* enemyAt(float x, float y, float speed);
