#include <cmath>
#include "art.h"
#include "prng.h"
#include "shapes.h"

namespace art {

namespace {

constexpr float pi = 3.14159265f;
constexpr Vec2 centre{12, 12};
constexpr int blades = 4;

Vec2 polar(float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// A hooked blade: wide at the hub, swept back to a point.
Shape blade(float angle) {
    return polygon({polar(4.5f, angle - 0.55f), polar(8.5f, angle - 0.15f), polar(11.6f, angle + 0.38f),
                    polar(8.0f, angle + 0.42f), polar(4.5f, angle + 0.5f)});
}

struct EnemyColours {
    Rgb bladeRoot, bladeTip, hub, hubRim, eyeCore, eyeMid, eyeEdge, pupil, outline;
};

EnemyColours hostile() {
    return {rgb8(96, 14, 34),   rgb8(255, 84, 40), rgb8(74, 42, 78), rgb8(36, 18, 42), rgb8(255, 246, 160),
            rgb8(255, 150, 30), rgb8(210, 24, 20), rgb8(40, 0, 6),   rgb8(30, 4, 12)};
}

// The drone seen through the ice: its shape in deep blues, its eye gone dull.
EnemyColours icy() {
    return {rgb8(40, 80, 150),  rgb8(120, 180, 235), rgb8(56, 92, 150),
            rgb8(30, 56, 110),  rgb8(190, 230, 255), rgb8(120, 180, 230),
            rgb8(70, 130, 200), rgb8(20, 40, 80),    rgb8(16, 34, 72)};
}

void drawDrone(Canvas& c, const EnemyColours& k, float spin, float glow) {
    for (int i = 0; i < blades; ++i) {
        float a = spin + 2 * pi * i / blades;
        c.fill(blade(a), [&](float x, float y) {
            float r = std::hypot(x - centre.x, y - centre.y);
            return mix(k.bladeRoot, k.bladeTip, smoothstep(5, 11, r));
        });
    }
    c.fill(circle(centre, 6.3f), k.hubRim);
    c.fill(circle(centre, 5.4f),
           [&](float x, float y) { return mix(scale(k.hub, 1.35f), k.hub, clamp01((x + y - 16) / 10)); });
    // Rivets turn with the blades.
    for (int i = 0; i < blades; ++i)
        c.fill(circle(polar(4.4f, spin + 2 * pi * (i + 0.5f) / blades), 0.6f), k.hubRim);
    float eye = 2.9f + 0.6f * glow;
    c.fill(circle(centre, eye), [&](float x, float y) {
        float r = std::hypot(x - centre.x, y - centre.y) / eye;
        return r < 0.45f ? mix(k.eyeCore, k.eyeMid, r / 0.45f)
                         : mix(k.eyeMid, k.eyeEdge, (r - 0.45f) / 0.55f);
    });
    c.fill(ellipse(centre, 0.75f, 2.2f), k.pupil);
}

// An irregular chunk of ice around the drone, cut the same way every time.
std::vector<Vec2> iceShell() {
    Prng random(0x1CE);
    std::vector<Vec2> points;
    for (int i = 0; i < 7; ++i) {
        float a = 2 * pi * i / 7 + random.range(-0.2f, 0.2f) - pi / 2;
        points.push_back(polar(random.range(9.6f, 11.4f), a));
    }
    return points;
}

void drawIce(Canvas& c, float phase) {
    std::vector<Vec2> shell = iceShell();
    // Facet lines from a point off the centre, lighter on the side facing the light.
    Vec2 facetCore{10.5f, 10.5f};
    for (const Vec2& v : shell) c.fill(capsule(facetCore, v, 0.35f), rgb8(235, 250, 255), 0.45f);
    for (size_t i = 0; i < shell.size(); ++i) {
        const Vec2& a = shell[i];
        const Vec2& b = shell[(i + 1) % shell.size()];
        bool lit = (a.x + b.x) / 2 + (a.y + b.y) / 2 < 24;
        c.fill(capsule(a, b, 0.55f), lit ? rgb8(250, 255, 255) : rgb8(120, 180, 230), 0.9f);
    }
    // Two glints travel round the rim once a loop.
    for (int g = 0; g < 2; ++g) {
        float t = phase + pi * g;
        Vec2 at = polar(8.6f, t - pi * 0.75f);
        float size = 1.2f + 0.8f * std::cos(2 * t);
        c.fill(capsule({at.x - size, at.y}, {at.x + size, at.y}, 0.45f), rgb8(255, 255, 255));
        c.fill(capsule({at.x, at.y - size}, {at.x, at.y + size}, 0.45f), rgb8(255, 255, 255));
    }
}

}  // namespace

Canvas enemyFrame(int frame, bool frozen) {
    float phase = 2 * pi * float(frame) / shipFrames;
    Canvas c(shipFrameSize, shipFrameSize);
    if (!frozen) {
        // A quarter turn a loop brings the four blades back onto themselves.
        drawDrone(c, hostile(), phase / blades, std::cos(phase));
        c.hardenAlpha();
        c.outline(hostile().outline, false);
        return c;
    }
    c.fill(polygon(iceShell()), [](float x, float y) {
        return mix(rgb8(214, 244, 255), rgb8(120, 178, 226), clamp01((x + y - 6) / 30));
    });
    Canvas drone(shipFrameSize, shipFrameSize);
    drawDrone(drone, icy(), 0.f, -1.f);
    for (int y = 0; y < drone.height(); ++y)
        for (int x = 0; x < drone.width(); ++x)
            if (drone.at(x, y).a > 0) c.blend(x, y, drone.at(x, y).colour(), 0.85f * drone.at(x, y).a);
    drawIce(c, phase);
    c.hardenAlpha();
    c.outline(icy().outline, false);
    return c;
}

Canvas enemyStrip(bool frozen) { return strip(shipFrames, shipFrameSize, enemyFrame, frozen); }

}  // namespace art
