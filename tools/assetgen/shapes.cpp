/*
 * Builds shapes as a bounding box paired with a test for whether a point is inside. The tests
 * capture their data by value, so a shape outlives the arguments it was made from. Composite
 * shapes call the tests of their parts, and their boxes are derived from the parts' boxes.
 */
#include "shapes.h"
#include <algorithm>
#include <cmath>

Shape circle(Vec2 c, float r) {
    return {{c.x - r, c.y - r, c.x + r, c.y + r},
            [=](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; }};
}

// Both radii must be nonzero, since the test divides by them.
Shape ellipse(Vec2 c, float rx, float ry) {
    return {{c.x - rx, c.y - ry, c.x + rx, c.y + ry}, [=](float x, float y) {
                float u = (x - c.x) / rx, v = (y - c.y) / ry;
                return u * u + v * v <= 1.f;
            }};
}

Shape ring(Vec2 c, float inner, float outer) {
    return {{c.x - outer, c.y - outer, c.x + outer, c.y + outer}, [=](float x, float y) {
                float d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
                return d2 <= outer * outer && d2 >= inner * inner;
            }};
}

// The angle is in radians from -pi to pi, and keep is asked only for points within the ring.
Shape arcs(Vec2 c, float inner, float outer, std::function<bool(float)> keep) {
    Shape whole = ring(c, inner, outer);
    return {whole.bounds,
            [=](float x, float y) { return whole.inside(x, y) && keep(std::atan2(y - c.y, x - c.x)); }};
}

Shape polygon(std::vector<Vec2> p) {
    // Reads the first point, so the list must not be empty.
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec2& v : p) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
    }
    return {b, [p](float x, float y) {
                bool in = false;
                // Even-odd rule: each edge crossed to the right of the point flips the answer. In
                // a square from 0 to 4, point (1, 2) crosses only the edge at x = 4 and is inside.
                // Level edges fail the first test, so the division is never by zero.
                for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                    if ((p[i].y > y) != (p[j].y > y) &&
                        x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                        in = !in;
                }
                return in;
            }};
}

Shape capsule(Vec2 a, Vec2 b, float r) {
    Box box{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
    return {box, [=](float x, float y) {
                float dx = b.x - a.x, dy = b.y - a.y;
                float len2 = dx * dx + dy * dy;
                // Clamping gives round ends: from (0, 0) to (10, 0) with radius 2, point (12, 0)
                // has t = 1.2, cut to 1, and just counts as inside. Equal end points give a
                // circle.
                float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
                float px = a.x + t * dx - x, py = a.y + t * dy - y;
                return px * px + py * py <= r * r;
            }};
}

// Right and bottom edges are excluded, so adjoining rectangles do not overlap.
Shape rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0, x1, y1}, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }};
}

Shape mirroredX(std::vector<Vec2> half, float axis) {
    std::vector<Vec2> all = half;
    // Walks back from the last point so the outline continues without crossing itself; with axis
    // 8, x = 3 becomes 13.
    for (auto it = half.rbegin(); it != half.rend(); ++it) all.push_back({2 * axis - it->x, it->y});
    return polygon(all);
}

Shape unite(Shape a, Shape b) {
    Box box{std::min(a.bounds.x0, b.bounds.x0), std::min(a.bounds.y0, b.bounds.y0),
            std::max(a.bounds.x1, b.bounds.x1), std::max(a.bounds.y1, b.bounds.y1)};
    return {box, [=](float x, float y) { return a.inside(x, y) || b.inside(x, y); }};
}

// Keeps the box of a, which may be larger than what remains.
Shape subtract(Shape a, Shape b) {
    return {a.bounds, [=](float x, float y) { return a.inside(x, y) && !b.inside(x, y); }};
}
