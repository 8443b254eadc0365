// The game's window under X. Neither library puts it anywhere sensible by
// itself when the game leaves full screen: sdl12-compat keeps the top-left
// corner of the small window it first made (so a scaled window runs off the
// screen), classic SDL leaves it wherever the window manager first put it.
// Nor does either give it the game's icon.
#pragma once

// Centres the game's window on the screen, or puts it at the top left when
// it is larger. Only under X; elsewhere the window system places it.
void centreWindow();

// Gives the window the game's icon (icon.png in the game's folder) once
// for each window the library makes. Without the file, or under another
// window system, the window keeps what it has.
void dressWindow();
