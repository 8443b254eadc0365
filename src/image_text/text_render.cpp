#include "image_text/text_render.h"

#include <cstring>
#include <string>

#include "image_text/surface_size.h"

namespace {

// The texts drawn last, each with the surface drawn for it. The game draws
// the same few texts every pass and frees each after its blit, so a repeat
// hands out the kept surface again (one more reference): no glyphs drawn,
// no allocation, and SDL keeps its colour map to the screen. Only a surface
// nobody else holds, its settings as they were drawn, is handed out again.
struct KeptText {
    TextFont* font = nullptr;
    int style = 0;
    bool kerning = false;
    Uint8 r = 0, g = 0, b = 0;
    std::string text;
    SDL_Surface* surface = nullptr;
    unsigned long used = 0;
};
KeptText kept[8];
unsigned long uses = 0;

bool sameColour(const SDL_Color& a, Uint8 r, Uint8 g, Uint8 b) { return a.r == r && a.g == g && a.b == b; }

// As renderTextSolid left it: a caller's change to its key, alpha, colours
// or clipping is not handed to the next caller. Its pixels are not checked.
bool asDrawn(const KeptText& k) {
    const SDL_Surface* s = k.surface;
    const SDL_PixelFormat* f = s->format;
    const SDL_Color* c = f->palette->colors;
    return s->refcount == 1 && s->locked == 0 && s->flags == SDL_SRCCOLORKEY && f->colorkey == 0 &&
           f->alpha == SDL_ALPHA_OPAQUE && f->palette->ncolors == 256 &&
           sameColour(c[0], static_cast<Uint8>(255 - k.r), static_cast<Uint8>(255 - k.g),
                      static_cast<Uint8>(255 - k.b)) &&
           sameColour(c[1], k.r, k.g, k.b) && s->clip_rect.x == 0 && s->clip_rect.y == 0 &&
           s->clip_rect.w == s->w && s->clip_rect.h == s->h;
}

void forget(KeptText& k) {
    SDL_FreeSurface(k.surface);
    k.surface = nullptr;
    k.font = nullptr;
}

KeptText* keptFor(TextFont* font, const char* text, SDL_Color colour) {
    for (KeptText& k : kept) {
        if (k.surface && k.font == font && k.style == font->style && k.kerning == font->kerning &&
            k.r == colour.r && k.g == colour.g && k.b == colour.b && std::strcmp(k.text.c_str(), text) == 0)
            return &k;
    }
    return nullptr;
}

// In the slot used longest ago, one reference the kept one.
void keep(TextFont* font, const char* text, SDL_Color colour, SDL_Surface* s) {
    KeptText* slot = &kept[0];
    for (KeptText& k : kept) {
        if (!k.surface) {
            slot = &k;
            break;
        }
        if (k.used < slot->used) slot = &k;
    }
    if (slot->surface) forget(*slot);
    slot->font = font;
    slot->style = font->style;
    slot->kerning = font->kerning;
    slot->r = colour.r;
    slot->g = colour.g;
    slot->b = colour.b;
    slot->text = text;
    slot->surface = s;
    slot->used = ++uses;
    ++s->refcount;
}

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
    if (KeptText* k = keptFor(font, text, colour)) {
        if (asDrawn(*k)) {
            k->used = ++uses;
            ++k->surface->refcount;
            return k->surface;
        }
        forget(*k);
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
    keep(font, text, colour, s);
    return s;
}

void forgetTexts(TextFont* font) {
    for (KeptText& k : kept) {
        if (k.surface && k.font == font) forget(k);
    }
}
