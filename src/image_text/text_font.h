// The game's fonts opened by the project's own code on FreeType, for
// machines that have no SDL_ttf 2.0.11: the same sizes, metrics and glyphs.
#pragma once

#include <SDL/SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

// One character's hinted metrics in pixels, as SDL_ttf keeps them, and its
// monochrome bitmap, one byte (0 or 1) a pixel.
struct TextGlyph {
    bool loaded;
    FT_UInt index;
    int minX, maxX, minY, maxY;
    int top;  // rows from the text's top to the glyph's
    int advance;
    int width, rows, pitch;
    std::vector<Uint8> bits;
};

// A face at one size: SDL_ttf's ascent, descent and height (ascent less
// descent and the baseline's row), and a glyph for each byte of Latin-1.
struct TextFont {
    FT_Face face;
    FT_StreamRec stream;
    SDL_RWops* source;
    int sourceStart;
    bool freeSource;
    int ascent, descent, height;
    int style;
    bool kerning;
    TextGlyph glyphs[256];
};

// FreeType for the fonts, counted as TTF_Init and TTF_Quit count it: 0, or
// -1 with SDL's error set.
int startFonts();
void stopFonts();
bool fontsStarted();

// The face in source at points (source closed on close, or on failure,
// when freeSource), or null with SDL's error set.
TextFont* openFontRW(SDL_RWops* source, bool freeSource, int points);
TextFont* openFontFile(const char* path, int points);
void closeFont(TextFont* font);

// Kept for the caller; only the normal style is drawn.
void setFontStyle(TextFont* font, int style);

// The glyph for one Latin-1 character, loaded once; null with SDL's error
// set when FreeType cannot load or render it.
const TextGlyph* fontGlyph(TextFont* font, unsigned char c);
