#include "shell/play_draw.h"

#include <algorithm>

#include "platform/game_terms.h"
#include "shell/text.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

const SDL_Rect scoreRect = {5, 5, 100, 14};
const SDL_Rect shieldRect = {5, 18, 100, 14};
const SDL_Rect gameOverRect = {95, 100, 100, 24};

void blitAt(SDL_Surface* image, SDL_Rect* source, float x, float y) {
    ScreenPoint at;
    if (!camera->placeOnScreen(x, y, at)) return;
    SDL_Rect dest = {at.x, at.y, 0, 0};
    SDL_BlitSurface(image, source, camera->screen, &dest);
}

// The view can lie past the world's edge (a scroll is clamped only on the
// next tick, and a dead player's view stays put). SDL clips the ground's
// blit there, which would leave the last frame's pixels: paint them black.
// int32_t is long on newlib: the bounds are compared as int.
void blackOutsideGround(const SDL_Rect& view) {
    const SDL_Surface* g = camera->ground;
    const int left = std::clamp<int>(-view.x, 0, screenWidth);
    const int top = std::clamp<int>(-view.y, 0, screenHeight);
    const int right = std::min<int>(screenWidth, std::max<int>(left, g->w - view.x));
    const int bottom = std::min<int>(screenHeight, std::max<int>(top, g->h - view.y));
    if (left == 0 && top == 0 && right == screenWidth && bottom == screenHeight) return;
    const Uint32 black = SDL_MapRGB(camera->screen->format, 0, 0, 0);
    SDL_Rect strips[] = {
        {0, 0, static_cast<Uint16>(screenWidth), static_cast<Uint16>(top)},
        {0, static_cast<Sint16>(bottom), static_cast<Uint16>(screenWidth),
         static_cast<Uint16>(screenHeight - bottom)},
        {0, static_cast<Sint16>(top), static_cast<Uint16>(left), static_cast<Uint16>(bottom - top)},
        {static_cast<Sint16>(right), static_cast<Sint16>(top), static_cast<Uint16>(screenWidth - right),
         static_cast<Uint16>(bottom - top)},
    };
    for (SDL_Rect& strip : strips) {
        if (strip.w > 0 && strip.h > 0) SDL_FillRect(camera->screen, &strip, black);
    }
}

void drawGround() {
    SDL_Rect view = {static_cast<Sint16>(static_cast<int32_t>(camera->viewX)),
                     static_cast<Sint16>(static_cast<int32_t>(camera->viewY)), screenWidth, screenHeight};
    // With no ground nothing else covers the last frame: the field is black.
    if (!camera->ground) {
        SDL_FillRect(camera->screen, nullptr, SDL_MapRGB(camera->screen->format, 0, 0, 0));
        return;
    }
    blackOutsideGround(view);
    SDL_BlitSurface(camera->ground, &view, camera->screen, nullptr);
}

void drawExplosions() {
    for (Explosion* e = explosions.head; e;) {
        Explosion* next = e->next;
        if (e->finished) {
            explosions.remove(e);
        } else {
            blitAt(e->image, &e->frameRect, e->x, e->y);
        }
        e = next;
    }
}

void drawHud(const Player& p) {
    drawText("Score: ", p.score, smallFont, &scoreRect, hudTextColour);
    drawText("Player Shield: ", p.shield, smallFont, &shieldRect, hudTextColour);
    if (p.dead) drawText("GAME OVER", -1, largeFont, &gameOverRect, hudTextColour);
}

}  // namespace

void drawPlayField() {
    drawGround();
    for (Enemy* e = enemies.head; e; e = e->next) {
        blitAt(e->frozen ? e->frozenImage : e->image, &e->frameRect, e->x, e->y);
    }
    for (PlayerBullet* b = playerBullets.head; b; b = b->next) blitAt(b->image, nullptr, b->x, b->y);
    for (EnemyBullet* b = enemyBullets.head; b; b = b->next) blitAt(b->image, nullptr, b->x, b->y);
    drawExplosions();
    Player& p = *player;
    if (!p.dead) blitAt(p.hit ? p.hitImage : p.image, &p.frameRect, p.x, p.y);
    blitAt(target->image, nullptr, target->x, target->y);
    drawHud(p);
}
