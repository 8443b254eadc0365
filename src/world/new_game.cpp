#include "world/new_game.h"

#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"

void clearPlayField() {
    enemies.clear();
    playerBullets.clear();
    enemyBullets.clear();
    explosions.clear();
}

void resetGame(GameState& state) {
    camera->centreView();
    clearPlayField();
    player->restart();
    state.mode = modePlaying;
}
