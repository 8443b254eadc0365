// What a replay sees of the game after each pass, and the statistics text
// made from it.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>

#include "sound_plays.h"

struct Observation {
    uint64_t pass = 0;
    uint32_t tick = 0;
    uint32_t clock = 0;  // the clock this pass read
    int32_t mode = 0;
    int32_t score = 0;
    int32_t shield = 0;
    bool dead = false;
    int32_t enemies = 0;
    int32_t enemyBullets = 0;
    int32_t playerBullets = 0;
    int32_t explosions = 0;
    float playerX = 0, playerY = 0;
    float targetX = 0, targetY = 0;
    float viewX = 0, viewY = 0;
    int playerFire = 0, enemyFire = 0, explosion = 0;  // sound plays so far
};

Observation observeGame(uint64_t pass, uint32_t tick, uint32_t clock);

// FNV-1a over the visible 16-bit pixels, row by row (the pitch's padding left out).
uint32_t screenChecksum(SDL_Surface* screen);

// One block of the statistics text; `label` is "stats" or "end".
void writeStats(FILE* out, const char* label, const Observation& o, uint32_t checksum);

// The field of an expectation as the statistics print it; false if unknown.
bool fieldValues(const Observation& o, const char* field, double values[2]);
