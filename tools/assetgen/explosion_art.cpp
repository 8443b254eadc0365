/*
 * Paints an explosion as a strip of frames, each computed from its frame number alone. A noisy
 * fireball goes down first, then the rays of the opening flash, then flying sparks, each over the
 * last. Repeatable noise and a fixed random seed keep the motion continuous from frame to frame.
 */
#include <cmath>
#include "art.h"
#include "noise.h"
#include "prng.h"
#include "shapes.h"

namespace art {

namespace {

constexpr float pi = 3.14159265f;
constexpr Vec2 centre{16, 16};

// Heat to colour: smoke, embers, flame, white core.
Rgb fire(float heat) {
    static const RampStop stops[] = {
        {0.00f, rgb8(62, 52, 50)},    {0.12f, rgb8(96, 40, 26)},   {0.28f, rgb8(176, 40, 14)},
        {0.45f, rgb8(238, 96, 18)},   {0.62f, rgb8(255, 164, 36)}, {0.80f, rgb8(255, 228, 100)},
        {1.00f, rgb8(255, 255, 236)},
    };
    return ramp(stops, heat);
}

// The fireball's size and heat over the strip: flares, swells, then cools and thins out.
struct Stage {
    float radius, heat, thinning;
};

// frame must lie in [0, explosionFrames). Raising that count without adding rows leaves zeroed
// stages, whose fireball has no radius and draws nothing.
Stage stageOf(int frame) {
    static const Stage stages[explosionFrames] = {
        {4.5f, 1.6f, 0.f},     {7.5f, 1.5f, 0.f},    {9.5f, 1.35f, 0.f},   {10.8f, 1.2f, 0.f},
        {11.8f, 1.05f, 0.f},   {12.6f, 0.92f, 0.f},  {13.2f, 0.8f, 0.f},   {13.7f, 0.68f, 0.05f},
        {14.1f, 0.56f, 0.12f}, {14.4f, 0.46f, 0.2f}, {14.6f, 0.37f, 0.3f}, {14.8f, 0.29f, 0.42f},
        {15.0f, 0.22f, 0.55f}, {15.1f, 0.16f, 0.7f}, {15.2f, 0.1f, 0.85f},
    };
    return stages[frame];
}

void drawFireball(Canvas& c, int frame) {
    Stage s = stageOf(frame);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float angle = std::atan2(py - centre.y, px - centre.x);
            // The angle maps to 0 to 6 round the circle, matching the period of 6, so the ragged
            // rim closes without a seam. Noise from 0 to 1 moves the edge between 0.82 and 1.12 of
            // the radius.
            float edge =
                s.radius * (0.82f + 0.3f * periodicNoise(3 * (angle + pi) / pi, frame * 0.35f, 6, 17));
            float d = std::hypot(px - centre.x, py - centre.y) / edge;
            if (d >= 1) continue;
            float churn = fractalNoise(px * 0.22f + frame * 0.3f, py * 0.22f - frame * 0.45f, 3, 5);
            // Heat falls from the centre to nothing at the rim, with noise stirring it. Before
            // noise, frame 0 at d = 0.5 gives 1.6 * 0.75 = 1.2, clamped to white; frame 8 gives
            // 0.42, a red.
            float heat = s.heat * (1 - d * d) + 0.5f * (churn - 0.5f);
            // Holes open where the smoke thins, from the rim inwards.
            float holes = fractalNoise(px * 0.3f, py * 0.3f, 2, 23) + 0.5f * d;
            if (holes < s.thinning) continue;
            c.set(x, y, fire(clamp01(heat)));
        }
}

void drawFlareRays(Canvas& c, int frame) {
    // Later frames would shrink too far: at frame 3 the rays are down to 5.9 pixels and the core
    // to 2.5.
    if (frame > 3) return;
    float length = 15.5f - 3.2f * frame;
    for (int i = 0; i < 8; ++i) {
        float a = 2 * pi * i / 8 + 0.2f;
        float reach = (i % 2 ? 0.6f : 1.f) * length;
        Vec2 tip{centre.x + reach * std::cos(a), centre.y + reach * std::sin(a)};
        c.fill(capsule(centre, tip, i % 2 ? 0.55f : 0.8f), rgb8(255, 240, 170));
    }
    c.fill(circle(centre, 5.5f - frame), rgb8(255, 255, 245));
}

void drawSparks(Canvas& c, int frame) {
    // Reseeding for each frame gives every spark the same angle, speed and life throughout the
    // strip. All three are drawn before the age test, as skipping a draw would shift the values of
    // later sparks.
    Prng random(0xB00B5);
    for (int i = 0; i < 14; ++i) {
        float a = random.range(0, 2 * pi), speed = random.range(1.1f, 1.9f);
        int life = 6 + random.below(7);
        int age = frame - 2;
        if (age < 0 || age > life) continue;
        float r = 4 + speed * age;
        int x = int(centre.x + r * std::cos(a)), y = int(centre.y + r * std::sin(a));
        // Sparks can leave the frame: speed 1.9 at age 10 puts one 23 pixels out. A spark cools
        // from white to heat 0.3, a dark red, at the end of its life.
        if (c.contains(x, y)) c.set(x, y, fire(1.f - float(age) / life * 0.7f));
    }
}

// The unnamed flag is there to fit the callback that strip() takes. Hardening comes last so that
// the soft edges of the rays become fully opaque or fully clear.
Canvas explosionFrame(int frame, bool) {
    Canvas c(explosionFrameSize, explosionFrameSize);
    drawFireball(c, frame);
    drawFlareRays(c, frame);
    drawSparks(c, frame);
    c.hardenAlpha();
    return c;
}

}  // namespace

Canvas explosionStrip() { return strip(explosionFrames, explosionFrameSize, explosionFrame, false); }

}  // namespace art
