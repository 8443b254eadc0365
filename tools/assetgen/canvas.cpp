#include "canvas.h"
#include <cmath>

void Canvas::fill(const Shape& shape, const Shader& colour, float opacity) {
    constexpr int sub = 4;
    int x0 = std::max(0, int(std::floor(shape.bounds.x0)));
    int y0 = std::max(0, int(std::floor(shape.bounds.y0)));
    int x1 = std::min(canvasWidth - 1, int(std::ceil(shape.bounds.x1)));
    int y1 = std::min(canvasHeight - 1, int(std::ceil(shape.bounds.y1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx)
                    hits += shape.inside(x + (sx + 0.5f) / sub, y + (sy + 0.5f) / sub);
            if (hits) blend(x, y, colour(x + 0.5f, y + 0.5f), opacity * hits / float(sub * sub));
        }
}

void Canvas::fill(const Shape& shape, Rgb colour, float opacity) {
    fill(
        shape, [colour](float, float) { return colour; }, opacity);
}

void Canvas::blend(int x, int y, Rgb c, float alpha) {
    if (!contains(x, y) || alpha <= 0) return;
    alpha = std::min(alpha, 1.f);
    Pixel& p = at(x, y);
    p.r = c.r * alpha + p.r * (1 - alpha);
    p.g = c.g * alpha + p.g * (1 - alpha);
    p.b = c.b * alpha + p.b * (1 - alpha);
    p.a = alpha + p.a * (1 - alpha);
}

void Canvas::draw(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const Pixel& s = src.at(x, y);
            if (!contains(x + dx, y + dy) || s.a <= 0) continue;
            Pixel& d = at(x + dx, y + dy);
            d.r = s.r + d.r * (1 - s.a);
            d.g = s.g + d.g * (1 - s.a);
            d.b = s.b + d.b * (1 - s.a);
            d.a = s.a + d.a * (1 - s.a);
        }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (contains(x + i, y + j)) out.at(i, j) = at(x + i, y + j);
    return out;
}

Canvas Canvas::enlarged(int factor) const {
    Canvas out(canvasWidth * factor, canvasHeight * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.at(x, y) = at(x / factor, y / factor);
    return out;
}

void Canvas::hardenAlpha(float threshold) {
    for (Pixel& p : canvasPixels) {
        if (p.a < threshold) {
            p = Pixel{};
        } else {
            Rgb c = p.colour();
            p = {c.r, c.g, c.b, 1.f};
        }
    }
}

void Canvas::outline(Rgb colour, bool diagonals) {
    Canvas before = *this;
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x) {
            if (before.at(x, y).a >= 0.5f) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0)) continue;
                    touches = before.contains(x + dx, y + dy) && before.at(x + dx, y + dy).a >= 0.5f;
                }
            if (touches) set(x, y, colour);
        }
}
