#include "shell/play_draw.h"

#include "platform/handheld.h"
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
    const ScreenPoint at = camera->toScreen(x, y);
    SDL_Rect dest = {at.x, at.y, 0, 0};
    SDL_BlitSurface(image, source, camera->screen, &dest);
}

void drawGround() {
    SDL_Rect view = {static_cast<Sint16>(static_cast<int32_t>(camera->viewX)),
                     static_cast<Sint16>(static_cast<int32_t>(camera->viewY)), screenWidth, screenHeight};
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
