// sdl12-compat scales the picture through SDL2's renderer to fill as much
// of the screen as it can: 4.5 times on 1920x1080, so that half the columns
// are a pixel wider than the others and the pixel art shimmers as it
// scrolls. SDL2 can keep the scale whole (centred, on black); sdl12-compat
// has no setting for it, so the game asks SDL2 itself.
#pragma once

// Asks for whole-number scaling once for each renderer sdl12-compat makes
// (it makes a new one for a new video mode). Nothing on classic SDL, or when
// SDL2's functions cannot be found.
void keepScaleWhole();
