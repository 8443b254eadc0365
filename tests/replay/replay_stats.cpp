#include "replay_stats.h"

#include <cstring>

#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

Observation observeGame(uint64_t pass, uint32_t tick, uint32_t clock) {
    Observation o;
    o.pass = pass;
    o.tick = tick;
    o.clock = clock;
    o.mode = gameState->mode;
    o.score = player->score;
    o.shield = player->shield;
    o.dead = player->dead;
    o.enemies = enemies.count;
    o.enemyBullets = enemyBullets.count;
    o.playerBullets = playerBullets.count;
    o.explosions = explosions.count;
    o.playerX = player->x;
    o.playerY = player->y;
    o.targetX = target->x;
    o.targetY = target->y;
    o.viewX = camera->viewX;
    o.viewY = camera->viewY;
    o.playerFire = soundPlays[1];
    o.enemyFire = soundPlays[2];
    o.explosion = soundPlays[3];
    return o;
}

uint32_t screenChecksum(SDL_Surface* screen) {
    uint32_t h = 2166136261u;
    if (!screen) return h;
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        for (int i = 0; i < screen->w * 2; ++i) {
            h ^= row[i];
            h *= 16777619u;
        }
    }
    SDL_UnlockSurface(screen);
    return h;
}

void writeStats(FILE* out, const char* label, const Observation& o, uint32_t checksum) {
    // int32_t is long on newlib: each figure printed as an int.
    std::fprintf(out, "%s tick %u pass %llu clock %u mode %d\n", label, static_cast<unsigned>(o.tick),
                 static_cast<unsigned long long>(o.pass), static_cast<unsigned>(o.clock),
                 static_cast<int>(o.mode));
    std::fprintf(out, "  score %d shield %d dead %d\n", static_cast<int>(o.score), static_cast<int>(o.shield),
                 o.dead ? 1 : 0);
    std::fprintf(out, "  enemies %d enemyBullets %d playerBullets %d explosions %d\n",
                 static_cast<int>(o.enemies), static_cast<int>(o.enemyBullets),
                 static_cast<int>(o.playerBullets), static_cast<int>(o.explosions));
    std::fprintf(out, "  player %.3f %.3f target %.3f %.3f view %.3f %.3f\n", o.playerX, o.playerY, o.targetX,
                 o.targetY, o.viewX, o.viewY);
    std::fprintf(out, "  sounds playerFire %d enemyFire %d explosion %d\n", o.playerFire, o.enemyFire,
                 o.explosion);
    // On a line of its own: the one figure that depends on the art.
    std::fprintf(out, "  screen %08x\n", static_cast<unsigned>(checksum));
}

bool fieldValues(const Observation& o, const char* field, double v[2]) {
    struct Field {
        const char* name;
        double a, b;
    };
    const Field fields[] = {
        {"pass", static_cast<double>(o.pass), 0},
        {"mode", static_cast<double>(o.mode), 0},
        {"score", static_cast<double>(o.score), 0},
        {"shield", static_cast<double>(o.shield), 0},
        {"dead", o.dead ? 1.0 : 0.0, 0},
        {"enemies", static_cast<double>(o.enemies), 0},
        {"enemyBullets", static_cast<double>(o.enemyBullets), 0},
        {"playerBullets", static_cast<double>(o.playerBullets), 0},
        {"explosions", static_cast<double>(o.explosions), 0},
        {"player", o.playerX, o.playerY},
        {"target", o.targetX, o.targetY},
        {"view", o.viewX, o.viewY},
    };
    for (const Field& f : fields) {
        if (std::strcmp(field, f.name) == 0) {
            v[0] = f.a;
            v[1] = f.b;
            return true;
        }
    }
    return false;
}
