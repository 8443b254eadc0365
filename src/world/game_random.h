// The game's random numbers: the very sequence of glibc's srand()/rand(), in
// a state of the game's own. libmikmod draws from glibc's random() on the
// audio thread for every note it starts, which would shift a shared state at
// unpredictable moments; with this one a seeded game repeats exactly.
#pragma once

#include <cstdint>

void seedGameRandom(unsigned seed);
// 0 to 2^31 - 1, as rand().
int gameRandom();
