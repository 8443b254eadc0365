#include "shell/loop.h"

#include "platform/platform.h"
#include "shell/game_io.h"
#include "shell/menu.h"
#include "shell/play_draw.h"
#include "shell/play_input.h"
#include "world/camera.h"
#include "world/collisions.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

uint32_t nextTick = 0;

void playTick(uint32_t tickTime) {
    Player& p = *player;
    runSpawnTimer(tickTime, p);
    stepExplosions();
    for (PlayerBullet* b = playerBullets.head; b;) b = b->advance();
    for (EnemyBullet* b = enemyBullets.head; b;) b = b->advance();
    for (Enemy* e = enemies.head; e; e = e->next) {
        e->update(p);
        e->animate();
    }
    if (!p.dead) {
        p.move();
        p.animate();
    }
    target->update(p);
}

void playPass() {
    SDL_Event event;
    while (gameIo.pollEvent(&event)) handlePlayEvent(event);
    if (spawnPending) {
        spawnPending = false;
        new Enemy;
    }
    fireEnemyShots();
    checkCollisions();
    drawPlayField();
}

void runPass() {
    const uint32_t now = gameIo.ticks();
    // nextTick advances from itself: after a stall the loop catches up one
    // tick a pass, never in a burst.
    if (now >= nextTick) {
        nextTick += tickMs;
        if (gameState->mode == modeMenu) {
            menuTick(nextTick);
        } else {
            playTick(nextTick);
        }
    }
    if (gameState->mode == modeMenu) {
        menuPass();
    } else {
        playPass();
    }
    gameIo.flip(camera->screen);
}

bool runPassGoingOn() {
    runPass();
    return !quit && !stopRequested();
}

bool tickDue() { return gameIo.ticks() >= nextTick; }

void runMainLoop() {
    while (runPassGoingOn()) {
    }
}
