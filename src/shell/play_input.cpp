/*
 * Each SDL event passes through one switch: joystick presses and releases go to press and release,
 * and a quit event sets the shared quit flag. Those two turn buttons into movement and rotation
 * flags that a press sets and a release clears, while shots and the return to the menu happen at
 * once on the press. The pure directions are also remembered in held, which a diagonal's release
 * consults.
 */
#include "shell/play_input.h"

#include "platform/game_terms.h"
#include "shell/quit.h"
#include "world/camera.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

HeldDirections held;

namespace {

// A shot asked for while the player is dead is dropped, not kept for later.
void fire(void (*shot)(const Player&, const Target&)) {
    if (!player->dead) shot(*player, *target);
}

void press(int button) {
    Player& p = *player;
    switch (button) {
        case buttonUp: held.heldUp = p.movingUp = true; break;
        // Diagonals set the movement flags but leave held alone, so held records pure directions
        // only.
        case buttonUpLeft: p.movingLeft = p.movingUp = true; break;
        case buttonLeft: held.heldLeft = p.movingLeft = true; break;
        case buttonDownLeft: p.movingLeft = p.movingDown = true; break;
        case buttonDown: held.heldDown = p.movingDown = true; break;
        case buttonDownRight: p.movingRight = p.movingDown = true; break;
        case buttonRight: held.heldRight = p.movingRight = true; break;
        case buttonUpRight: p.movingRight = p.movingUp = true; break;
        case buttonStart:
            camera->resetView();
            gameState->mode = modeMenu;
            break;
        case buttonL:
        case buttonY: fire(fireFreezer); break;
        case buttonR:
        case buttonX: fire(fireKiller); break;
        case buttonA: target->rotateCounterClockwise = true; break;
        case buttonB: target->rotateClockwise = true; break;
        default: break;
    }
}

// A diagonal's release leaves a direction that is still held purely.
void releaseDiagonal(bool& vertical, bool verticalHeld, bool& horizontal, bool horizontalHeld) {
    if (!verticalHeld) vertical = false;
    if (!horizontalHeld) horizontal = false;
}

void release(int button) {
    Player& p = *player;
    switch (button) {
        case buttonUp: held.heldUp = p.movingUp = false; break;
        // With Up held, pressing and releasing up-left finds heldUp true and heldLeft false:
        // movingLeft is cleared and movingUp stays true.
        case buttonUpLeft: releaseDiagonal(p.movingUp, held.heldUp, p.movingLeft, held.heldLeft); break;
        case buttonLeft: held.heldLeft = p.movingLeft = false; break;
        case buttonDownLeft: releaseDiagonal(p.movingDown, held.heldDown, p.movingLeft, held.heldLeft); break;
        case buttonDown: held.heldDown = p.movingDown = false; break;
        case buttonDownRight:
            releaseDiagonal(p.movingDown, held.heldDown, p.movingRight, held.heldRight);
            break;
        case buttonRight: held.heldRight = p.movingRight = false; break;
        case buttonUpRight: releaseDiagonal(p.movingUp, held.heldUp, p.movingRight, held.heldRight); break;
        case buttonA: target->rotateCounterClockwise = false; break;
        case buttonB: target->rotateClockwise = false; break;
        // Start and the shot buttons act on the press alone, so their releases end here.
        default: break;
    }
}

}  // namespace

void handlePlayEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYBUTTONDOWN: press(event.jbutton.button); break;
        case SDL_JOYBUTTONUP: release(event.jbutton.button); break;
        case SDL_QUIT: quit = true; break;
        default: break;
    }
}
