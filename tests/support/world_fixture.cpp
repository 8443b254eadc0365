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

Uint16 groundValue(int x, int y) { return static_cast<Uint16>((x & 0xFF) | ((y & 0x7F) << 8)); }

SDL_Surface* patternGround() {
    SDL_Surface* g = solidSurface(640, 480, 0);
    for (int y = 0; y < 480; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(g->pixels) + y * g->pitch);
        for (int x = 0; x < 640; ++x) row[x] = groundValue(x, y);
    }
    return g;
}

bool textShownAt(SDL_Surface* screen, TTF_Font* font, const char* text, int x, int y, SDL_Color colour) {
    SDL_Surface* r = TTF_RenderText_Solid(font, text, colour);
    if (!r) return false;
    const Uint32 want = SDL_MapRGB(screen->format, colour.r, colour.g, colour.b);
    int glyphPixels = 0, shown = 0;
    for (int j = 0; j < r->h && y + j < screen->h; ++j) {
        const Uint8* row = static_cast<const Uint8*>(r->pixels) + j * r->pitch;
        for (int i = 0; i < r->w && x + i < screen->w; ++i) {
            if (row[i] == 0) continue;  // the transparent background
            ++glyphPixels;
            shown += pixelAt(screen, x + i, y + j) == want;
        }
    }
    SDL_FreeSurface(r);
    return glyphPixels > 0 && shown == glyphPixels;
}

Enemy* enemyAt(float x, float y) {
    Enemy* e = new Enemy;
    e->x = e->pathX = x;
    e->y = e->pathY = y;
    return e;
}

Enemy* enemyAt(float x, float y, float speed) {
    Enemy* e = enemyAt(x, y);
    e->speed = speed;
    return e;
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
