/*
 * Declares the makers of Shape values that the art code hands to Canvas::fill with a colour or a
 * shading function.
 */
#pragma once
#include <vector>
#include "canvas.h"

struct Vec2 {
    float x, y;
};

// Canvas y grows downwards, so a positive angle turns clockwise on screen: (1, 0) about (0, 0) by
// pi / 2 gives (0, 1).
inline Vec2 rotated(Vec2 p, Vec2 centre, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, float rx, float ry);
Shape ring(Vec2 centre, float inner, float outer);
// A ring keeping only the angles where keep(angle) holds (angles clockwise from +x).
Shape arcs(Vec2 centre, float inner, float outer, std::function<bool(float)> keep);
Shape polygon(std::vector<Vec2> points);
Shape capsule(Vec2 a, Vec2 b, float radius);
Shape rect(float x0, float y0, float x1, float y1);
Shape mirroredX(std::vector<Vec2> leftHalf, float axis);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
