#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "canvas.h"

using Rgb8 = std::array<uint8_t, 3>;

// A palette image whose entry `key` marks the transparent pixels.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<Rgb8> palette;
    std::vector<uint8_t> pixels;
    int key = 0;
};

// The colour of the transparent entry; no drawn colour may share it, not even at 16 bits.
constexpr Rgb8 transparentKey{255, 0, 255};

bool sameAt16Bits(Rgb8 a, Rgb8 b);

// Pixels with alpha below one half become the key; the rest get at most 255 colours.
IndexedImage toIndexed(const Canvas& canvas);
