/*
 * Paints the 640x480 ground that the game is played over. A height map of hills, craters and a
 * river bed is built first, then coloured and shaded pixel by pixel. The track, boulders and
 * structures are laid on top at fixed world coordinates, most with a shadow drawn just before the
 * object that casts it. Fixed seeds make the picture the same on every run, so adding or
 * reordering random draws changes whatever is drawn after them.
 */
#include <cmath>
#include "art.h"
#include "noise.h"
#include "prng.h"
#include "shapes.h"

namespace art {

namespace {

constexpr int worldWidth = 640, worldHeight = 480;
constexpr float pi = 3.14159265f;

struct Crater {
    float x, y, r;
};

std::vector<Crater> craters() {
    // Five large craters are placed by hand and the rest scattered. Braces evaluate from left to
    // right, so x, y and radius take their random draws in that order.
    std::vector<Crater> list = {{300, 250, 46}, {90, 170, 30}, {560, 300, 34}, {250, 420, 22}, {390, 60, 18}};
    Prng random(0xC4A7E5);
    for (int i = 0; i < 26; ++i)
        list.push_back({random.range(0, worldWidth), random.range(0, worldHeight), random.range(3.5f, 11)});
    return list;
}

// The dry river bed meanders from the left edge to the right.
float riverCentre(float x) { return 318 + 52 * std::sin(x / 105) + 20 * std::sin(x / 41 + 1); }
// Ranges from 7 to 15 pixels.
float riverHalfWidth(float x) { return 11 + 4 * std::sin(x / 67); }

// Height across a crater, with d in crater radii: about -0.95 at the centre, 0.55 on the rim at d
// = 1 and 0.01 by d = 1.4. The bowl term reaches zero at d = 1, so the two sides meet without a
// step.
float craterProfile(float d) {
    float rim = 0.55f * std::exp(-((d - 1) / 0.2f) * ((d - 1) / 0.2f));
    return d < 1 ? rim - 0.95f * (1 - d * d) : rim;
}

struct Terrain {
    std::vector<float> height, floor;  // floor: 0 open ground, 1 crater bowl or river bed
    float h(int x, int y) const {
        // Clamping lets callers ask for neighbours just outside the map; they get the nearest edge
        // height.
        x = std::clamp(x, 0, worldWidth - 1);
        y = std::clamp(y, 0, worldHeight - 1);
        return height[size_t(y) * worldWidth + x];
    }
};

Terrain terrain() {
    Terrain t;
    t.height.resize(size_t(worldWidth) * worldHeight);
    t.floor.resize(t.height.size());
    std::vector<Crater> list = craters();
    for (int y = 0; y < worldHeight; ++y)
        for (int x = 0; x < worldWidth; ++x) {
            // Broad hills with a fine roughness on top.
            float h =
                9 * fractalNoise(x / 150.f, y / 150.f, 4, 1) + 0.6f * fractalNoise(x / 11.f, y / 11.f, 2, 2);
            float bowl = 0;
            for (const Crater& c : list) {
                float d = std::hypot(x - c.x, y - c.y) / c.r;
                // The rim has faded to almost nothing by here, so stopping saves work and leaves
                // no visible edge.
                if (d > 1.8f) continue;
                // Relief grows with size: a crater of radius 46 sinks about 0.28 * 46 * 0.95 = 12
                // units at its centre. Overlapping craters add up.
                h += 0.28f * c.r * craterProfile(d);
                // The maximum, not a sum, keeps the floor weight within 0 to 1 where craters or
                // the river overlap.
                bowl = std::max(bowl, 1 - smoothstep(0.7f, 1.0f, d));
            }
            // Distance from the river's middle in half-widths, measured straight up or down rather
            // than square to the bank.
            float river = std::abs(y - riverCentre(float(x))) / riverHalfWidth(float(x));
            if (river < 1.8f) h -= 4.5f * (1 - smoothstep(0.6f, 1.8f, river));
            bowl = std::max(bowl, 1 - smoothstep(0.8f, 1.3f, river));
            t.height[size_t(y) * worldWidth + x] = h;
            t.floor[size_t(y) * worldWidth + x] = bowl;
        }
    return t;
}

// Light from the upper left, as on every sprite.
float hillShade(const Terrain& t, int x, int y) {
    // Slopes come from the neighbours on both sides. Flat ground gives a factor of 1, and the
    // limits keep steep crater walls from going black or washing out.
    float dx = t.h(x + 1, y) - t.h(x - 1, y), dy = t.h(x, y + 1) - t.h(x, y - 1);
    return std::clamp(1.f - 0.55f * (dx + dy), 0.45f, 1.5f);
}

void paintTerrain(Canvas& c) {
    Terrain t = terrain();
    Prng grain(0x6A1);
    // Dark, dusty tones: the bright shots and sprites must stand out on every part of it.
    Rgb sand = rgb8(104, 92, 72), rock = rgb8(70, 70, 68), dust = rgb8(84, 74, 60),
        riverSand = rgb8(120, 104, 78);
    for (int y = 0; y < worldHeight; ++y)
        for (int x = 0; x < worldWidth; ++x) {
            float m = fractalNoise(x / 55.f, y / 55.f, 4, 3);
            Rgb base = mix(sand, rock, smoothstep(0.38f, 0.68f, m));
            float river = std::abs(y - riverCentre(float(x))) / riverHalfWidth(float(x));
            // The colour switches abruptly at 1.2, but the river's own floor weight is only about
            // 0.1 there, so the change hardly shows. Inside the river a crater takes the river's
            // sand.
            Rgb bowlColour = river < 1.2f ? riverSand : dust;
            base = mix(base, bowlColour, t.floor[size_t(y) * worldWidth + x]);
            float pebbles = 0.9f + 0.2f * valueNoise(x / 2.5f, y / 2.5f, 4);
            float speckle = 1 + 0.06f * (grain.uniform() - 0.5f);
            c.set(x, y, clamp01(scale(base, hillShade(t, x, y) * speckle * pebbles * 0.85f)));
        }
}

// Draw it before the object itself. Bounds and test move together, because the bounds must still
// enclose the shape; the test asks whether the point shifted back lies inside the original. The
// lambda holds its own copy of the shape.
void shadow(Canvas& c, const Shape& s, float dx, float dy, float strength = 0.45f) {
    Shape moved{{s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy},
                [s, dx, dy](float x, float y) { return s.inside(x - dx, y - dy); }};
    c.fill(moved, rgb8(12, 10, 10), strength);
}

void paintBoulders(Canvas& c) {
    Prng random(0xB0D);
    for (int i = 0; i < 34; ++i) {
        Vec2 at{random.range(10, worldWidth - 10), random.range(10, worldHeight - 10)};
        float r = random.range(2.5f, 7.5f);
        std::vector<Vec2> points;
        for (int k = 0; k < 7; ++k) {
            float a = 2 * pi * k / 7;
            float rr = r * random.range(0.7f, 1.15f);
            // The 0.8 flattens the boulder vertically, and the varied radius makes it irregular.
            points.push_back({at.x + rr * std::cos(a), at.y + rr * 0.8f * std::sin(a)});
        }
        Shape rock = polygon(points);
        shadow(c, rock, r * 0.5f, r * 0.5f);
        c.fill(rock, [at, r](float x, float y) {
            // Brightness is half at the middle and rises towards the upper left, reaching full
            // where the two offsets add up to -1.25 r.
            float lit = clamp01(0.5f - ((x - at.x) + (y - at.y)) / (2.5f * r));
            return mix(rgb8(70, 64, 58), rgb8(168, 156, 136), lit);
        });
    }
}

// The track the convoys took from the pad to the outpost.
void paintTrack(Canvas& c) {
    Vec2 from{440, 170}, via{330, 360}, to{190, 372};
    Vec2 last = from;
    for (int i = 1; i <= 60; ++i) {
        float t = i / 60.f;
        // A quadratic Bezier curve from the pad's side to the outpost, bent towards via and drawn
        // as 60 short pieces.
        Vec2 p{(1 - t) * (1 - t) * from.x + 2 * t * (1 - t) * via.x + t * t * to.x,
               (1 - t) * (1 - t) * from.y + 2 * t * (1 - t) * via.y + t * t * to.y};
        // Neighbouring pieces overlap at their rounded ends, so the 0.35 builds up and the track
        // comes out darker than a single coat.
        c.fill(capsule(last, p, 7), rgb8(70, 60, 48), 0.35f);
        // (nx, ny) is square to the piece, and dividing by its length n puts the wheel ruts 3.5
        // pixels either side. Two equal successive points would make n zero.
        float nx = -(p.y - last.y), ny = p.x - last.x, n = std::hypot(nx, ny);
        for (float side : {-3.5f, 3.5f})
            c.fill(capsule({last.x + side * nx / n, last.y + side * ny / n},
                           {p.x + side * nx / n, p.y + side * ny / n}, 0.8f),
                   rgb8(52, 44, 36), 0.5f);
        last = p;
    }
}

void paintLandingPad(Canvas& c) {
    Vec2 centre{470, 120};
    auto octagon = [&](float r) {
        std::vector<Vec2> p;
        // Starting at pi / 8 puts flat sides at the top, bottom, left and right.
        for (int i = 0; i < 8; ++i)
            p.push_back(
                {centre.x + r * std::cos(pi / 8 + pi * i / 4), centre.y + r * std::sin(pi / 8 + pi * i / 4)});
        return polygon(p);
    };
    shadow(c, octagon(48), 5, 5);
    c.fill(octagon(48), [&](float x, float y) {
        // fmod keeps the sign of its argument, so without the 480 all negative offsets would count
        // as seam. As 480 is 30 * 16, the grid still runs through the pad's centre.
        float seam = (std::fmod(x - centre.x + 480, 16.f) < 1 || std::fmod(y - centre.y + 480, 16.f) < 1)
                         ? 0.85f
                         : 1.f;
        float wear = 0.9f + 0.2f * fractalNoise(x / 9, y / 9, 3, 41);
        return scale(rgb8(122, 122, 116), seam * wear);
    });
    c.fill(subtract(octagon(47), octagon(40)), [&](float x, float y) {
        bool stripe = std::fmod(x + y + 960, 10.f) < 5;
        return stripe ? rgb8(226, 182, 40) : rgb8(46, 40, 32);
    });
    Rgb paint = rgb8(214, 212, 198);
    // Two uprights and a crossbar form a letter H, each stroke 7 pixels thick.
    c.fill(rect(centre.x - 16, centre.y - 20, centre.x - 9, centre.y + 20), paint);
    c.fill(rect(centre.x + 9, centre.y - 20, centre.x + 16, centre.y + 20), paint);
    c.fill(rect(centre.x - 9, centre.y - 3.5f, centre.x + 9, centre.y + 3.5f), paint);
    // Lamps sit at the octagon's corner angles, at a radius midway across the striped band from 40
    // to 47.
    for (int i = 0; i < 8; ++i) {
        Vec2 v{centre.x + 43.5f * std::cos(pi / 8 + pi * i / 4),
               centre.y + 43.5f * std::sin(pi / 8 + pi * i / 4)};
        c.fill(circle(v, 2.2f), rgb8(90, 10, 10));
        c.fill(circle(v, 1.3f), rgb8(255, 70, 50));
    }
}

// A flat roof made to look raised: a shadow to the lower right, bright strips along the top and
// left, and a dark one along the bottom. The strips overlap at the corners, so their order decides
// which one shows.
void block(Canvas& c, float x0, float y0, float x1, float y1, Rgb roof) {
    Shape s = rect(x0, y0, x1, y1);
    shadow(c, s, 6, 6, 0.5f);
    c.fill(s, roof);
    c.fill(rect(x0, y0, x1, y0 + 2), scale(roof, 1.3f));
    c.fill(rect(x0, y0, x0 + 2, y1), scale(roof, 1.2f));
    c.fill(rect(x0, y1 - 2, x1, y1), scale(roof, 0.7f));
}

// A ruined outpost: a roofed hall, broken walls and a collapsed dome.
void paintOutpost(Canvas& c) {
    Rgb concrete = rgb8(104, 104, 102);
    block(c, 96, 344, 172, 396, rgb8(92, 98, 104));
    for (float x = 104; x < 170; x += 12) c.fill(rect(x, 348, x + 1, 392), rgb8(70, 74, 80));
    // Painted after the roof lines so that it covers them.
    c.fill(rect(150, 352, 164, 364), rgb8(40, 44, 48));
    block(c, 60, 320, 66, 420, concrete);
    block(c, 60, 414, 120, 420, concrete);
    block(c, 60, 320, 86, 326, concrete);
    Vec2 dome{206, 420};
    shadow(c, circle(dome, 20), 6, 6, 0.5f);
    c.fill(circle(dome, 20), [dome](float x, float y) {
        float lit = clamp01(0.6f - ((x - dome.x) + (y - dome.y)) / 40);
        return mix(rgb8(70, 76, 84), rgb8(196, 200, 204), lit);
    });
    // The hole goes over the finished dome, as it would otherwise be shaded away.
    c.fill(polygon({{198, 404}, {218, 408}, {222, 426}, {206, 430}, {196, 418}}), rgb8(26, 24, 24));
    // Rubble comes last, and its area takes in the hall and the dome, so pieces can lie on their
    // roofs.
    Prng random(0x7B1);
    for (int i = 0; i < 24; ++i) {
        float x = random.range(70, 240), y = random.range(330, 450), s = random.range(1.5f, 3.5f);
        c.fill(rect(x, y, x + s, y + s), mix(concrete, rgb8(150, 150, 146), random.uniform()));
    }
}

void paintTanks(Canvas& c) {
    Vec2 tanks[] = {{548, 400}, {584, 396}, {566, 430}};
    // All the shadows go first, so none can fall on a tank whatever the order of the list.
    for (const Vec2& t : tanks) shadow(c, circle(t, 15), 6, 6, 0.5f);
    for (const Vec2& t : tanks) {
        c.fill(circle(t, 15), [t](float x, float y) {
            float lit = clamp01(0.55f - ((x - t.x) + (y - t.y)) / 32);
            return mix(rgb8(84, 90, 96), rgb8(214, 218, 222), lit);
        });
        c.fill(ring(t, 7, 8), rgb8(90, 96, 100));
        c.fill(circle(t, 2.5f), rgb8(200, 60, 40));
    }
    // The pipe to the pad, on trestles.
    Vec2 path[] = {{548, 384}, {520, 300}, {520, 200}, {500, 160}};
    // The path ends at (500, 160), 50 pixels from the pad's centre and so just outside its
    // 48-pixel octagon.
    for (int i = 0; i < 3; ++i) {
        shadow(c, capsule(path[i], path[i + 1], 3), 4, 4, 0.45f);
        c.fill(capsule(path[i], path[i + 1], 3), rgb8(120, 124, 128));
        // A thin bright line shifted one pixel up and left makes the pipe look round.
        c.fill(capsule({path[i].x - 1, path[i].y - 1}, {path[i + 1].x - 1, path[i + 1].y - 1}, 0.9f),
               rgb8(200, 204, 206));
    }
    // Five bars, at y from 212 to 292, cross the upright stretch of pipe at x = 520.
    for (float y = 212; y < 296; y += 20) c.fill(rect(514, y, 526, y + 3), rgb8(70, 64, 58));
}

void paintRadar(Canvas& c) {
    Vec2 at{70, 70};
    shadow(c, circle(at, 13), 7, 7, 0.5f);
    c.fill(circle(at, 13), [at](float x, float y) {
        // The plus sign brightens the lower right, the reverse of the dome and tanks, so the dish
        // looks hollow.
        float lit = clamp01(0.5f + ((x - at.x) + (y - at.y)) / 30);
        return mix(rgb8(110, 114, 120), rgb8(226, 228, 230), lit);
    });
    c.fill(ring(at, 9, 10), rgb8(120, 124, 128));
    c.fill(capsule(at, {at.x - 6, at.y - 6}, 1.2f), rgb8(60, 62, 66));
    c.fill(circle({at.x - 6, at.y - 6}, 2), rgb8(255, 80, 60));
}

}  // namespace

// The order is the stacking order. Boulders land at random, so they come after the track, where
// they may lie, and before the structures, which cover those that fall beneath them.
Canvas ground() {
    Canvas c(worldWidth, worldHeight);
    paintTerrain(c);
    paintTrack(c);
    paintBoulders(c);
    paintLandingPad(c);
    paintOutpost(c);
    paintTanks(c);
    paintRadar(c);
    return c;
}

}  // namespace art
