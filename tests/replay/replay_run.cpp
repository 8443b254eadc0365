#include "replay_run.h"

#include <cmath>

#include "replay_checks.h"
#include "replay_system.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "world/camera.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

// The seam's functions are plain pointers: the run they serve lives here.
struct Run {
    const RunInput* input = nullptr;
    const RunOutput* output = nullptr;
    uint32_t now = 0;
    uint64_t pass = 1;
    uint32_t firstDue = 0;  // nextTick after start-up
    bool playPass = false;  // the pass being run reads play input
    bool quitSent = false;
    uint32_t lastStatsTick = 0;
    std::deque<SDL_Event> queue;
    RuleChecks checks;
    int failedExpectations = 0;
    int framebufferFailures = 0;
    Observation last;
};

Run run;

uint32_t ticksRun() { return (nextTick - run.firstDue) / tickMs; }

unsigned replaySeed() { return run.input->seed; }

Uint32 replayTicks() { return run.now; }

int replayPoll(SDL_Event* event) {
    if (run.queue.empty() && !run.quitSent && run.input->endTick != 0 && ticksRun() >= run.input->endTick) {
        run.queue.push_back(quitEvent());
        run.quitSent = true;
    }
    if (run.queue.empty()) return 0;
    *event = run.queue.front();
    run.queue.pop_front();
    run.checks.eventTaken(*event, run.playPass, player->dead);
    return 1;
}

void checkExpectations(const Observation& o, bool atEnd) {
    // Checked in the pass in which the tick ran, not in the passes after it.
    const bool tickRan = o.pass == 1 || o.tick != run.last.tick;
    for (const Expectation& e : run.output->expectations) {
        if (atEnd ? e.tick != expectAtEnd : (e.tick != o.tick || !tickRan)) continue;
        double got[2] = {0, 0};
        fieldValues(o, e.field.c_str(), got);
        for (size_t i = 0; i < e.values.size(); ++i) {
            if (std::fabs(got[i] - e.values[i]) > 0.0005) {
                std::fprintf(stderr, "line %d: at tick %u %s[%zu] is %.3f, expected %.3f\n", e.line, o.tick,
                             e.field.c_str(), i, got[i], e.values[i]);
                ++run.failedExpectations;
            }
        }
    }
}

void replayFlip(SDL_Surface* screen) {
    endCountingPass();
    const Observation o = observeGame(run.pass, ticksRun(), run.now);
    run.checks.passEnded(o, nextTick);
    checkExpectations(o, false);
    const RunOutput& out = *run.output;
    if (out.stats && out.statsEvery && o.tick != run.lastStatsTick && o.tick % out.statsEvery == 0) {
        writeStats(out.stats, "stats", o, screenChecksum(screen));
        run.lastStatsTick = o.tick;
    }
    if (!framebufferShowsScreen(screen)) {
        // Once a run: after the first, every pass would say the same.
        if (run.framebufferFailures++ == 0) {
            std::fprintf(stderr, "pass %llu: the framebuffer does not hold the screen's pixels\n",
                         static_cast<unsigned long long>(o.pass));
        }
    }
    if (out.afterPass) out.afterPass(o);
    run.last = o;
    run.playPass = o.mode == modePlaying;
    run.now += run.input->stepAfter(run.pass);
    ++run.pass;
    run.input->eventsFor(run.pass, run.queue);
    startCountingPass();
}

}  // namespace

int playGame(const RunInput& input, const RunOutput& output) {
    run.input = &input;
    run.output = &output;
    run.now = input.clockStart;
    run.checks.start(input.clockStart);
    gameIo = {replaySeed, replayTicks, replayPoll, replayFlip};
    startUp();
    run.firstDue = nextTick;
    input.eventsFor(run.pass, run.queue);
    startCountingPass();
    runMainLoop();
    // The last frame is still on the screen until shutdown takes SDL down.
    if (output.stats) writeStats(output.stats, "end", run.last, screenChecksum(camera->screen));
    checkExpectations(run.last, true);
    shutDown();
    gameIo = platformIo();
    return run.checks.failures + run.failedExpectations + run.framebufferFailures;
}
