// Shots that hit enemies: the player's Freezers and Killers, and the Killer
// shots that frozen enemies fire at other enemies.
#pragma once

#include "world/enemy_id.h"
#include "world/entity_list.h"
#include "world/sprite.h"

struct Player;
struct Target;
struct Enemy;

enum : uint8_t { freezerKind = 0, killerKind = 1 };

struct PlayerBullet : Sprite {
    float vx = 0.0f;
    float vy = 0.0f;
    EnemyId shooter = noShooter;
    PlayerBullet* next = nullptr;
    uint8_t kind = freezerKind;

    // The player's shot, from the player's centre toward the target's.
    PlayerBullet(const Player& p, const Target& t, uint8_t k);
    // A frozen enemy's 7x7 Killer shot at another enemy.
    PlayerBullet(const Enemy& shooterEnemy, const Enemy& targetEnemy);
    ~PlayerBullet();

    PlayerBullet* advance();
};

extern EntityList<PlayerBullet> playerBullets;

// Each plays the fire sound first, then creates one bullet.
void fireFreezer(const Player& p, const Target& t);
void fireKiller(const Player& p, const Target& t);
