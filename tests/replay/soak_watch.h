// Keeps the soak's memory in view: list counts within bounds, and the heap
// back to the same size each time a new game has emptied the lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "replay_stats.h"

struct SoakWatch {
    explicit SoakWatch(uint32_t ticksToWatch) : ticks(ticksToWatch) {}
    void afterPass(const Observation& o);
    // Prints the verdict; false if memory grew or a list ran away.
    bool finish();

private:
    uint32_t ticks;
    uint32_t nextReport = 0;
    int32_t previousMode = 0;
    int32_t mostEnemies = 0, mostBullets = 0, mostExplosions = 0;
    size_t baselineHeap = 0;  // at the first new game past a tenth of the run
    size_t lateHeap = 0;      // the largest at a new game in the second half
    int failures = 0;

    void report(const Observation& o);
};

// Heap bytes the program holds (not ASan's quarantine); resident set size.
size_t heapInUse();
size_t residentBytes();
