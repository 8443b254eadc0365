// Text drawn as SDL_ttf 2.0.11's TTF_RenderText_Solid draws it.
#pragma once

#include <SDL/SDL.h>

#include "image_text/text_font.h"

// The box SDL_ttf gives the Latin-1 text: from the leftmost ink to the
// furthest ink or advance, and from the ascent to the lowest ink, at least
// the font's height. False, with SDL's error set, if a glyph fails.
bool textSize(TextFont* font, const char* text, int& w, int& h);

// An 8-bit surface: index 0 the inverse of colour and the colour key, index
// 1 the colour, glyphs hinted, kerned, the first one's ink pulled in to the
// left edge. Null, with SDL's error set, for a null font or text, a text of
// no width, or a style other than the normal one. A text drawn lately comes
// back as the same surface, when its last holder has freed it unchanged.
SDL_Surface* renderTextSolid(TextFont* font, const char* text, SDL_Color colour);

// The surfaces kept for the font's texts let go; closeFont calls it.
void forgetTexts(TextFont* font);
