// Surfaces compared field by field, then pixel by pixel.
#pragma once

#include <SDL/SDL.h>

#include <string>

// The first field or pixel in which ours differs from the real library's,
// named with both values; empty when they agree, or when both are null.
std::string surfaceDifference(const SDL_Surface* ours, const SDL_Surface* real);
