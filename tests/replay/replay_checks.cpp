#include "replay_checks.h"

#include <cstdio>

#include "platform/game_terms.h"
#include "shell/loop.h"

namespace {

bool samePlayField(const Observation& a, const Observation& b) {
    return a.score == b.score && a.shield == b.shield && a.dead == b.dead && a.enemies == b.enemies &&
           a.enemyBullets == b.enemyBullets && a.playerBullets == b.playerBullets &&
           a.explosions == b.explosions && a.playerX == b.playerX && a.playerY == b.playerY &&
           a.targetX == b.targetX && a.targetY == b.targetY && a.viewX == b.viewX && a.viewY == b.viewY;
}

}  // namespace

void RuleChecks::start(uint32_t clockAtStartUp) { dueTick = clockAtStartUp + tickMs; }

void RuleChecks::eventTaken(const SDL_Event& e, bool playPass, bool playerDead) {
    if (!playPass || playerDead || e.type != SDL_JOYBUTTONDOWN) return;
    const int b = e.jbutton.button;
    if (b == buttonR || b == buttonX) ++killersFired;
    if (b == buttonL || b == buttonY) ++freezersFired;
}

void RuleChecks::fail(const Observation& o, const char* what) {
    if (++failures <= 20) {
        std::fprintf(stderr, "rule broken at pass %llu (tick %u): %s\n",
                     static_cast<unsigned long long>(o.pass), static_cast<unsigned>(o.tick), what);
    }
}

void RuleChecks::checkAlways(const Observation& o, uint32_t gameNextTick) {
    // At most one tick a pass, due when the clock has reached nextTick, which
    // then moves on by exactly one tick from itself.
    if (o.clock >= dueTick) dueTick += tickMs;
    if (gameNextTick != dueTick) fail(o, "tick rule: nextTick is not where the clock puts it");
    if (o.score < 0 || o.score % 5 != 0) fail(o, "score is not a multiple of 5");
    if (o.shield < 0 || o.shield > 20) fail(o, "shield outside 0 to 20");
    if ((o.shield == 0) != o.dead) fail(o, "dead is not the same as an empty shield");
}

void RuleChecks::checkMenuStandsStill(const Observation& o) {
    if (previous.mode == 0 && o.mode == 0 && !samePlayField(previous, o)) {
        fail(o, "the play field changed in the menu");
    }
}

void RuleChecks::checkNewGame(const Observation& o) {
    inGame = true;
    killersFired = freezersFired = 0;
    fireSoundsBefore = o.playerFire;
    explosionsBefore = o.explosion;
    // The rest of the reset's pass is a menu pass: nothing has moved since.
    if (o.score != 0 || o.shield != 20 || o.dead) fail(o, "new game: score, shield or dead not reset");
    if (o.enemies || o.enemyBullets || o.playerBullets || o.explosions) {
        fail(o, "new game: lists not empty");
    }
    if (o.playerX != 308.0f || o.playerY != 228.0f) fail(o, "new game: player not at (308, 228)");
    if (o.viewX != 160.0f || o.viewY != 120.0f) fail(o, "new game: view not at (160, 120)");
}

void RuleChecks::checkScoring(const Observation& o) {
    // One fire sound for each shot a living player fired in play.
    if (o.playerFire - fireSoundsBefore != killersFired + freezersFired) {
        fail(o, "fire sounds differ from the shots the player fired");
    }
    // Every kill that scores is heard as an explosion; a freeze scores once a bullet.
    const int explosions = o.explosion - explosionsBefore;
    if (o.score > 10 * explosions + 5 * freezersFired) fail(o, "more score than kills and freezes");
    // A full shield means no contact and no death: every explosion was a kill.
    if (o.shield == 20) {
        const int rest = o.score - 10 * explosions;
        if (rest < 0 || rest > 5 * freezersFired) fail(o, "with a full shield, score is not 10 a kill");
    }
    if (previous.dead && o.dead && o.enemies > previous.enemies) {
        fail(o, "an enemy appeared after the player died");
    }
}

void RuleChecks::passEnded(const Observation& o, uint32_t gameNextTick) {
    checkAlways(o, gameNextTick);
    if (havePrevious) {
        checkMenuStandsStill(o);
        if (previous.mode == 0 && o.mode == 1)
            checkNewGame(o);
        else if (inGame)
            checkScoring(o);
    }
    previous = o;
    havePrevious = true;
}
