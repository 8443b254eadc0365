// The handheld's SDL has only its dummy video driver and no joystick of the
// device: the buttons come from the GPIO pins, ahead of SDL's own events
// (SDL_QUIT), and each flip copies the screen into the framebuffer.
#include "platform/platform.h"
#include "platform/handheld/framebuffer.h"
#include "platform/handheld/gpio_buttons.h"

int pollPlatformEvent(SDL_Event* event) {
    if (pollButtonEvent(event)) return 1;
    return SDL_PollEvent(event);
}

void flipScreen(SDL_Surface* screen) {
    const bool fits =
        screen && screen->w == screenWidth && screen->h == screenHeight && screen->format->BitsPerPixel == 16;
    if (fits && SDL_LockSurface(screen) == 0) {
        showOnFramebuffer(static_cast<const uint8_t*>(screen->pixels), screen->pitch);
        SDL_UnlockSurface(screen);
    }
    SDL_Flip(screen);
}
