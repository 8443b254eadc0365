// Reads the font as SDL_ttf 2.0.11 (SDL_ttf.c: TTF_OpenFontIndexRW,
// Load_Glyph, TTF_SizeUNICODE, TTF_RenderUNICODE_Solid) and the own layer
// (image_text/text_font.cpp, text_render.cpp) read it: the same character
// table, the same hinted metrics in whole pixels, the same kerning, the same
// placement of each glyph's rows in the text's surface.
#include "assets/font_check.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace {

// FreeType's 26.6 fixed point to whole pixels, as SDL_ttf's FT_FLOOR and
// FT_CEIL round.
long floorPixels(FT_Pos x) { return (x & -64) / 64; }
long ceilPixels(FT_Pos x) { return ((x + 63) & -64) / 64; }

// The texts the game draws (shell/menu.cpp, shell/play_draw.cpp); the HUD's
// labels carry a number of up to ten digits (an int32_t that is not negative).
struct GameText {
    const char* label;
    bool number;
};
const GameText gameTexts[] = {
    {"Start Game", false}, {"Quit", false},           {">", false}, {"<", false}, {"GAME OVER", false},
    {"Score: ", true},     {"Player Shield: ", true},
};
const int maxDigits = 10;

bool metricsPass(const FT_Face face) {
    const long em = face->units_per_EM;
    return FT_IS_SCALABLE(face) && face->num_glyphs > 0 && em >= 16 && em <= 16384 && face->ascender > 0 &&
           face->descender <= 0 && face->ascender - face->descender <= 4 * em && face->height > 0 &&
           face->height <= 4 * em;
}

// The tables SDL_ttf takes, the first one found: Windows Unicode or symbol,
// ISO Unicode, any Apple Unicode.
bool sdlTtfTable(const FT_CharMap map) {
    return (map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
           (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0;
}

// SDL_ttf draws from its first table and FreeType's default is the last
// Unicode one; a font whose tables disagree on any printable character is
// one whose check and drawing could read different glyphs.
bool chooseTable(const FT_Face face) {
    FT_CharMap chosen = nullptr;
    for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
        if (sdlTtfTable(face->charmaps[i])) chosen = face->charmaps[i];
    }
    // Without one SDL_ttf keeps FreeType's choice, and so would the check.
    if (!chosen || FT_Set_Charmap(face, chosen) != 0) return false;
    FT_UInt first[128];
    for (FT_ULong c = ' '; c <= '~'; ++c) first[c] = FT_Get_Char_Index(face, c);
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map == chosen || (!sdlTtfTable(map) && map->encoding != FT_ENCODING_UNICODE)) continue;
        if (FT_Set_Charmap(face, map) != 0) return false;
        for (FT_ULong c = ' '; c <= '~'; ++c) {
            if (FT_Get_Char_Index(face, c) != first[c]) return false;
        }
    }
    return FT_Set_Charmap(face, chosen) == 0;
}

// One character as SDL_ttf keeps it: its box in whole pixels, its advance,
// the rows and the width of its bitmap that are copied.
struct Glyph {
    FT_UInt index;
    long minX, maxX, minY, maxY, top, advance;
    long width, rows;
};

struct Font {
    FT_Face face;
    long ascent, height;
    long limit;  // no glyph or advance wider or taller than this
    Glyph glyphs[128];
};

bool loadGlyph(Font& font, unsigned char c) {
    Glyph& g = font.glyphs[c];
    const FT_Face face = font.face;
    g.index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT) != 0) return false;
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    g.minX = floorPixels(m.horiBearingX);
    g.maxX = g.minX + ceilPixels(m.width);
    g.maxY = floorPixels(m.horiBearingY);
    g.minY = g.maxY - ceilPixels(m.height);
    g.top = font.ascent - g.maxY;
    g.advance = ceilPixels(m.horiAdvance);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    if (b.pitch < 0 || (b.pixel_mode != FT_PIXEL_MODE_MONO && b.pixel_mode != FT_PIXEL_MODE_GRAY))
        return false;
    // A bitmap wider than its ink box is cut to the box.
    g.width = std::min(static_cast<long>(b.width), g.maxX - g.minX);
    g.rows = static_cast<long>(b.rows);
    if (static_cast<long>(b.width) > font.limit || g.rows > font.limit || g.advance < 0 ||
        g.advance > font.limit || g.maxX - g.minX > font.limit || g.maxY - g.minY > font.limit) {
        return false;
    }
    // Every row drawn lies inside the surface, which is at least as tall as
    // from the ascent to this glyph's lowest ink, and the font's height:
    // no row is cut off, whatever the text around it.
    const long surfaceHeight = std::max(font.ascent - g.minY, font.height);
    return g.top >= 0 && g.top + g.rows <= surfaceHeight;
}

// The kerning SDL_ttf adds between two glyphs: FreeType's default mode, in
// whole pixels by an arithmetic shift. An error is a reading left unclear.
bool kerning(const Font& font, FT_UInt previous, FT_UInt index, long& dx) {
    dx = 0;
    if (!FT_HAS_KERNING(font.face) || !previous || !index) return true;
    FT_Vector delta;
    if (FT_Get_Kerning(font.face, previous, index, FT_KERNING_DEFAULT, &delta) != 0) return false;
    if (delta.x < -64 * font.limit || delta.x > 64 * font.limit) return false;
    dx = delta.x >> 6;
    return true;
}

