#include "support/world_fixture.h"

#include "shell/loop.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/new_game.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

SDL_Surface* solidSurface(int w, int h, Uint32 rgb, bool colourKey) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    const Uint32 c = SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    SDL_FillRect(s, nullptr, c);
    if (colourKey) SDL_SetColorKey(s, SDL_SRCCOLORKEY, c);
    return s;
}

Uint16 pixelAt(SDL_Surface* surface, int x, int y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const Uint16*>(row)[x];
}

void WorldFixture::SetUp() {
    clearPlayField();
    spawnPending = false;
    delete camera;
    camera = new Camera;
    screen = solidSurface(320, 240, 0x000000);
    camera->screen = screen;
    delete gameState;
    gameState = new GameState;
    delete target;
    target = new Target;
    delete player;
    player = new Player;
    quit = false;
    nextTick = 0;
}

void WorldFixture::TearDown() {
    clearPlayField();
    camera->screen = nullptr;
    SDL_FreeSurface(screen);
    SDL_FreeSurface(ground);
    screen = ground = nullptr;
}
