/*
 * Assembles finished images into two pictures for looking over: a mock play field and a labelled
 * sheet of every strip. The mock-up looks its sprites up by name, pastes them on a piece of the
 * ground and then reduces the result to 16-bit colour. The sheet is laid out in two passes, one to
 * measure and one to draw, and both must add up the same heights.
 */
#include "contact_sheet.h"
#include <algorithm>
#include <stdexcept>
#include "pixel_font.h"

namespace {

constexpr int margin = 12, labelZoom = 2, gap = 2;

// Returns a reference into entries, so the vector must outlive its use. The first match wins, and
// a missing name throws.
const Canvas& find(const std::vector<SheetEntry>& entries, const std::string& name) {
    for (const SheetEntry& e : entries)
        if (e.name == name) return e.image;
    throw std::logic_error("no image " + name);
}

void label(Canvas& c, const std::string& text, int x, int y) {
    for (char ch : text) {
        const auto& rows = pixelFont::glyph(ch);
        // Each '#' becomes a labelZoom-square block: with a zoom of 2, k from 0 to 3 visits (0,0),
        // (1,0), (0,1) and (1,1). Text past the sheet's edge is clipped, since the sheet's width
        // takes no account of label lengths.
        for (int gy = 0; gy < int(rows.size()); ++gy)
            for (int gx = 0; gx < int(rows[size_t(gy)].size()); ++gx)
                if (rows[size_t(gy)][size_t(gx)] == '#')
                    for (int k = 0; k < labelZoom * labelZoom; ++k)
                        if (c.contains(x + gx * labelZoom + k % labelZoom,
                                       y + gy * labelZoom + k / labelZoom))
                            c.set(x + gx * labelZoom + k % labelZoom, y + gy * labelZoom + k / labelZoom,
                                  rgb8(230, 230, 220));
        x += pixelFont::advance(ch) * labelZoom;
    }
}

void checkerboard(Canvas& c, int x0, int y0, int w, int h) {
    // The pattern counts from the frame's own corner, so every frame starts on a dark 6-pixel
    // square.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.contains(x0 + x, y0 + y))
                c.set(x0 + x, y0 + y, ((x / 6 + y / 6) % 2) ? rgb8(92, 92, 100) : rgb8(66, 66, 74));
}

int rowWidth(const SheetEntry& e) {
    // frameWidth must not be zero. Three 24-pixel frames at zoom 4 take 3 * (96 + 2) = 294 pixels,
    // the last gap included.
    int frames = e.image.width() / e.frameWidth;
    return frames * (e.frameWidth * e.zoom + gap);
}

// Rounds each colour to what the 16-bit screen shows.
void toScreenDepth(Canvas& c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgb v = c.at(x, y).colour();
            // Dropping low bits and stretching back keeps white at 255. A level of 200 becomes 25
            // * 255 / 31 = 205 in red or blue, and 50 * 255 / 63 = 202 in green, which has one bit
            // more.
            c.set(x, y,
                  rgb8((to8(v.r) >> 3) * 255 / 31, (to8(v.g) >> 2) * 255 / 63, (to8(v.b) >> 3) * 255 / 31));
        }
}

}  // namespace

Canvas playFieldPreview(const std::vector<SheetEntry>& entries) {
    Canvas view = find(entries, "ground.jpg").crop(300, 70, 320, 240);
    // Cuts one square frame out of a horizontal strip; size must match that strip's frame size.
    auto frame = [&](const std::string& name, int index, int size) {
        return find(entries, name).crop(index * size, 0, size, size);
    };
    view.draw(frame("player.gif", 4, 24), 148, 108);
    view.draw(find(entries, "target.gif"), 202, 68);
    for (int i = 0; i < 4; ++i)
        view.draw(find(entries, "player_bullet_killer.gif"), 168 + 9 * i, 106 - 7 * i);
    for (int i = 0; i < 3; ++i)
        view.draw(find(entries, "player_bullet_freezer.gif"), 140 - 10 * i, 100 - 9 * i);
    view.draw(frame("enemy.gif", 2, 24), 60, 150);
    view.draw(frame("enemy.gif", 9, 24), 250, 170);
    view.draw(frame("enemy_frozen.gif", 6, 24), 96, 60);
    for (int i = 0; i < 3; ++i) view.draw(find(entries, "enemy_bullet.gif"), 88 + 14 * i, 150 - 8 * i);
    view.draw(frame("explosion.gif", 5, 32), 240, 30);
    view.draw(frame("explosion.gif", 1, 32), 30, 40);
    view.draw(frame("player_hit.gif", 7, 24), 200, 190);
    // Comes after all the drawing so that blended sprite edges are rounded too.
    toScreenDepth(view);
    return view;
}

Canvas contactSheet(const std::vector<SheetEntry>& entries, const Canvas& playField) {
    int width = playField.width() * 2 + 2 * margin, height = margin;
    for (const SheetEntry& e : entries) {
        width = std::max(width, rowWidth(e) + 2 * margin);
        // Label, image and margin: a 24-pixel-high strip at zoom 4 adds 20 + 96 + 12 = 128. The
        // drawing loop advances y by the same sum, so change both together.
        height += 8 * labelZoom + 4 + e.image.height() * e.zoom + margin;
    }
    height += 8 * labelZoom + 4 + playField.height() * 2 + margin;

    Canvas sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.set(x, y, rgb8(30, 30, 36));
    int y = margin;
    for (const SheetEntry& e : entries) {
        label(sheet, e.name, margin, y);
        y += 8 * labelZoom + 4;
        int frames = e.image.width() / e.frameWidth;
        for (int f = 0; f < frames; ++f) {
            int x = margin + f * (e.frameWidth * e.zoom + gap);
            checkerboard(sheet, x, y, e.frameWidth * e.zoom, e.image.height() * e.zoom);
            // The checkerboard is already in place and shows through wherever the frame is
            // transparent.
            sheet.draw(e.image.crop(f * e.frameWidth, 0, e.frameWidth, e.image.height()).enlarged(e.zoom), x,
                       y);
        }
        y += e.image.height() * e.zoom + margin;
    }
    label(sheet, "in play (16-bit colour)", margin, y);
    sheet.draw(playField.enlarged(2), margin, y + 8 * labelZoom + 4);
    return sheet;
}
