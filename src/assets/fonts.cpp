/*
 * Checks and opens fonts over one shared buffer: readFont fills it before openFont, and
 * freeFontBytes may empty it only once every font is closed.
 */
#include "assets/fonts.h"

#include "assets/asset_files.h"
#include "assets/asset_table.h"
#include "assets/font_check.h"

std::vector<unsigned char> fontBytes;

void readFont() {
    const Asset& font = *assetFilling(&fontBytes);
    readAssetFile(font.path, font.maxBytes, fontBytes);
}

TTF_Font* openFont(int points) {
    if (!fontPasses(fontBytes.data(), fontBytes.size(), points)) return nullptr;
    // The font closes its stream; the bytes stay ours.
    TTF_Font* font = TTF_OpenFontRW(streamOver(fontBytes), 1, points);
    if (font) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return font;
}

// Swapping frees the storage; clear() would keep the capacity.
void freeFontBytes() { std::vector<unsigned char>().swap(fontBytes); }
