#include "world/game_random.h"

namespace {

// glibc's default generator: an additive feedback generator of degree 31
// and separation 3, seeded by a Lehmer generator, its first 310 outputs
// discarded.
const int degree = 31;
const int separation = 3;

struct AdditiveFeedback {
    uint32_t r[degree];
    int front = separation;
    int rear = 0;
};

AdditiveFeedback state;
bool seeded = false;

int32_t nextLehmer(int32_t word) {
    // 16807 * word mod (2^31 - 1), without overflow (Schrage's method).
    const int32_t hi = word / 127773;
    const int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    return word < 0 ? word + 2147483647 : word;
}

int draw() {
    state.r[state.front] += state.r[state.rear];
    const int result = static_cast<int>(state.r[state.front] >> 1);
    state.front = (state.front + 1) % degree;
    state.rear = (state.rear + 1) % degree;
    return result;
}

}  // namespace

void seedGameRandom(unsigned seed) {
    int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
    state.r[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < degree; ++i) {
        word = nextLehmer(word);
        state.r[i] = static_cast<uint32_t>(word);
    }
    state.front = separation;
    state.rear = 0;
    for (int i = 0; i < 10 * degree; ++i) draw();
    seeded = true;
}

int gameRandom() {
    if (!seeded) seedGameRandom(1);  // as rand() before any srand()
    return draw();
}
