// The game's window under X. Neither library puts it anywhere sensible by
// itself when the game leaves full screen: sdl12-compat keeps the top-left
// corner of the small window it first made (so a scaled window runs off the
// screen), classic SDL leaves it wherever the window manager first put it.
// Nor does either give it the game's icon. Nor does sdl12-compat make a
// full-screen window cover the screen where no window manager runs: SDL2
// then draws for the whole screen into the window as it was, cut off.
#pragma once

// Centres the game's window on the screen, or puts it at the top left when
// it is larger. Only under X; elsewhere the window system places it.
void centreWindow();

// Gives the window the game's icon (icon.png in the game's folder) once
// for each window the library makes. Without the file, or under another
// window system, the window keeps what it has.
void dressWindow();

// Whether a window manager runs on the window's X display. True when that
// cannot be told (not X): nothing is done differently there.
bool windowManagerRuns();

// The largest whole multiple of 320x240 that fits the window's screen with
// margin rows to spare (a title bar, a panel), at least 1; 0 when the
// screen's size cannot be read (not X).
int largestWindowScale(int margin);

// Moves the window to the top left and sizes it as the screen, as a window
// manager does for a full-screen window.
void coverScreen();
