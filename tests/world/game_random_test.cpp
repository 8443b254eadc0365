#include "world/game_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The game's generator must give glibc's rand() sequence for every seed, so
// that a seeded game plays as it always has; and its state must be its own.
TEST(GameRandom, GivesTheSequenceOfRandForEverySeed) {
    for (unsigned seed : {0u, 1u, 2u, 42u, 2026u, 123456789u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        std::srand(seed);
        seedGameRandom(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(gameRandom(), std::rand()) << "seed " << seed << " draw " << i;
    }
}

TEST(GameRandom, IsNotShiftedByOtherDrawsFromRand) {
    seedGameRandom(7);
    const int first = gameRandom();
    const int second = gameRandom();
    seedGameRandom(7);
    EXPECT_EQ(gameRandom(), first);
    for (int i = 0; i < 100; ++i) static_cast<void>(std::rand());  // as the audio thread would
    EXPECT_EQ(gameRandom(), second);
}
