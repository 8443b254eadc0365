/*
 * Makes repeatable noise without stored tables: lattice hashes the integer corners around a point,
 * interpolate blends them, and the public functions add tiling or layered octaves.
 */
#include "noise.h"
#include <cmath>

namespace {

// Unsigned arithmetic wraps, so negative coordinates are fine; the 24 bits kept fit a float
// exactly.
float lattice(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// Flat at 0 and 1, which hides creases between cells.
float fade(float t) { return t * t * (3 - 2 * t); }

float interpolate(float x, float y, uint32_t seed, int period) {
    int32_t ix = int32_t(std::floor(x)), iy = int32_t(std::floor(y));
    float fx = fade(x - ix), fy = fade(y - iy);
    auto at = [&](int32_t a, int32_t b) {
        if (period > 0) {
            // The second remainder handles negatives: with period 8, -1 becomes 7.
            a = ((a % period) + period) % period;
            b = ((b % period) + period) % period;
        }
        return lattice(a, b, seed);
    };
    float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

}  // namespace

float valueNoise(float x, float y, uint32_t seed) { return interpolate(x, y, seed, 0); }

float periodicNoise(float x, float y, int period, uint32_t seed) { return interpolate(x, y, seed, period); }

// Needs at least one octave, or it divides zero by zero. The factor 2.03 keeps the octaves'
// lattices from lining up.
float fractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise(x, y, seed + uint32_t(i) * 101u);
        total += weight;
        weight *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    return sum / total;
}
