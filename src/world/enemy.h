// Enemies appear just outside the world's edges and home in on the player,
// each circling a path point that moves straight toward the player.
#pragma once

#include "world/enemy_id.h"
#include "world/entity_list.h"
#include "world/sprite.h"

struct Player;

struct Enemy : Sprite {
    Enemy* next = nullptr;
    SDL_Surface* frozenImage = nullptr;
    float pathX = 0.0f;
    float pathY = 0.0f;
    float orbitPhase = 0.0f;
    int32_t freezeTimer = 0;  // ticks spent frozen; read only while frozen
    bool frozen = false;
    bool fireRequested = false;
    EnemyId id;  // never reused

    // Draws four random values: speed, edge, position along it, side.
    Enemy();
    ~Enemy();
    void update(const Player& player);
};

extern EntityList<Enemy> enemies;

// Set by the play tick's spawn timer, consumed by the same pass.
extern bool spawnPending;

// The spawn timer for the tick whose time is tickTime.
void runSpawnTimer(uint32_t tickTime, const Player& player);

// Explosion sound, an Explosion at the centre, then removal.
void destroyEnemy(Enemy* enemy);
