#include "soak_watch.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// From ASan's runtime; GCC installs no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// A living player's enemies grow by about two a second, and SoakPlay ends a
// game after 30,000 passes: some 600 spawns at most.
const int32_t enemyLimit = 1000;
const int32_t bulletLimit = 5000;
const int32_t explosionLimit = 200;
const size_t heapSlack = 1 << 20;

}  // namespace

size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_NEWLIB_VERSION)
    // newlib's malloc has the older mallinfo, of size_t fields already.
    const struct mallinfo m = mallinfo();
    return m.uordblks + m.hblkhd;
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void SoakWatch::report(const Observation& o) {
    // No %zu: newlib's printf lacks it. int32_t is long there.
    std::printf(
        "soak: tick %u pass %llu enemies %d bullets %d/%d explosions %d heap %lu KiB rss %lu KiB\n",
        static_cast<unsigned>(o.tick), static_cast<unsigned long long>(o.pass), static_cast<int>(o.enemies),
        static_cast<int>(o.playerBullets), static_cast<int>(o.enemyBullets), static_cast<int>(o.explosions),
        static_cast<unsigned long>(heapInUse() >> 10), static_cast<unsigned long>(residentBytes() >> 10));
    std::fflush(stdout);
}

void SoakWatch::afterPass(const Observation& o) {
    mostEnemies = std::max(mostEnemies, o.enemies);
    mostBullets = std::max({mostBullets, o.playerBullets, o.enemyBullets});
    mostExplosions = std::max(mostExplosions, o.explosions);
    if (o.enemies > enemyLimit || o.playerBullets > bulletLimit || o.enemyBullets > bulletLimit ||
        o.explosions > explosionLimit) {
        if (++failures == 1) std::printf("soak: a list ran away at tick %u\n", static_cast<unsigned>(o.tick));
    }
    // A new game has just emptied the lists: what is left is what lives for the run.
    if (previousMode == 0 && o.mode == 1) {
        if (o.tick >= ticks / 10 && baselineHeap == 0) baselineHeap = heapInUse();
        if (o.tick >= ticks / 2) lateHeap = std::max(lateHeap, heapInUse());
    }
    previousMode = o.mode;
    if (o.tick >= nextReport) {
        report(o);
        nextReport += std::max<uint32_t>(ticks / 10, 1);
    }
}

bool SoakWatch::finish() {
    std::printf(
        "soak: most enemies %d, bullets %d, explosions %d; heap at a new game %lu KiB, later %lu KiB\n",
        static_cast<int>(mostEnemies), static_cast<int>(mostBullets), static_cast<int>(mostExplosions),
        static_cast<unsigned long>(baselineHeap >> 10), static_cast<unsigned long>(lateHeap >> 10));
    if (baselineHeap == 0 || lateHeap == 0) {
        std::printf("soak: too few new games to compare the heap\n");
        ++failures;
    } else if (lateHeap > baselineHeap + heapSlack) {
        std::printf("soak: the heap grew by %lu KiB between new games\n",
                    static_cast<unsigned long>((lateHeap - baselineHeap) >> 10));
        ++failures;
    }
    return failures == 0;
}
