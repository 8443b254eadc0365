// A font the check accepts at a size, opened from the checked bytes at that
// size by SDL_ttf (as the game opens it) and by the project's own layer (as
// the handheld and web builds do), and every text the game draws in that
// size rendered and drawn on the screen.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

#include "asset_target.h"
#include "assets/font_check.h"
#include "fuzz_screen.h"
#include "image_text/text_font.h"
#include "image_text/text_render.h"

namespace {

SDL_Surface* screen = nullptr;
std::vector<std::string> smallTexts, largeTexts;

// The menu's items and arrows and "GAME OVER" are large; the HUD's two lines
// small, with the label alone when the number is negative (a shield below
// zero). Scores are multiples of 5; the numbers "1ab0" put every pair of
// digits side by side, for the kerning between them.
void listTexts() {
    largeTexts = {"Start Game", "Quit", ">", "<", "GAME OVER"};
    smallTexts = {"Score: ", "Player Shield: ", "Score: 0", "Score: 5", "Score: 2147483645"};
    char text[100];
    for (int shield = 0; shield <= 20; ++shield) {
        std::snprintf(text, sizeof text, "Player Shield: %d", shield);
        smallTexts.emplace_back(text);
    }
    for (int pair = 0; pair < 100; ++pair) {
        std::snprintf(text, sizeof text, "Score: 1%02d0", pair);
        smallTexts.emplace_back(text);
    }
}

void draw(SDL_Surface* rendered) {
    SDL_Rect dest = {0, 0, 0, 0};
    SDL_BlitSurface(rendered, nullptr, screen, &dest);
    SDL_FreeSurface(rendered);
}

void renderAt(const std::vector<unsigned char>& bytes, int points, const std::vector<std::string>& texts) {
    if (!fontPasses(bytes.data(), bytes.size(), points)) return;
    const SDL_Color colour = {255, 255, 255, 0};
    const int length = static_cast<int>(bytes.size());
    if (TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), length), 1, points)) {
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        for (const std::string& text : texts) draw(TTF_RenderText_Solid(font, text.c_str(), colour));
        TTF_CloseFont(font);
    }
    if (TextFont* font = openFontRW(SDL_RWFromConstMem(bytes.data(), length), true, points)) {
        for (const std::string& text : texts) draw(renderTextSolid(font, text.c_str(), colour));
        closeFont(font);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    screen = openFuzzScreen();
    if (TTF_Init() != 0 || startFonts() != 0) return 1;
    listTexts();
    return 0;
}

size_t assetMaxBytes() { return maxFontBytes; }

// At either size: the game opens each size the check passes.
bool assetAccepted(const uint8_t* data, size_t size) {
    return size <= maxFontBytes && (fontPasses(data, size, 14) || fontPasses(data, size, 24));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    if (bytes.size() > maxFontBytes) return 0;
    renderAt(bytes, 14, smallTexts);
    renderAt(bytes, 24, largeTexts);
    return 0;
}
