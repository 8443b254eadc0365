// Every asset the game loads, one row each, in the order start-up loads
// them: its path under the run directory, its kind, the most bytes read of
// it, the check its bytes must pass before a library decodes them, the global
// its load fills, and for a sound its mixer channel and volume. The build
// (cmake/assets.cmake: the generator's outputs, the install, the broken-asset
// tests), the campaign (scripts/fuzz_assets.py) and the tests read these
// same rows, each on a line of its own.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <vector>

#include "assets/sounds.h"

enum AssetKind { imageAsset, fontAsset, musicAsset, soundAsset };

// What a row's load fills, one pointer by the row's kind.
struct AssetGlobal {
    SDL_Surface** image = nullptr;
    std::vector<unsigned char>* bytes = nullptr;  // the font's, opened at each size
    Mix_Music** music = nullptr;
    Sound** sound = nullptr;

    AssetGlobal(SDL_Surface** global) : image(global) {}
    AssetGlobal(std::vector<unsigned char>* global) : bytes(global) {}
    AssetGlobal(Mix_Music** global) : music(global) {}
    AssetGlobal(Sound** global) : sound(global) {}
};

struct Asset {
    const char* path;
    AssetKind kind;
    size_t maxBytes;
    // Null for the font, which is checked at each size as it opens.
    bool (*passes)(const std::vector<unsigned char>& bytes);
    AssetGlobal fills;
    int channel;  // a sound's mixer channel
    int volume;   // a sound's channel volume, the music's, 0 to 128
};

extern const Asset assetTable[];
extern const size_t assetCount;

// The row whose load fills global; null for none.
const Asset* assetFilling(const void* global);
