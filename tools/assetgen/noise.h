#pragma once
#include <cstdint>

// Value noise on an integer lattice, smooth between lattice points; in [0, 1].
float valueNoise(float x, float y, uint32_t seed);
// Sum of octaves of value noise, normalised to [0, 1].
float fractalNoise(float x, float y, int octaves, uint32_t seed);
// Noise that repeats every `period` units in x and y, for surfaces that must tile or loop.
float periodicNoise(float x, float y, int period, uint32_t seed);
