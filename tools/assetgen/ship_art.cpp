/*
 * Draws the player's ship as vector shapes on a 24-unit grid, scaled to pixels through Frame, for
 * both an animated strip and a still icon. Wings, body and lights are painted in that order on a
 * canvas of their own, so the dark outline follows the ship alone. That canvas is then laid over
 * the shield or the halo, and the flames go on last, without an outline. Animation runs on a phase
 * from 0 to 2 pi, and each motion fits whole cycles into it so that the strip loops without a
 * jump.
 */
#include <cmath>
#include "art.h"
#include "shapes.h"

namespace art {

namespace {

constexpr float pi = 3.14159265f;

struct ShipColours {
    Rgb hullLight, hullDark, wing, wingEdge, pod, stripe, outline;
};

ShipColours normalColours() {
    return {rgb8(236, 240, 246), rgb8(138, 150, 172), rgb8(70, 104, 160), rgb8(160, 196, 238),
            rgb8(78, 86, 104),   rgb8(40, 160, 255),  rgb8(16, 20, 38)};
}

// The hit flash pulses between white-hot and red three times a loop.
ShipColours hitColours(float phase) {
    // k is 1 at phase 0, where the hull is at its reddest, and 0 a sixth of a loop later, where it
    // is palest. The stripe runs the other way, white while the hull is red, so it stays visible.
    float k = 0.5f + 0.5f * std::cos(3 * phase);
    Rgb white = rgb8(255, 255, 250), red = rgb8(255, 60, 40);
    return {mix(white, rgb8(255, 150, 120), k),
            mix(rgb8(255, 190, 170), red, k),
            mix(rgb8(255, 120, 90), rgb8(190, 20, 20), k),
            mix(white, rgb8(255, 200, 120), k),
            mix(rgb8(200, 80, 70), rgb8(120, 20, 20), k),
            mix(rgb8(255, 240, 120), white, k),
            rgb8(70, 6, 10)};
}

// Ties a canvas to a scale so the drawing code can speak in design units. It holds a reference, so
// the canvas must outlive it.
struct Frame {
    Canvas& canvas;
    float s;
    Vec2 p(float x, float y) const { return {x * s, y * s}; }
    std::vector<Vec2> ps(std::vector<Vec2> v) const {
        for (Vec2& q : v) q = p(q.x, q.y);
        return v;
    }
};

void drawWings(const Frame& f, const ShipColours& c) {
    Shape left = polygon(f.ps({{10, 7.5f}, {3, 14.5f}, {2.2f, 18}, {4, 18.6f}, {9.6f, 16.5f}}));
    Shape right = polygon(f.ps({{14, 7.5f}, {21, 14.5f}, {21.8f, 18}, {20, 18.6f}, {14.4f, 16.5f}}));
    // Fill callbacks get pixel coordinates, so y is divided by the scale first. The wing fades
    // from full colour at y = 8 to 70% at y = 18.
    auto shade = [&](float, float y) {
        return mix(c.wing, scale(c.wing, 0.7f), clamp01((y / f.s - 8) / 10));
    };
    f.canvas.fill(left, shade);
    f.canvas.fill(right, shade);
    f.canvas.fill(capsule(f.p(9.8f, 8.4f), f.p(3.3f, 15), 0.6f * f.s), c.wingEdge);
    f.canvas.fill(capsule(f.p(14.2f, 8.4f), f.p(20.7f, 15), 0.6f * f.s), c.wingEdge);
    // Wing-tip cannons.
    f.canvas.fill(capsule(f.p(3, 11.5f), f.p(3, 16.5f), 0.75f * f.s), c.hullDark);
    f.canvas.fill(capsule(f.p(21, 11.5f), f.p(21, 16.5f), 0.75f * f.s), c.hullDark);
}

void drawBody(const Frame& f, const ShipColours& c, float phase) {
    // The pods go first because the fuselage must cover their inner sides.
    for (float x : {9.4f, 14.6f}) f.canvas.fill(ellipse(f.p(x, 16.8f), 1.55f * f.s, 2.8f * f.s), c.pod);
    Shape fuselage = mirroredX(
        f.ps({{12, 1}, {10.7f, 4.3f}, {9.8f, 8.5f}, {9.6f, 14}, {10.3f, 19}, {12, 19.6f}}), 12 * f.s);
    f.canvas.fill(fuselage, [&](float x, float y) {
        // Light comes from the upper left: t is 0 at the left edge by the nose and reaches 1 low
        // on the right.
        float t = clamp01((x / f.s - 9.6f) / 4.8f * 0.8f + (y / f.s - 1) / 19 * 0.35f);
        return mix(c.hullLight, c.hullDark, t);
    });
    f.canvas.fill(capsule(f.p(12, 10.8f), f.p(12, 16.2f), 0.75f * f.s), c.stripe);
    // Canopy: deep blue below, sky-blue glass above, and a glint that drifts across it.
    f.canvas.fill(ellipse(f.p(12, 6.8f), 1.45f * f.s, 2.5f * f.s), [&](float, float y) {
        // The canopy spans y 4.3 to 9.3, exactly the range of this gradient.
        return mix(rgb8(120, 215, 255), rgb8(14, 34, 92), clamp01((y / f.s - 4.3f) / 5));
    });
    float glintY = 5.6f + 1.2f * std::sin(phase);
    f.canvas.fill(circle(f.p(11.5f, glintY), 0.55f * f.s), rgb8(255, 255, 255), 0.9f);
}

void drawNavLights(const Frame& f, float phase, bool hit) {
    // Fully lit while cos(phase) is 0.7 or more and dark below 0.2, so one blink a loop; a hit
    // keeps both lights on.
    float on = hit ? 1.f : smoothstep(0.2f, 0.7f, std::cos(phase));
    f.canvas.fill(circle(f.p(2.9f, 17.9f), 0.75f * f.s), mix(rgb8(90, 20, 20), rgb8(255, 70, 60), on));
    f.canvas.fill(circle(f.p(21.1f, 17.9f), 0.75f * f.s), mix(rgb8(20, 80, 30), rgb8(90, 255, 130), on));
}

// Exhaust flames flicker on their own rhythms, each a whole number of cycles a loop.
void drawFlames(const Frame& f, float phase, bool hit) {
    for (int side = 0; side < 2; ++side) {
        float x = side ? 14.6f : 9.4f;
        float offset = side ? 1.9f : 0.f;
        // The length stays between 1.65 and 3.55, so it can divide below, and the longest flame
        // ends at 19.3 + 3.55 + 0.3 = 23.15, inside the 24-unit grid.
        float length = 2.6f + 0.6f * std::sin(2 * phase + offset) + 0.35f * std::sin(5 * phase + 2 * offset);
        float top = 19.3f;
        Vec2 centre = f.p(x, top + length / 2);
        Rgb tip = hit ? rgb8(255, 120, 60) : rgb8(255, 90, 20);
        f.canvas.fill(ellipse(centre, 1.15f * f.s, (length / 2 + 0.3f) * f.s), [&](float, float y) {
            float t = clamp01((y / f.s - top) / length);
            return t < 0.45f ? mix(rgb8(255, 250, 210), rgb8(255, 200, 60), t / 0.45f)
                             : mix(rgb8(255, 200, 60), tip, (t - 0.45f) / 0.55f);
        });
    }
}

void drawShield(const Frame& f, float phase) {
    // This is sin(3a - phase): three arcs that turn by a third of a circle in a loop and so land
    // on each other. Changing the number of arcs means changing both threes.
    auto keep = [phase](float a) { return std::sin(3 * (a - phase / 3)) > 0.1f; };
    f.canvas.fill(arcs(f.p(12, 12), 10.4f * f.s, 11.6f * f.s, keep), rgb8(255, 236, 140));
}

// The sprite's one-pixel outline, one design unit wide at any size: the
// silhouette grown by that radius, its edge left soft as an icon's may be.
Canvas halo(const Canvas& shape, Rgb colour, float radius) {
    Canvas out(shape.width(), shape.height());
    int r = int(std::ceil(radius));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            float alpha = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    if (!shape.contains(x + dx, y + dy)) continue;
                    // Coverage falls from 1 to 0 across one pixel centred on the radius: with
                    // radius 1, a direct neighbour gives 0.5 and a diagonal one about 0.09. The
                    // maximum is kept, since a sum would thicken the edge.
                    float reach = clamp01(radius + 0.5f - std::hypot(float(dx), float(dy)));
                    alpha = std::max(alpha, shape.at(x + dx, y + dy).a * reach);
                }
            out.blend(x, y, colour, alpha);
        }
    return out;
}

}  // namespace

