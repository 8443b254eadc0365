#include <SDL/SDL_ttf.h>

#include <string>

#include "image_text/text_font.h"
#include "image_text/text_render.h"

namespace {

// Printable ASCII loaded and hinted as the font opens, at start-up: a pass
// that draws a text for the first time would otherwise pay for its glyphs
// (several hundred thousand instructions on the handheld). A glyph that
// fails is left to fail, as before, when a text draws it.
TTF_Font* withGlyphs(TTF_Font* font) {
    if (!font) return nullptr;
    const std::string error = SDL_GetError();
    for (int c = ' '; c <= '~'; ++c) fontGlyph(font, static_cast<unsigned char>(c));
    SDL_SetError("%s", error.c_str());
    return font;
}

}  // namespace

int TTF_Init() { return startFonts(); }

void TTF_Quit() { stopFonts(); }

TTF_Font* TTF_OpenFont(const char* file, int ptsize) { return withGlyphs(openFontFile(file, ptsize)); }

TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
    return withGlyphs(openFontRW(src, freesrc != 0, ptsize));
}

void TTF_SetFontStyle(TTF_Font* font, int style) { setFontStyle(font, style); }

SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    return renderTextSolid(font, text, fg);
}

void TTF_CloseFont(TTF_Font* font) { closeFont(font); }
