// A damaged image file is left unloaded, as if it were missing: SDL_image
// 1.2.12 crashes or loops on some broken GIFs, so every image file is read
// whole and decoded once by a well-kept decoder (giflib, libjpeg-turbo)
// before SDL_image decodes the same bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "assets/asset_budget.h"

// True when the bytes decode, as a GIF or a JPEG by their contents, at a sane
// size (at most maxImagePixels, no side over maxImageSide): a GIF's records up to its first image and that
// image whole (all that SDL_image reads), a JPEG whole in at most fifty scans.
bool imagePasses(const std::vector<unsigned char>& bytes);

// The checks of each format.
bool gifPasses(const std::vector<unsigned char>& bytes);
bool jpegPasses(const std::vector<unsigned char>& bytes);
