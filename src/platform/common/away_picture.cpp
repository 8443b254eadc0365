#include "platform/common/away_picture.h"

namespace {

const int glyphWidth = 5;
const int glyphHeight = 7;
const int cell = 4;  // screen pixels a side of one dot

// P, A, U, S, E, D: a row a byte, its five low bits left to right.
const Uint8 word[][glyphHeight] = {
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
};
const int letters = sizeof word / sizeof word[0];

// Each channel halved: its lowest bit dropped before the shift, so that no
// bit falls into the channel below.
void darken(SDL_Surface* screen) {
    const SDL_PixelFormat* f = screen->format;
    Uint16 lowBits = 0;
    if (f->Rmask) lowBits |= static_cast<Uint16>(1u << f->Rshift);
    if (f->Gmask) lowBits |= static_cast<Uint16>(1u << f->Gshift);
    if (f->Bmask) lowBits |= static_cast<Uint16>(1u << f->Bshift);
    const Uint16 keep = static_cast<Uint16>(~lowBits);
    for (int y = 0; y < screen->h; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; ++x) row[x] = static_cast<Uint16>((row[x] & keep) >> 1);
    }
}

void writeWord(SDL_Surface* screen) {
    const int width = letters * glyphWidth * cell + (letters - 1) * cell;
    const int left = (screen->w - width) / 2;
    const int top = (screen->h - glyphHeight * cell) / 2;
    const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
    for (int i = 0; i < letters; ++i) {
        for (int row = 0; row < glyphHeight; ++row) {
            for (int column = 0; column < glyphWidth; ++column) {
                if (!(word[i][row] & (0x10 >> column))) continue;
                SDL_Rect dot = {static_cast<Sint16>(left + (i * (glyphWidth + 1) + column) * cell),
                                static_cast<Sint16>(top + row * cell), cell, cell};
                SDL_FillRect(screen, &dot, white);
            }
        }
    }
}

}  // namespace

void drawAwayPicture(SDL_Surface* screen) {
    if (!screen || screen->format->BytesPerPixel != 2) return;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0) return;
    darken(screen);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    writeWord(screen);
}
