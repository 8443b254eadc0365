// Set by whatever ends the game (START or "Quit" in the menu, SDL_QUIT in
// either mode); the loop stops after the pass that set it.
#pragma once

extern bool quit;
