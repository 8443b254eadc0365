#include "assets/font_check.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

bool metricsPass(const FT_Face face) {
    const long em = face->units_per_EM;
    return FT_IS_SCALABLE(face) && face->num_glyphs > 0 && em >= 16 && em <= 16384 && face->ascender > 0 &&
           face->descender <= 0 && face->ascender - face->descender <= 4 * em && face->height > 0 &&
           face->height <= 4 * em;
}

// SDL_ttf's solid text: 72 dpi, default loading, a monochrome bitmap.
bool glyphsPass(const FT_Face face, int points) {
    if (FT_Set_Char_Size(face, 0, points * 64, 0, 0) != 0) return false;
    const unsigned limit = 8u * static_cast<unsigned>(points);
    for (FT_ULong c = ' '; c <= '~'; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return false;
        const FT_GlyphSlot g = face->glyph;
        if (FT_Render_Glyph(g, FT_RENDER_MODE_MONO) != 0) return false;
        if (g->bitmap.width > limit || g->bitmap.rows > limit || g->advance.x < 0 ||
            g->advance.x > static_cast<FT_Pos>(limit) * 64) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool fontPasses(const unsigned char* bytes, size_t size, int points) {
    FT_Library library;
    if (points <= 0 || FT_Init_FreeType(&library) != 0) return false;
    FT_Face face;
    bool ok = false;
    if (FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(size), 0, &face) == 0) {
        ok = metricsPass(face) && glyphsPass(face, points);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return ok;
}
