#include "platform/common/gamepad.h"

#include "platform/common/buttons.h"
#include "platform/game_terms.h"

PadStick padStick;

namespace {

// Indexed [dy + 1][dx + 1]: each diagonal is a button of its own.
const int stickButtons[3][3] = {
    {buttonUpLeft, buttonUp, buttonUpRight},
    {buttonLeft, -1, buttonRight},
    {buttonDownLeft, buttonDown, buttonDownRight},
};

// A, B, X, Y, LB, RB, Back, Start: the face buttons land where a handheld
// player's thumbs expect B, A, Y and X.
const int padButtons[] = {buttonB, buttonA, buttonY, buttonX, buttonL, buttonR, buttonSelect, buttonStart};

// Half the axis range: a worn stick resting slightly off centre stays still.
const Sint16 axisDeadZone = 16384;

int axisDirection(Sint16 value) {
    if (value <= -axisDeadZone) return -1;
    if (value >= axisDeadZone) return 1;
    return 0;
}

int currentStickButton(const PadStick& s) {
    if (s.hatDx != 0 || s.hatDy != 0) return stickButton(s.hatDx, s.hatDy);
    return stickButton(s.axisDx, s.axisDy);
}

int moveStick(PadStick& stick, SDL_Event out[maxPadEvents]) {
    const int now = currentStickButton(stick);
    const int before = stick.button;
    if (now == before) return 0;
    stick.button = now;
    // The old direction goes first: a release after the press would clear
    // the flag that the new direction has just set (up to up-left: left only).
    int n = 0;
    if (before >= 0) out[n++] = handheldButtonEvent(false, before);
    if (now >= 0) out[n++] = handheldButtonEvent(true, now);
    return n;
}

int eventJoystick(const SDL_Event& e) {
    switch (e.type) {
        case SDL_JOYAXISMOTION: return e.jaxis.which;
        case SDL_JOYBALLMOTION: return e.jball.which;
        case SDL_JOYHATMOTION: return e.jhat.which;
        default: return e.jbutton.which;
    }
}

}  // namespace

int stickButton(int dx, int dy) {
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return -1;
    return stickButtons[dy + 1][dx + 1];
}

int buttonForPadButton(int padButton) {
    const int count = static_cast<int>(sizeof padButtons / sizeof padButtons[0]);
    return padButton >= 0 && padButton < count ? padButtons[padButton] : -1;
}

bool isJoystickEvent(const SDL_Event& event) {
    return event.type >= SDL_JOYAXISMOTION && event.type <= SDL_JOYBUTTONUP;
}

int translatePadEvent(PadStick& stick, const SDL_Event& event, SDL_Event out[maxPadEvents]) {
    if (!isJoystickEvent(event) || eventJoystick(event) != 0) return 0;
    switch (event.type) {
        case SDL_JOYHATMOTION:
            if (event.jhat.hat != 0) return 0;
            stick.hatDx = (event.jhat.value & SDL_HAT_RIGHT) ? 1 : (event.jhat.value & SDL_HAT_LEFT) ? -1 : 0;
            stick.hatDy = (event.jhat.value & SDL_HAT_DOWN) ? 1 : (event.jhat.value & SDL_HAT_UP) ? -1 : 0;
            return moveStick(stick, out);
        case SDL_JOYAXISMOTION:
            if (event.jaxis.axis == 0) {
                stick.axisDx = axisDirection(event.jaxis.value);
            } else if (event.jaxis.axis == 1) {
                stick.axisDy = axisDirection(event.jaxis.value);
            } else {
                return 0;
            }
            return moveStick(stick, out);
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            const int button = buttonForPadButton(event.jbutton.button);
            if (button < 0) return 0;
            out[0] = handheldButtonEvent(event.type == SDL_JOYBUTTONDOWN, button);
            return 1;
        }
        default: return 0;
    }
}
