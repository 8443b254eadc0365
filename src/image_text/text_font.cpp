#include "image_text/text_font.h"

#include <new>

#include "image_text/surface_size.h"
#include "image_text/text_render.h"

namespace {

FT_Library library = nullptr;
int starts = 0;

// FreeType's 26.6 fixed point to whole pixels, as SDL_ttf rounds.
int floorPixels(FT_Pos x) { return static_cast<int>((x & -64) / 64); }
int ceilPixels(FT_Pos x) { return static_cast<int>(((x + 63) & -64) / 64); }

// The stream reads the source from where it stood when the font opened.
unsigned long readStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    TextFont& font = *static_cast<TextFont*>(stream->descriptor.pointer);
    const int at = static_cast<int>(offset) + font.sourceStart;
    if (SDL_RWseek(font.source, at, RW_SEEK_SET) != at) return count == 0 ? 1 : 0;
    if (count == 0) return 0;
    const int n = SDL_RWread(font.source, buffer, 1, static_cast<int>(count));
    return n < 0 ? 0 : static_cast<unsigned long>(n);
}

// SDL_ttf's choice: the first Unicode or symbol table, else FreeType's.
void chooseCharmap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

bool sizeFont(TextFont& font, int points) {
    FT_Face face = font.face;
    if (!FT_IS_SCALABLE(face)) {
        SDL_SetError("Only scalable fonts are drawn");
        return false;
    }
    if (FT_Set_Char_Size(face, 0, points * 64, 0, 0) != 0) {
        SDL_SetError("Couldn't set font size");
        return false;
    }
    const FT_Fixed scale = face->size->metrics.y_scale;
    font.ascent = ceilPixels(FT_MulFix(face->ascender, scale));
    font.descent = ceilPixels(FT_MulFix(face->descender, scale));
    font.height = font.ascent - font.descent + 1;
    return true;
}

// SDL_ttf's bitmap: each pixel a byte, the rows as wide as FreeType's pitch
// in pixels; gray levels from half up are ink.
bool copyBitmap(const FT_Bitmap& b, TextGlyph& g) {
    g.width = static_cast<int>(b.width);
    g.rows = static_cast<int>(b.rows);
    if (b.pitch < 0) return false;
    if (b.pixel_mode == FT_PIXEL_MODE_MONO) {
        g.pitch = b.pitch * 8;
    } else if (b.pixel_mode == FT_PIXEL_MODE_GRAY) {
        g.pitch = b.pitch;
    } else {
        return false;
    }
    // Glyphs are loaded to size a text before its surface is capped: one
    // that could not be a surface itself is refused before it is copied.
    if (g.rows > 0 && !surfaceFits(g.pitch, g.rows, 1)) return false;
    // SDL_ttf's malloc that fails fails the glyph, as this does.
    try {
        g.bits.assign(static_cast<size_t>(g.pitch) * static_cast<size_t>(g.rows), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* from = b.buffer + y * b.pitch;
        Uint8* to = g.bits.data() + y * g.pitch;
        for (int x = 0; x < g.width; ++x) {
            to[x] = b.pixel_mode == FT_PIXEL_MODE_MONO ? (from[x / 8] >> (7 - x % 8)) & 1 : from[x] >= 0x80;
        }
    }
    return true;
}

bool loadGlyph(const TextFont& font, unsigned char c, TextGlyph& g) {
    FT_Face face = font.face;
    g.index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT) != 0) return false;
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    g.minX = floorPixels(m.horiBearingX);
    g.maxX = g.minX + ceilPixels(m.width);
    g.maxY = floorPixels(m.horiBearingY);
    g.minY = g.maxY - ceilPixels(m.height);
    g.top = font.ascent - g.maxY;
    g.advance = ceilPixels(m.horiAdvance);
    return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0 && copyBitmap(face->glyph->bitmap, g);
}

}  // namespace

int startFonts() {
    if (starts == 0 && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        SDL_SetError("Couldn't init FreeType engine");
        return -1;
    }
    ++starts;
    return 0;
}

void stopFonts() {
    if (starts == 0 || --starts > 0) return;
    FT_Done_FreeType(library);
    library = nullptr;
}

bool fontsStarted() { return starts > 0; }

TextFont* openFontRW(SDL_RWops* source, bool freeSource, int points) {
    if (!source) {
        SDL_SetError("Passed a NULL font source");
        return nullptr;
    }
    if (!library) {
        SDL_SetError("Library not initialized");
        if (freeSource) SDL_RWclose(source);
        return nullptr;
    }
    const int start = SDL_RWtell(source);
    const int end = start < 0 ? -1 : SDL_RWseek(source, 0, RW_SEEK_END);
    if (start < 0 || end < start || SDL_RWseek(source, start, RW_SEEK_SET) != start) {
        SDL_SetError("Can't seek in stream");
        if (freeSource) SDL_RWclose(source);
        return nullptr;
    }
    TextFont* font = new (std::nothrow) TextFont();
    if (!font) {
        SDL_SetError("Out of memory");
        if (freeSource) SDL_RWclose(source);
        return nullptr;
    }
    font->source = source;
    font->freeSource = freeSource;
    font->kerning = true;
    font->stream.read = readStream;
    font->stream.descriptor.pointer = font;
    font->sourceStart = start;
    font->stream.size = static_cast<unsigned long>(end - start);
    FT_Open_Args args = {};
    args.flags = FT_OPEN_STREAM;
    args.stream = &font->stream;
    if (FT_Open_Face(library, &args, 0, &font->face) != 0) {
        font->face = nullptr;
        SDL_SetError("Couldn't load font file");
        closeFont(font);
        return nullptr;
    }
    chooseCharmap(font->face);
    if (!sizeFont(*font, points)) {
        closeFont(font);
        return nullptr;
    }
    return font;
}

TextFont* openFontFile(const char* path, int points) {
    SDL_RWops* source = SDL_RWFromFile(path, "rb");
    if (!source) return nullptr;  // SDL_RWFromFile has said why
    return openFontRW(source, true, points);
}

void closeFont(TextFont* font) {
    if (!font) return;
    forgetTexts(font);
    // After the last stopFonts FreeType has freed every face already.
    if (font->face && library) FT_Done_Face(font->face);
    if (font->freeSource) SDL_RWclose(font->source);
    delete font;
}

void setFontStyle(TextFont* font, int style) {
    if (font) font->style = style;
}

const TextGlyph* fontGlyph(TextFont* font, unsigned char c) {
    TextGlyph& g = font->glyphs[c];
    if (!g.loaded) {
        if (!loadGlyph(*font, c, g)) {
            SDL_SetError("Couldn't find glyph");
            return nullptr;
        }
        g.loaded = true;
    }
    return &g;
}
