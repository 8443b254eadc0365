#include "world/collisions.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "audio/sound.h"
#include "world/camera.h"
#include "world/enemy.h"
#include "world/enemy_bullet.h"
#include "world/explosion.h"
#include "world/player.h"
#include "world/player_bullet.h"

namespace {

const int32_t killerScore = 10;
const int32_t freezerScore = 5;
const int32_t contactDamage = 2;
const int32_t bulletDamage = 1;

// |x| < 2^20, read from its bits: neither NaN nor infinite, and in range for
// a conversion to int. Integer work only: on the handheld every float
// operation is a call into the soft-float library.
bool withinExactRange(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7fffffffu) < 0x49800000u;
}

// A sprite's centre in half pixels, from its corner truncated to whole
// pixels, when that is exact enough for the pre-reject below.
struct Reach {
    bool exact;
    int32_t centreX;
    int32_t centreY;
};

Reach reachOf(const Sprite& s) {
    if (s.width < 0 || s.width > 1024 || !withinExactRange(s.x) || !withinExactRange(s.y)) {
        return {false, 0, 0};
    }
    return {true, 2 * static_cast<int32_t>(s.x) + s.width, 2 * static_cast<int32_t>(s.y) + s.width};
}

// True only when the float test must fail: the centres at least rA + rB
// apart along x or y, which is at least sqrt(rA^2 + rB^2). Below 2^20 and for
// widths up to 1024 the float sums are off by under a quarter pixel and the
// truncations by under two: three pixels of slack cover both. Anything it
// cannot decide exactly is left to the float test.
inline bool farApart(const Sprite& a, const Reach& ra, const Sprite& b, const Reach& rb) {
    if (!ra.exact || !rb.exact) return false;
    const int32_t limit = a.width + b.width + 6;
    const int32_t dx = ra.centreX - rb.centreX;
    const int32_t dy = ra.centreY - rb.centreY;
    return dx >= limit || dx <= -limit || dy >= limit || dy <= -limit;
}

bool floatOverlap(const Sprite& a, const Sprite& b) {
    const float ra = static_cast<float>(a.width) * 0.5f;
    const float rb = static_cast<float>(b.width) * 0.5f;
    const float dx = (a.x + ra) - (b.x + rb);
    const float dy = (a.y + ra) - (b.y + rb);
    return dx * dx + dy * dy < ra * ra + rb * rb;
}

// The enemies in list order with their reach, taken once a pass: every
// player bullet is tested against them, and nothing moves meanwhile. A
// destroyed enemy's entry is emptied.
struct Candidate {
    Enemy* enemy;
    Reach reach;
};
std::vector<Candidate> candidates;

// The candidates of exact reach by their centre's cell, each cell's in list
// order, and those of inexact reach, which every bullet must test. A bullet
// of exact reach tests only the cells its pre-reject leaves open: every
// enemy outside them is far apart from it.
const int cellShift = 6;  // 32 pixels, in half pixels
const int32_t mostCells = 64;
// Below this many enemies the pair loop is cheaper than the grid.
const size_t gridFrom = 16;
bool gridded = false;
struct Grid {
    int32_t left = 0, top = 0, columns = 0, rows = 0;
    int32_t widest = 0;
    std::vector<int32_t> first;  // a cell's first candidate, or -1
    std::vector<int32_t> after;  // the next candidate in its cell, or -1
    std::vector<int32_t> inexact;
};
Grid grid;

int32_t clampCell(int32_t c, int32_t count) { return c < 0 ? 0 : c >= count ? count - 1 : c; }

void buildGrid() {
    grid.inexact.clear();
    grid.widest = 0;
    bool any = false;
    int32_t right = 0, bottom = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Reach& r = candidates[i].reach;
        if (!r.exact) {
            grid.inexact.push_back(static_cast<int32_t>(i));
            continue;
        }
        const int32_t w = candidates[i].enemy->width;
        if (!any || r.centreX < grid.left) grid.left = r.centreX;
        if (!any || r.centreY < grid.top) grid.top = r.centreY;
        if (!any || r.centreX > right) right = r.centreX;
        if (!any || r.centreY > bottom) bottom = r.centreY;
        if (w > grid.widest) grid.widest = w;
        any = true;
    }
    grid.columns = any ? clampCell(((right - grid.left) >> cellShift) + 1, mostCells + 1) : 0;
    grid.rows = any ? clampCell(((bottom - grid.top) >> cellShift) + 1, mostCells + 1) : 0;
    grid.first.assign(static_cast<size_t>(grid.columns * grid.rows), -1);
    grid.after.assign(candidates.size(), -1);
    // From the last, so that each cell's run comes out in list order.
    for (size_t i = candidates.size(); i-- > 0;) {
        const Reach& r = candidates[i].reach;
        if (!r.exact) continue;
        const int32_t cx = clampCell((r.centreX - grid.left) >> cellShift, grid.columns);
        const int32_t cy = clampCell((r.centreY - grid.top) >> cellShift, grid.rows);
        int32_t& head = grid.first[static_cast<size_t>(cy * grid.columns + cx)];
        grid.after[i] = head;
        head = static_cast<int32_t>(i);
    }
}

