#include "world/new_game.h"

#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"

void resetGame(GameState& state) {
    camera->centreView();
    enemies.clear();
    playerBullets.clear();
    enemyBullets.clear();
    explosions.clear();
    Player& p = *player;
    p.placeAtStart();
    p.width = 24;
    p.height = 24;
    p.shield = 20;
    p.score = 0;
    p.dead = false;
    p.hit = false;
    p.hitTimer = 0;
    state.mode = modePlaying;
}
