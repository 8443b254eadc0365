#pragma once
#include <functional>
#include <vector>
#include "colour.h"

// Premultiplied RGBA pixel.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
    Rgb colour() const { return a > 0 ? Rgb{r / a, g / a, b / a} : Rgb{}; }
};

struct Box {
    float x0, y0, x1, y1;
};

// A region of the plane: its bounds and a test for points inside it.
struct Shape {
    Box bounds;
    std::function<bool(float, float)> inside;
};

using Shader = std::function<Rgb(float, float)>;

// A floating-point RGBA surface; pixel (i, j) covers [i, i+1) x [j, j+1).
class Canvas {
public:
    Canvas(int width, int height)
        : canvasWidth(width), canvasHeight(height), canvasPixels(size_t(width) * height) {}

    int width() const { return canvasWidth; }
    int height() const { return canvasHeight; }
    Pixel& at(int x, int y) { return canvasPixels[size_t(y) * canvasWidth + x]; }
    const Pixel& at(int x, int y) const { return canvasPixels[size_t(y) * canvasWidth + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < canvasWidth && y < canvasHeight; }

    // Composites colour over every pixel by the share of its 4x4 subsamples inside the shape.
    void fill(const Shape& shape, const Shader& colour, float opacity = 1.f);
    void fill(const Shape& shape, Rgb colour, float opacity = 1.f);
    void blend(int x, int y, Rgb colour, float alpha);
    void set(int x, int y, Rgb colour) { at(x, y) = {colour.r, colour.g, colour.b, 1.f}; }
    // Composites src over this canvas with its top-left at (dx, dy).
    void draw(const Canvas& src, int dx, int dy);
    Canvas crop(int x, int y, int w, int h) const;
    Canvas enlarged(int factor) const;
    // Makes the coverage binary, as a colour key will show it.
    void hardenAlpha(float threshold = 0.5f);
    // Rings the opaque pixels with a one-pixel line of the given colour.
    void outline(Rgb colour, bool diagonals);

private:
    int canvasWidth, canvasHeight;
    std::vector<Pixel> canvasPixels;
};
