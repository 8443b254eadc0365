// A damaged font file is left unopened, as if it were missing: SDL_ttf takes
// a face's metrics and kerning on trust (an ascender of -32768 asks for a
// surface of negative height; a kerning pair far to the left has it write
// before its text surface). The file is read whole and checked with
// FreeType, the library SDL_ttf itself uses, before SDL_ttf opens the same
// bytes.
#pragma once

#include <cstddef>

#include "assets/asset_budget.h"

// True when FreeType opens the bytes as a scalable face with sane metrics,
// SDL_ttf's character table agrees with every other Unicode table on the
// printable ASCII characters, each of them loads and renders at points as
// SDL_ttf would, inside the rows of any text's surface, and every text the
// game draws (the HUD's with any number) lies, kerned, inside its surface.
bool fontPasses(const unsigned char* bytes, size_t size, int points);