// A text laid out as TTF_SizeUNICODE lays it out: the pen at x, the box
// from minX to maxX, the lowest ink at minY; shift is where the renderer
// puts the pen's origin (the first glyph's ink left of it pulled in); left
// is the leftmost ink drawn, in the pen's coordinates.
struct Layout {
    long x = 0, minX = 0, maxX = 0, minY = 0, shift = 0, left = 0;
    FT_UInt previous = 0;
    bool started = false;
};

bool place(const Font& font, Layout& l, const Glyph& g) {
    long dx = 0;
    if (!kerning(font, l.previous, g.index, dx)) return false;
    l.x += dx;
    if (!l.started) {
        l.shift = g.minX < 0 ? -g.minX : 0;
        l.left = l.x + g.minX;
        l.started = true;
    }
    l.left = std::min(l.left, l.x + g.minX);
    l.minX = std::min(l.minX, l.x + g.minX);
    l.maxX = std::max(l.maxX, l.x + std::max(g.advance, g.maxX));
    l.x += g.advance;
    l.minY = std::min(l.minY, g.minY);
    l.previous = g.index;
    return true;
}

// The text's surface, at most the bytes one text may take.
bool surfacePasses(const Font& font, long width, long lowest) {
    const long height = std::max(font.ascent - lowest, font.height);
    const long pitch = (width + 3) & ~3L;
    return width > 0 && height > 0 && pitch * height <= static_cast<long>(maxTextSurfaceBytes);
}

// Each glyph's rows start at the pen plus the shift plus its minX, and run
// its width to the right. None starts left of the surface: the one fault
// SDL_ttf does not guard against (it writes before its pixels). A glyph
// ends at most at the pen plus its maxX, which the box's maxX covers, so
// none ends right of it either.
bool insideSurface(const Layout& l) { return l.left + l.shift >= 0; }

// A label followed by any number of up to ten digits. The digits' pens are
// bounded, not each walked: no pair of digits moves the pen back, so the
// leftmost ink of the digits is at least the first digit's pen less the
// widest reach left of any digit, and the widest step bounds the right.
bool numberPasses(const Font& font, Layout l) {
    const char* digits = "0123456789";
    long firstKernMin = 0, firstKernMax = 0, stepMin = 0, stepMax = 0, reachLeft = 0, reachRight = 0,
         lowest = 0;
    bool firstPair = true;
    for (const char* a = digits; *a; ++a) {
        const Glyph& ga = font.glyphs[static_cast<unsigned char>(*a)];
        long dx = 0;
        if (!kerning(font, l.previous, ga.index, dx)) return false;
        firstKernMin = firstPair ? dx : std::min(firstKernMin, dx);
        firstKernMax = firstPair ? dx : std::max(firstKernMax, dx);
        reachLeft = firstPair ? ga.minX : std::min(reachLeft, ga.minX);
        reachRight =
            firstPair ? std::max(ga.advance, ga.maxX) : std::max(reachRight, std::max(ga.advance, ga.maxX));
        lowest = firstPair ? ga.minY : std::min(lowest, ga.minY);
        for (const char* b = digits; *b; ++b) {
            const Glyph& gb = font.glyphs[static_cast<unsigned char>(*b)];
            if (!kerning(font, ga.index, gb.index, dx)) return false;
            const long step = ga.advance + dx;
            stepMin = firstPair ? step : std::min(stepMin, step);
            stepMax = firstPair ? step : std::max(stepMax, step);
            firstPair = false;
        }
    }
    if (stepMin < 0) return false;
    const long firstPen = l.x + firstKernMin;
    const long lastPen = l.x + firstKernMax + (maxDigits - 1) * stepMax;
    l.left = std::min(l.left, firstPen + reachLeft);
    l.minX = std::min(l.minX, firstPen + reachLeft);
    l.maxX = std::max(l.maxX, lastPen + reachRight);
    return insideSurface(l) && surfacePasses(font, l.maxX - l.minX, std::min(l.minY, lowest));
}

bool textPasses(Font& font, const GameText& text) {
    Layout l;
    for (const char* c = text.label; *c; ++c) {
        if (!place(font, l, font.glyphs[static_cast<unsigned char>(*c)])) return false;
    }
    if (text.number) return numberPasses(font, l);
    return insideSurface(l) && surfacePasses(font, l.maxX - l.minX, l.minY);
}

bool facePasses(const FT_Face face, int points) {
    if (!metricsPass(face) || !chooseTable(face)) return false;
    // 72 dpi, as SDL_ttf sets it.
    if (FT_Set_Char_Size(face, 0, points * 64, 0, 0) != 0) return false;
    Font font;
    font.face = face;
    const FT_Fixed scale = face->size->metrics.y_scale;
    font.ascent = ceilPixels(FT_MulFix(face->ascender, scale));
    font.height = font.ascent - ceilPixels(FT_MulFix(face->descender, scale)) + 1;
    font.limit = static_cast<long>(glyphReach) * points;
    for (unsigned char c = ' '; c <= '~'; ++c) {
        if (!loadGlyph(font, c)) return false;
    }
    for (const GameText& text : gameTexts) {
        if (!textPasses(font, text)) return false;
    }
    return true;
}

}  // namespace

bool fontPasses(const unsigned char* bytes, size_t size, int points) {
    FT_Library library;
    if (points <= 0 || points > 64 || size > maxFontBytes || FT_Init_FreeType(&library) != 0) return false;
    FT_Face face;
    bool ok = false;
    if (FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(size), 0, &face) == 0) {
        ok = facePasses(face, points);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return ok;
}
