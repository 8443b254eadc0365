#pragma once
#include <cstdint>

// A small seeded generator (splitmix64), so that every run draws the same art.
class Prng {
public:
    explicit Prng(uint64_t seed) : current(seed) {}

    uint64_t next() {
        uint64_t z = (current += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    float uniform() { return float(next() >> 40) / float(1u << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t current;
};
