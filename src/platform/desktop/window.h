// Where the window goes when the game leaves full screen. Neither library
// puts it anywhere sensible by itself: sdl12-compat keeps the top-left corner
// of the small window it first made (so a scaled window runs off the screen),
// classic SDL leaves it wherever the window manager first put it.
#pragma once

// Centres the game's window on the screen, or puts it at the top left when
// it is larger. Only under X; elsewhere the window system places it.
void centreWindow();
