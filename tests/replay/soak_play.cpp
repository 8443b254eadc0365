#include "soak_play.h"

#include "platform/game_terms.h"
#include "replay_run.h"
#include "shell/menu.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

// Long enough for hundreds of enemies, short enough to keep their number
// bounded: the enemies of a living player accumulate without limit.
const uint64_t longestGamePasses = 30000;

}  // namespace

SoakPlay::SoakPlay(uint64_t seed) : state(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}

uint32_t SoakPlay::next() {
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 2685821657736338717ull) >> 32);
}

void SoakPlay::toggle(int button, std::deque<SDL_Event>& queue) {
    queue.push_back(buttonEvent(held[button] ? SDL_JOYBUTTONUP : SDL_JOYBUTTONDOWN, button));
    held[button] = !held[button];
}

void SoakPlay::press(int button, std::deque<SDL_Event>& queue) {
    if (held[button]) toggle(button, queue);
    toggle(button, queue);
}

void SoakPlay::oddEvent(std::deque<SDL_Event>& queue) {
    SDL_Event e{};
    switch (below(4)) {
        case 0:  // a button the handheld does not have
            toggle(buttonCount + static_cast<int>(below(256 - buttonCount)), queue);
            return;
        case 1:
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = static_cast<SDLKey>(below(SDLK_LAST));
            break;
        case 2:
            e.type = SDL_JOYAXISMOTION;
            e.jaxis.axis = static_cast<Uint8>(below(4));
            e.jaxis.value = static_cast<Sint16>(next());
            break;
        default: e.type = SDL_USEREVENT; break;
    }
    queue.push_back(e);
}

void SoakPlay::inMenu(std::deque<SDL_Event>& queue) {
    if (below(6) != 0) return;
    const uint32_t r = below(10);
    // One selection change or choice a pass, judged on what the menu shows,
    // so that neither "Quit" nor START is ever chosen.
    if (r < 4) {
        toggle(below(2) ? buttonUp : buttonDown, queue);
    } else if (r < 7 && menu.menuSelection == 0) {
        press(below(2) ? buttonB : buttonStickPress, queue);
        gamePasses = 0;
        ++gamesStarted;
    } else if (r < 9) {
        const int b = static_cast<int>(below(buttonCount));
        if (held[b]) toggle(b, queue);  // releases are ignored in the menu
    } else {
        oddEvent(queue);
    }
}

void SoakPlay::inPlay(std::deque<SDL_Event>& queue) {
    ++gamePasses;
    if (player->dead) {
        if (!wasDead) {
            ++deaths;
            deadPasses = 0;
            patience = 50 + below(1500);
        }
        if (++deadPasses == patience) press(buttonStart, queue);
    } else if (gamePasses >= longestGamePasses || below(40000) == 0) {
        press(buttonStart, queue);
    }
    wasDead = player->dead;
    if (below(5) != 0) return;
    const uint32_t r = below(100);
    if (r < 40) {
        toggle(static_cast<int>(below(8)), queue);  // the stick, diagonals included
    } else if (r < 55) {
        toggle(below(2) ? buttonA : buttonB, queue);
    } else if (r < 85) {
        static const int fire[] = {buttonL, buttonR, buttonX, buttonY};
        const int b = fire[below(4)];
        press(b, queue);
        if (below(2)) toggle(b, queue);
    } else if (r < 92) {
        static const int idle[] = {buttonSelect, buttonVolumeUp, buttonVolumeDown, buttonStickPress};
        toggle(idle[below(4)], queue);
    } else {
        oddEvent(queue);
    }
}

void SoakPlay::eventsFor(uint64_t, std::deque<SDL_Event>& queue) {
    if (gameState->mode == modeMenu) {
        inMenu(queue);
    } else {
        inPlay(queue);
    }
}

uint32_t SoakPlay::stepAfter(uint64_t) {
    if (below(4000) == 0) return 19 + below(300);  // a stall
    return 6 + below(13);
}
