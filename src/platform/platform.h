// What differs between the handheld and a desktop. One set of source files
// per machine implements this header; CMake picks the set (ZQV_PLATFORM).
#pragma once

#include "platform/tuning.h"

#include <SDL/SDL.h>

// One event in the handheld's terms: joystick 0's button numbers and SDL_QUIT.
// A desktop turns its keys and pads into those button events here.
int pollPlatformEvent(SDL_Event* event);

// Shows the frame. The handheld copies it into its framebuffer; a desktop
// paces itself here so that the loop does not spin.
void flipScreen(SDL_Surface* screen);
