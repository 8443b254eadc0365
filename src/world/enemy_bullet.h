// Shots of roaming enemies, aimed once at the player's centre.
#pragma once

#include "world/entity_list.h"
#include "world/sprite.h"

struct Enemy;
struct Player;

struct EnemyBullet : Sprite {
    float vx = 0.0f;
    float vy = 0.0f;
    EnemyBullet* next = nullptr;

    EnemyBullet(const Enemy& shooter, const Player& player);
    ~EnemyBullet();

    EnemyBullet* advance();
};

extern EntityList<EnemyBullet> enemyBullets;

// Turns the fire requests of this pass's enemies into shots: roaming enemies
// at the player, frozen ones at another enemy.
void fireEnemyShots();
