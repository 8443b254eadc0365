// SDL_ttf's names for the project's own text layer, in the builds that have
// no SDL_ttf: only the calls the game makes.
#pragma once

#include <SDL/SDL.h>

struct TextFont;
typedef struct TextFont TTF_Font;

#define TTF_STYLE_NORMAL 0x00

extern "C" {
int TTF_Init(void);
void TTF_Quit(void);
TTF_Font* TTF_OpenFont(const char* file, int ptsize);
TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize);
void TTF_SetFontStyle(TTF_Font* font, int style);
SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg);
void TTF_CloseFont(TTF_Font* font);
}

#define TTF_GetError SDL_GetError
