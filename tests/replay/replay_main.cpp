// The replay harness.
//   zqv_replay REPLAY [STATS]      plays a replay, writes its statistics
//                                  to STATS (or standard output)
//   zqv_replay --soak [SEED [TICKS]]  a long seeded random game
// Run from a run directory; exits 0 when every rule and expectation held.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "replay_run.h"
#include "replay_script.h"
#include "replay_system.h"
#include "soak_play.h"
#include "soak_watch.h"

namespace {

int playReplay(const char* path, const char* statsPath) {
    ReplayScript script;
    std::string error;
    if (!readReplay(path, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    FILE* stats = statsPath ? std::fopen(statsPath, "w") : stdout;
    if (!stats) {
        std::perror(statsPath);
        return 2;
    }
    RunInput in;
    in.seed = script.seed;
    in.clockStart = script.clockStart;
    in.endTick = script.endTick;
    uint32_t step = script.step;
    uint32_t stall = 0;
    in.eventsFor = [&](uint64_t pass, std::deque<SDL_Event>& queue) {
        auto range = script.actions.equal_range(pass);
        for (auto it = range.first; it != range.second; ++it) {
            const ReplayAction& a = it->second;
            if (a.kind == ReplayAction::press) queue.push_back(buttonEvent(SDL_JOYBUTTONDOWN, a.value));
            if (a.kind == ReplayAction::release) queue.push_back(buttonEvent(SDL_JOYBUTTONUP, a.value));
            if (a.kind == ReplayAction::quit) queue.push_back(quitEvent());
            if (a.kind == ReplayAction::step) step = static_cast<uint32_t>(a.value);
            if (a.kind == ReplayAction::stall) stall = static_cast<uint32_t>(a.value);
        }
    };
    in.stepAfter = [&](uint64_t) {
        const uint32_t ms = stall ? stall : step;
        stall = 0;
        return ms;
    };
    RunOutput out;
    out.stats = stats;
    out.statsEvery = script.statsEvery;
    out.expectations = script.expectations;
    const int failures = playGame(in, out);
    if (stats != stdout) std::fclose(stats);
    return failures == 0 ? 0 : 1;
}

int soak(uint64_t seed, uint32_t ticks) {
    std::printf("soak: seed %llu, %u ticks (replay with: zqv_replay --soak %llu %u)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned>(ticks),
                static_cast<unsigned long long>(seed), static_cast<unsigned>(ticks));
    SoakPlay play(seed);
    SoakWatch watch(ticks);
    RunInput in;
    in.seed = static_cast<unsigned>(seed);
    in.clockStart = 0;
    in.endTick = ticks;
    in.eventsFor = [&](uint64_t pass, std::deque<SDL_Event>& q) { play.eventsFor(pass, q); };
    in.stepAfter = [&](uint64_t pass) { return play.stepAfter(pass); };
    RunOutput out;
    out.afterPass = [&](const Observation& o) { watch.afterPass(o); };
    const int failures = playGame(in, out);
    std::printf("soak: %d games, %d deaths, %d broken rules\n", play.gamesStarted, play.deaths, failures);
    const bool bounded = watch.finish();
    return failures == 0 && bounded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    useTestSystemCalls();
    if (argc >= 2 && std::string(argv[1]) == "--soak") {
        const uint64_t seed = argc >= 3 ? std::strtoull(argv[2], nullptr, 10)
                                        : static_cast<uint64_t>(std::time(nullptr)) ^ (getpid() << 16);
        const uint32_t ticks =
            argc >= 4 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1000000;
        return soak(seed, ticks);
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: zqv_replay REPLAY [STATS] | zqv_replay --soak [SEED [TICKS]]\n");
        return 2;
    }
    return playReplay(argv[1], argc == 3 ? argv[2] : nullptr);
}
