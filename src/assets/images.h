// The images of the asset table's image rows, each owned by its global from
// start-up to shutdown.
// Everything else that shows one borrows the pointer. A missing or unreadable
// file leaves its global null, and a blit of null draws nothing.
#pragma once

#include <SDL/SDL.h>

extern SDL_Surface* menuBackgroundImage;
extern SDL_Surface* groundImage;
extern SDL_Surface* targetImage;
extern SDL_Surface* killerBulletImage;
extern SDL_Surface* freezerBulletImage;
extern SDL_Surface* enemyBulletImage;
extern SDL_Surface* explosionImage;
extern SDL_Surface* playerImage;
extern SDL_Surface* playerHitImage;
extern SDL_Surface* enemyImage;
extern SDL_Surface* enemyFrozenImage;

// In the order of the asset table; images are used as stored, but for the two
// backdrops below.
void loadImages();
// Once the video mode is set: the ground and the menu backdrop, JPEGs that
// load as 24-bit surfaces, in the screen's own format, the same pixels. A blit
// from 24 to 16 bits goes through SDL's per-pixel converter, which on the
// handheld's processor alone takes longer than a tick. A backdrop that cannot
// be converted stays as loaded. Borrowers must take the pointers afresh.
void convertBackdrops();
void freeImages();
