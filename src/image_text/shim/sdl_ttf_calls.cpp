#include <SDL/SDL_ttf.h>

#include "image_text/text_font.h"
#include "image_text/text_render.h"

int TTF_Init() { return startFonts(); }

void TTF_Quit() { stopFonts(); }

TTF_Font* TTF_OpenFont(const char* file, int ptsize) { return openFontFile(file, ptsize); }

TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
    return openFontRW(src, freesrc != 0, ptsize);
}

void TTF_SetFontStyle(TTF_Font* font, int style) { setFontStyle(font, style); }

SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    return renderTextSolid(font, text, fg);
}

void TTF_CloseFont(TTF_Font* font) { closeFont(font); }
