// A damaged font file is left unopened, as if it were missing: SDL_ttf takes
// a face's metrics on trust (an ascender of -32768 asks for a surface of
// negative height). The file is read whole and checked with FreeType, the
// library SDL_ttf itself uses, before SDL_ttf opens the same bytes.
#pragma once

#include <cstddef>

// Larger font files are not read.
const size_t maxFontBytes = 32u << 20;

// True when FreeType opens the bytes as a scalable face with sane metrics
// and renders every printable ASCII character at points as SDL_ttf would.
bool fontPasses(const unsigned char* bytes, size_t size, int points);
