// The game's font: the file of the asset table's font row read once, whole;
// SDL_ttf reads glyphs from the bytes lazily for the whole run, so they
// outlive both fonts and no file stays open.
#pragma once

#include <SDL/SDL_ttf.h>

#include <vector>

extern std::vector<unsigned char> fontBytes;

void readFont();
// The font at points over those bytes, or null when they fail the check at
// that size.
TTF_Font* openFont(int points);
void freeFontBytes();
