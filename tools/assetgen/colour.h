/*
 * Holds colours as floats where 1 is full intensity, with the arithmetic to blend, shade and ramp
 * them. Most results are left unclamped, so callers clamp where the range matters.
 */
#pragma once
#include <algorithm>
#include <cmath>

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb rgb8(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }

inline Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

inline float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }
inline Rgb clamp01(Rgb c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b)}; }

inline float luminance(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The edges must differ, or the division breaks down.
inline float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A colour ramp: stops at ascending positions, linear between them.
struct RampStop {
    float at;
    Rgb colour;
};

template <size_t N>
Rgb ramp(const RampStop (&stops)[N], float t) {
    if (t <= stops[0].at) return stops[0].colour;
    // Stop i is reached only when t lies above stop i - 1, so the divisor is positive even if two
    // stops share a position.
    for (size_t i = 1; i < N; ++i)
        if (t <= stops[i].at)
            return mix(stops[i - 1].colour, stops[i].colour,
                       (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops[N - 1].colour;
}

// Clamped before the cast: 1.2 gives 255, where a bare 306 would wrap to 50.
inline unsigned char to8(float v) { return (unsigned char)std::lround(clamp01(v) * 255.f); }
