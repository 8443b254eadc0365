#include "image_text/text_render.h"

#include "image_text/surface_size.h"

namespace {

FT_Pos kerning(TextFont* font, FT_UInt previous, FT_UInt index) {
    if (!font->kerning || !FT_HAS_KERNING(font->face) || !previous || !index) return 0;
    FT_Vector delta;
    if (FT_Get_Kerning(font->face, previous, index, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return delta.x >> 6;
}

// The glyph's rows at x, one pixel after another through the surface's
// memory as SDL_ttf copies them: a row that runs past the right edge goes
// on in the next one, and nothing is written outside the pixels.
void drawGlyph(SDL_Surface* s, const TextGlyph& g, int x) {
    Uint8* pixels = static_cast<Uint8*>(s->pixels);
    const long end = static_cast<long>(s->pitch) * s->h;
    // A bitmap wider than its ink box is cut to the box.
    const int width = g.width > g.maxX - g.minX ? g.maxX - g.minX : g.width;
    for (int row = 0; row < g.rows; ++row) {
        const int y = row + g.top;
        if (y < 0 || y >= s->h) continue;
        long at = static_cast<long>(y) * s->pitch + x + g.minX;
        const Uint8* from = g.bits.data() + row * g.pitch;
        for (int col = 0; col < width && at < end; ++col, ++at) {
            if (at >= 0) pixels[at] |= from[col];
        }
    }
}

}  // namespace

bool textSize(TextFont* font, const char* text, int& w, int& h) {
    int x = 0, minX = 0, maxX = 0, minY = 0;
    FT_UInt previous = 0;
    for (const char* c = text; *c; ++c) {
        const TextGlyph* g = fontGlyph(font, static_cast<unsigned char>(*c));
        if (!g) return false;
        x += static_cast<int>(kerning(font, previous, g->index));
        if (x + g->minX < minX) minX = x + g->minX;
        const int right = x + (g->advance > g->maxX ? g->advance : g->maxX);
        if (right > maxX) maxX = right;
        x += g->advance;
        if (g->minY < minY) minY = g->minY;
        previous = g->index;
    }
    w = maxX - minX;
    h = font->ascent - minY;
    if (h < font->height) h = font->height;
    return true;
}

SDL_Surface* renderTextSolid(TextFont* font, const char* text, SDL_Color colour) {
    if (!font) {
        SDL_SetError("Passed a NULL font");
        return nullptr;
    }
    if (!text) {
        SDL_SetError("Passed a NULL pointer");
        return nullptr;
    }
    if (font->style != 0) {
        SDL_SetError("Only the normal style is drawn");
        return nullptr;
    }
    int w = 0, h = 0;
    if (!textSize(font, text, w, h) || w == 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    if (!surfaceFits(w, h, 1)) {
        SDL_SetError("Text too large for one surface");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
    if (!s) return nullptr;
    SDL_Color* palette = s->format->palette->colors;
    palette[0].r = static_cast<Uint8>(255 - colour.r);
    palette[0].g = static_cast<Uint8>(255 - colour.g);
    palette[0].b = static_cast<Uint8>(255 - colour.b);
    palette[1].r = colour.r;
    palette[1].g = colour.g;
    palette[1].b = colour.b;
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);

    int x = 0;
    FT_UInt previous = 0;
    for (const char* c = text; *c; ++c) {
        const TextGlyph* g = fontGlyph(font, static_cast<unsigned char>(*c));
        if (!g) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        x += static_cast<int>(kerning(font, previous, g->index));
        // Ink left of the first glyph's origin starts at the left edge.
        if (c == text && g->minX < 0) x -= g->minX;
        drawGlyph(s, *g, x);
        x += g->advance;
        previous = g->index;
    }
    return s;
}
