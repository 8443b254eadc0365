// Bringing the game up and taking it down, each in its fixed order.
#pragma once

// Ends the process with status 255 if SDL, the video mode or SDL_ttf fails.
void startUp();
// Releases everything, lowers the clock and hands over to the launcher,
// which returns only if there is none.
void shutDown();
