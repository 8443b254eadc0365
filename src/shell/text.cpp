#include "shell/text.h"

#include <cstdio>

#include "world/camera.h"

TTF_Font* smallFont = nullptr;
TTF_Font* largeFont = nullptr;

void drawText(const char* label, int32_t number, TTF_Font* font, const SDL_Rect* rect, SDL_Color colour) {
    // SDL_ttf crashes on a null font; a font that failed to open draws nothing.
    if (!font) return;
    char text[100];
    if (number >= 0) {
        std::snprintf(text, sizeof text, "%s%d", label, static_cast<int>(number));
    } else {
        std::snprintf(text, sizeof text, "%s", label);
    }
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text, colour);
    // The blit writes its clipped rectangle back; keep the caller's intact.
    SDL_Rect dest = *rect;
    SDL_BlitSurface(rendered, nullptr, camera->screen, &dest);
    SDL_FreeSurface(rendered);
}
