#include "shell/menu.h"

#include <cmath>

#include "platform/game_terms.h"
#include "shell/game_io.h"
#include "shell/quit.h"
#include "shell/text.h"
#include "world/camera.h"
#include "world/game_state.h"
#include "world/new_game.h"

MenuState menu;

namespace {

const SDL_Rect startGameRect = {97, 110, 100, 24};
const SDL_Rect quitRect = {137, 135, 100, 24};

const int32_t arrowRightX[] = {72, 112};
const int32_t arrowLeftX[] = {234, 197};
const float menuPi = 3.14159274f;

void select(int32_t item) {
    menu.menuSelection = item;
    menu.arrowRightBaseX = arrowRightX[item];
    menu.arrowRightRect.x = static_cast<Sint16>(arrowRightX[item]);
    menu.arrowLeftBaseX = arrowLeftX[item];
    menu.arrowLeftRect.x = static_cast<Sint16>(arrowLeftX[item]);
}

void choose() {
    if (menu.menuSelection == 0) {
        resetGame(*gameState);
    } else {
        quit = true;
    }
}

void handleMenuEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit = true;
        return;
    }
    if (event.type != SDL_JOYBUTTONDOWN) return;
    switch (event.jbutton.button) {
        case buttonUp: select(menu.menuSelection > 0 ? menu.menuSelection - 1 : 1); break;
        case buttonDown: select(menu.menuSelection <= 0 ? menu.menuSelection + 1 : 0); break;
        case buttonStart: quit = true; break;
        case buttonB:
        case buttonStickPress: choose(); break;
        default: break;
    }
}

}  // namespace

void resetMenu() { menu = MenuState(); }

void menuTick(uint32_t tickTime) {
    // t in single precision; the swing itself in double.
    const float t = static_cast<float>(tickTime) / 100.0f;
    menu.arrowRightRect.x = static_cast<Sint16>(
        static_cast<int32_t>(menu.arrowRightBaseX + 5.0 * std::sin(static_cast<double>(t))));
    const float opposite = t + menuPi;
    menu.arrowLeftRect.x = static_cast<Sint16>(
        static_cast<int32_t>(menu.arrowLeftBaseX + 5.0 * std::sin(static_cast<double>(opposite))));
}

void menuPass() {
    SDL_Event event;
    while (gameIo.pollEvent(&event)) handleMenuEvent(event);
    // Without its backdrop the menu would draw over its last frame.
    if (gameState->background) {
        SDL_BlitSurface(gameState->background, nullptr, camera->screen, nullptr);
    } else {
        SDL_FillRect(camera->screen, nullptr, SDL_MapRGB(camera->screen->format, 0, 0, 0));
    }
    drawText("Start Game", -1, largeFont, &startGameRect, menuTextColour);
    drawText("Quit", -1, largeFont, &quitRect, menuTextColour);
    const Sint16 arrowY = static_cast<Sint16>(108 + 25 * menu.menuSelection);
    menu.arrowRightRect.y = arrowY;
    menu.arrowLeftRect.y = arrowY;
    drawText(">", -1, largeFont, &menu.arrowRightRect, menuTextColour);
    drawText("<", -1, largeFont, &menu.arrowLeftRect, menuTextColour);
}
