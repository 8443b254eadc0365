// A clean play field for each test: a fresh camera with a 320x240 16-bit
// screen of its own, a new player and target, empty lists, no sounds.
// Images stay null unless a test sets them.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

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
