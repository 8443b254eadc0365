// A desktop gamepad (joystick 0), in the handheld's button numbers.
#pragma once

#include <SDL/SDL.h>

// The stick button of a direction, dx and dy each -1, 0 or 1 with y growing
// downwards; -1 for the centre.
int stickButton(int dx, int dy);

// The handheld button for a pad button of the common Linux layout of
// Xbox-style pads, or -1 for a button the game does not hear.
int buttonForPadButton(int padButton);

// Where the pad's stick points. The hat wins over the first two axes while
// it is off centre; `button` is the stick button the game was told is held.
struct PadStick {
    int hatDx = 0, hatDy = 0;
    int axisDx = 0, axisDy = 0;
    int button = -1;
};

extern PadStick padStick;

// Joystick events that reach the game at most, for one event of the pad.
const int maxPadEvents = 2;

// Turns one event of joystick 0 into the button events the handheld would
// send: when the stick changes direction, the old one is released before the
// new one is pressed. Returns how many it wrote to out; 0 for anything that is not
// joystick 0's or that changes no button.
int translatePadEvent(PadStick& stick, const SDL_Event& event, SDL_Event out[maxPadEvents]);

// Whether the event is one of a joystick's, which the game never sees raw.
bool isJoystickEvent(const SDL_Event& event);
