// Time per play pass over scenes of 10 to 300 enemies, against the floor of a
// plain frame copy, run from the run directory:
//   zqv_bench [Google Benchmark options]    times, then a table of ratios
//   zqv_bench --passes PART ENEMIES COUNT   runs COUNT passes of one part for
//                                           valgrind --tool=callgrind
//                                           --toggle-collect='*measuredPass*'
// PART is whole, logic, drawing, copy or menu (ENEMIES is then ignored).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene.h"

namespace {

const int sceneSizes[] = {10, 30, 100, 300};

struct Part {
    const char* name;
    void (*run)();
};

const Part parts[] = {{"whole", wholePass},
                      {"logic", worldLogic},
                      {"drawing", drawing},
                      {"copy", frameCopy},
                      {"menu", menuWholePass}};

void benchFrameCopy(benchmark::State& state) {
    for (auto _ : state) {
        frameCopy();
        benchmark::ClobberMemory();
    }
}

// The scene is rebuilt before each pass, untimed, so that every pass does the
// same work: a pass moves, fires, destroys and removes.
void benchPart(benchmark::State& state, void (*run)()) {
    const int enemies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        buildScene(enemies);
        state.ResumeTiming();
        run();
        benchmark::ClobberMemory();
    }
}

void benchMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        buildMenuScene();
        state.ResumeTiming();
        menuWholePass();
        benchmark::ClobberMemory();
    }
}

void registerAll() {
    benchmark::RegisterBenchmark("frame_copy", benchFrameCopy);
    benchmark::RegisterBenchmark("menu_pass", benchMenu)->Unit(benchmark::kMicrosecond);
    const std::pair<const char*, void (*)()> timed[] = {
        {"whole_pass", wholePass}, {"world_logic", worldLogic}, {"drawing", drawing}};
    for (const auto& t : timed) {
        auto* b = benchmark::RegisterBenchmark(t.first, benchPart, t.second);
        for (int n : sceneSizes) b->Arg(n);
        b->Unit(benchmark::kMicrosecond);
    }
}

// Prints the usual lines, then every result as a multiple of the frame copy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the run: a loaded machine
        // slows some repetitions, never speeds one up.
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred || !(median || r.run_type == Run::RT_Iteration)) continue;
            const std::string name = r.run_name.str();
            if (!median && medians.count(name)) continue;
            if (median) medians.insert(name);
            nanoseconds[name] =
                r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1000.0 : 1.0);
        }
    }

    void printRatios() const {
        const auto floor = nanoseconds.find("frame_copy");
        if (floor == nanoseconds.end()) return;
        std::printf("\n%-14s %8s %12s %14s\n", "part", "enemies", "us/pass", "x frame copy");
        std::printf("%-14s %8s %12.2f %14.1f\n", "frame_copy", "-", floor->second / 1000.0, 1.0);
        const auto menuTime = nanoseconds.find("menu_pass");
        if (menuTime != nanoseconds.end()) {
            std::printf("%-14s %8s %12.2f %14.1f\n", "menu_pass", "-", menuTime->second / 1000.0,
                        menuTime->second / floor->second);
        }
        for (const char* part : {"whole_pass", "world_logic", "drawing"}) {
            double at[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                const auto it = nanoseconds.find(std::string(part) + "/" + std::to_string(sceneSizes[i]));
                if (it == nanoseconds.end()) continue;
                at[i] = it->second;
                std::printf("%-14s %8d %12.2f %14.1f\n", part, sceneSizes[i], at[i] / 1000.0,
                            at[i] / floor->second);
            }
            // Linear growth would be x3 from 100 to 300 enemies, quadratic x9.
            if (at[2] > 0 && at[3] > 0) {
                std::printf("%-14s   100 -> 300 enemies: x%.1f\n", "", at[3] / at[2]);
            }
        }
    }

private:
    std::map<std::string, double> nanoseconds;
    std::set<std::string> medians;
};

__attribute__((noinline)) void measuredPass(void (*run)()) { run(); }

int runPasses(const char* partName, int enemies, int count) {
    for (const Part& p : parts) {
        if (std::strcmp(p.name, partName) != 0) continue;
        // One pass unmeasured first: the fonts cache their glyphs on first use.
        for (int i = -1; i < count; ++i) {
            if (p.run == menuWholePass) {
                buildMenuScene();
            } else if (p.run != frameCopy) {
                buildScene(enemies);
            }
            if (i < 0) {
                p.run();
            } else {
                measuredPass(p.run);
            }
        }
        return 0;
    }
    std::fprintf(stderr, "no part named %s\n", partName);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    setUpGame();
    int status = 0;
    if (argc == 5 && std::strcmp(argv[1], "--passes") == 0) {
        status = runPasses(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    } else {
        benchmark::Initialize(&argc, argv);
        registerAll();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printRatios();
        benchmark::Shutdown();
    }
    tearDownGame();
    return status;
}