void hitPlayer(Player& p, int32_t damage) {
    p.takeHit(damage);
    if (p.shield != 0) return;
    p.dead = true;
    playSound(explosionSound);
    new Explosion(centreX(p), centreY(p));
}

inline bool hits(const PlayerBullet& b, const Reach& rb, const Candidate& c) {
    const Enemy* e = c.enemy;
    return e && e->id != b.shooter && !farApart(b, rb, *e, c.reach) && floatOverlap(b, *e);
}

inline Candidate* firstHitInTurn(const PlayerBullet& b, const Reach& rb) {
    for (Candidate& c : candidates) {
        if (hits(b, rb, c)) return &c;
    }
    return nullptr;
}

// The first enemy in list order that the bullet overlaps, its shooter aside:
// the earliest hit among the inexact ones and the runs of the cells its
// pre-reject leaves open. Each run is in list order, so a run is left at
// its first hit or once it passes the earliest hit so far.
Candidate* enemyHitBy(const PlayerBullet& b) {
    const Reach rb = reachOf(b);
    if (!gridded || !rb.exact || grid.columns == 0) return firstHitInTurn(b, rb);
    // farApart holds beyond a.width + b.width + 6 half pixels apart.
    const int32_t reach = grid.widest + b.width + 5;
    const int32_t x0 = clampCell((rb.centreX - reach - grid.left) >> cellShift, grid.columns);
    const int32_t x1 = clampCell((rb.centreX + reach - grid.left) >> cellShift, grid.columns);
    const int32_t y0 = clampCell((rb.centreY - reach - grid.top) >> cellShift, grid.rows);
    const int32_t y1 = clampCell((rb.centreY + reach - grid.top) >> cellShift, grid.rows);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > 9) return firstHitInTurn(b, rb);
    const int32_t none = INT32_MAX;
    int32_t earliest = none;
    for (int32_t i : grid.inexact) {
        if (hits(b, rb, candidates[static_cast<size_t>(i)])) {
            earliest = i;
            break;
        }
    }
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            for (int32_t i = grid.first[static_cast<size_t>(y * grid.columns + x)]; i >= 0 && i < earliest;
                 i = grid.after[static_cast<size_t>(i)]) {
                if (hits(b, rb, candidates[static_cast<size_t>(i)])) {
                    earliest = i;
                    break;
                }
            }
        }
    }
    return earliest == none ? nullptr : &candidates[static_cast<size_t>(earliest)];
}

void resolvePlayerBullets(Player& p) {
    candidates.clear();
    for (Enemy* e = enemies.head; e; e = e->next) candidates.push_back({e, reachOf(*e)});
    gridded = candidates.size() >= gridFrom;
    if (gridded) buildGrid();
    for (PlayerBullet* b = playerBullets.head; b;) {
        PlayerBullet* next = b->next;
        if (outsideWorld(*b)) {
            playerBullets.remove(b);
        } else if (Candidate* hit = enemyHitBy(*b)) {
            Enemy* e = hit->enemy;
            if (b->kind != freezerKind) {
                hit->enemy = nullptr;
                destroyEnemy(e);
                p.score += killerScore;
            } else if (!e->frozen) {
                e->freezeTimer = 0;
                e->frozen = true;
                p.score += freezerScore;
            }
            playerBullets.remove(b);
        }
        b = next;
    }
    candidates.clear();
}

void resolveContacts(Player& p) {
    if (p.dead) return;
    // Runs to the end even once the player has died in it.
    for (Enemy* e = enemies.head; e;) {
        Enemy* next = e->next;
        if (overlaps(*e, p)) {
            destroyEnemy(e);
            hitPlayer(p, contactDamage);
        }
        e = next;
    }
}

void resolveEnemyBullets(Player& p) {
    for (EnemyBullet* b = enemyBullets.head; b;) {
        EnemyBullet* next = b->next;
        if (outsideWorld(*b)) {
            enemyBullets.remove(b);
        } else if (!p.dead && overlaps(*b, p)) {
            enemyBullets.remove(b);
            hitPlayer(p, bulletDamage);
        }
        b = next;
    }
}

}  // namespace

bool overlaps(const Sprite& a, const Sprite& b) {
    return !farApart(a, reachOf(a), b, reachOf(b)) && floatOverlap(a, b);
}

bool outsideWorld(const Sprite& s) {
    return s.x < 0.0f || s.x > camera->worldWidth || s.y < 0.0f || s.y > camera->worldHeight;
}

void checkCollisions() {
    resolvePlayerBullets(*player);
    resolveContacts(*player);
    resolveEnemyBullets(*player);
}
