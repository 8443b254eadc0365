// The largest surface the layer makes.
#pragma once

// SDL 1.2 keeps a surface's pitch in 16 bits: a wider row would wrap it, and
// a decoder would write past the pixels. Nor is an image of more than 64 MiB
// one that the game's machines could hold.
inline bool surfaceFits(int w, int h, int bytesPerPixel) {
    const long pitch = (static_cast<long>(w) * bytesPerPixel + 3) & ~3L;
    return w > 0 && h > 0 && pitch <= 65535 && pitch * h <= (64L << 20);
}
