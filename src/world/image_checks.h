// A damaged image file is left unloaded, as if it were missing: SDL_image
// 1.2.12 crashes or loops on some broken GIFs, so every image file is read
// whole and decoded once by a well-kept decoder (giflib, libjpeg-turbo)
// before IMG_Load sees it.
#pragma once

#include <cstddef>
#include <vector>

// True when the file is a regular file that decodes whole, as a GIF or a
// JPEG by its contents, at a sane size.
bool imageFilePasses(const char* path);

// The same checks on bytes already read.
bool gifPasses(const std::vector<unsigned char>& bytes);
bool jpegPasses(const std::vector<unsigned char>& bytes);