Canvas shipFrame(int frame, bool hit, float s) {
    int size = int(std::lround(shipFrameSize * s));
    // The last frame stops one step short of 2 pi, because frame 0 already shows that pose.
    float phase = 2 * pi * float(frame) / shipFrames;
    ShipColours colours = hit ? hitColours(phase) : normalColours();

    Canvas body(size, size);
    Frame f{body, s};
    drawWings(f, colours);
    drawBody(f, colours, phase);
    drawNavLights(f, phase, hit);
    body.hardenAlpha();
    body.outline(colours.outline, false);

    Canvas out(size, size);
    Frame g{out, s};
    if (hit) drawShield(g, phase);
    out.hardenAlpha();
    out.draw(body, 0, 0);
    drawFlames(g, phase, hit);
    out.hardenAlpha();
    return out;
}

Canvas playerStrip(bool hit) {
    return strip(
        shipFrames, shipFrameSize, [](int i, bool h) { return shipFrame(i, h); }, hit);
}

Canvas icon(int size) {
    float s = size / 24.f;
    ShipColours colours = normalColours();
    Canvas body(size, size);
    Frame f{body, s};
    drawWings(f, colours);
    drawBody(f, colours, 0);
    drawNavLights(f, 0, false);
    // The halo has to be made from the finished body and lie beneath it, or it would cover the
    // ship.
    Canvas out = halo(body, colours.outline, s);
    out.draw(body, 0, 0);
    Frame g{out, s};
    drawFlames(g, 0, false);
    return out;
}

}  // namespace art
