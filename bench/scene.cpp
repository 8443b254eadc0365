#include "scene.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/images.h"
#include "platform/game_terms.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/menu.h"
#include "shell/play_draw.h"
#include "shell/text.h"
#include "world/camera.h"
#include "world/collisions.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/game_random.h"
#include "world/game_state.h"
#include "world/new_game.h"
#include "world/player.h"
#include "world/player_bullet.h"
#include "world/target.h"

namespace {

int eventsLeft = 0;
// Clear of the spawn window, so no pass creates an enemy.
const uint32_t tickTime = 250;

std::vector<Uint16> frameFrom(320 * 240), frameTo(320 * 240);

unsigned benchSeed() { return 1; }
Uint32 benchTicks() { return tickTime; }

int benchPoll(SDL_Event* event) {
    if (eventsLeft == 0) return 0;
    *event = SDL_Event{};
    event->jbutton.type = eventsLeft == 2 ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event->jbutton.button = buttonA;
    --eventsLeft;
    return 1;
}

void benchFlip(SDL_Surface*) {}

void placeEnemy(Enemy& e, int i, int n) {
    // Spread on rings around the player, out of contact, some off the screen.
    const double angle = 2.0 * M_PI * i / n;
    const double radius = 60.0 + (i % 6) * 40.0;
    e.x = e.pathX = static_cast<float>(308.0 + radius * std::cos(angle));
    e.y = e.pathY = static_cast<float>(228.0 + radius * std::sin(angle));
    if (i % 4 == 3) {
        e.frozen = true;
        e.freezeTimer = 0;
    }
}

// Enemies spawn 500 ms apart, so in play the n enemies are 0 to n - 1 spawn
// intervals old, each at the orbit phase its age gives it. The orbit's
// cosine and sine depend on the phase alone: the last ticks of that history
// are run first, for a dead player (no steering, no draws from rand()), so
// that whatever the game keeps from one tick to the next is as in play.
const uint32_t spawnIntervalMs = 500;
const int32_t historyTicks = 2 * spawnIntervalMs / tickMs;

int32_t ageInTicks(int i, int n) {
    return static_cast<int32_t>(static_cast<uint32_t>(n - 1 - i) * spawnIntervalMs / tickMs);
}

void runOrbitHistory(int n) {
    // The phase after k steps, as the game's float sums make it.
    std::vector<float> phaseAfter(static_cast<size_t>(ageInTicks(0, n)) + 1, 0.0f);
    for (size_t k = 1; k < phaseAfter.size(); ++k) phaseAfter[k] = phaseAfter[k - 1] + 0.1f;
    int i = 0;
    for (Enemy* e = enemies.head; e; e = e->next) {
        e->orbitPhase =
            phaseAfter[static_cast<size_t>(std::max<int32_t>(0, ageInTicks(i++, n) - historyTicks))];
    }
    player->dead = true;
    for (int32_t d = historyTicks; d > 0; --d) {
        i = 0;
        for (Enemy* e = enemies.head; e; e = e->next) {
            if (ageInTicks(i++, n) < d) continue;
            const float x = e->x, y = e->y, pathX = e->pathX, pathY = e->pathY;
            const bool frozen = e->frozen;
            e->frozen = false;
            e->update(*player);
            e->x = x;
            e->y = y;
            e->pathX = pathX;
            e->pathY = pathY;
            e->frozen = frozen;
        }
    }
    player->dead = false;
}

void addBullets(const Enemy& e, int i) {
    for (int k = 0; k < 2; ++k) {
        EnemyBullet* b = new EnemyBullet(e, *player);
        b->x += static_cast<float>(8 * k);
    }
    PlayerBullet* b = new PlayerBullet(*player, *target, static_cast<uint8_t>(i & 1));
    // Halfway out toward the enemy, clear of it.
    b->x = (b->x + e.x) * 0.5f;
    b->y = (b->y + e.y) * 0.5f;
}

}  // namespace

void setUpGame() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN);
    loadImages();
    convertBackdrops();
    gameState = new GameState;
    target = new Target;
    player = new Player;
    camera->ground = groundImage;
    camera->screen = SDL_GetVideoSurface();
    TTF_Init();
    smallFont = TTF_OpenFont("font/font.ttf", 14);
    largeFont = TTF_OpenFont("font/font.ttf", 24);
    gameIo = {benchSeed, benchTicks, benchPoll, benchFlip};
}

void tearDownGame() {
    resetGame(*gameState);
    TTF_CloseFont(largeFont);
    TTF_CloseFont(smallFont);
    freeImages();
    SDL_Quit();
}

void buildScene(int n) {
    resetGame(*gameState);
    seedGameRandom(1);
    target->update(*player);
    for (int i = 0; i < n; ++i) placeEnemy(*new Enemy, i, n);
    if (n > 0) runOrbitHistory(n);
    int i = 0;
    for (Enemy* e = enemies.head; e; e = e->next) addBullets(*e, i++);
    for (int k = 0; k < 5; ++k) new Explosion(200.0f + 50.0f * k, 160.0f + 30.0f * k);
    eventsLeft = 2;
}

void buildMenuScene() {
    resetGame(*gameState);
    gameState->mode = modeMenu;
    resetMenu();
    eventsLeft = 2;
}

void menuWholePass() {
    menuTick(tickTime);
    menuPass();
}

void wholePass() {
    playTick(tickTime);
    playPass();
}

void worldLogic() {
    playTick(tickTime);
    fireEnemyShots();
    checkCollisions();
}

void drawing() { drawPlayField(); }

void frameCopy() { std::memcpy(frameTo.data(), frameFrom.data(), frameTo.size() * sizeof(Uint16)); }
