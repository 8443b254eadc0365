/*
 * Paints the 320 by 240 menu backdrop in layers on one canvas, later layers covering earlier ones.
 * Sky and planet come first, then a band is darkened for the menu texts, which works by scaling
 * the pixels already there. The title and the ships follow, above and below that band. Noise seeds
 * and the star generator are fixed, so the picture is the same on each run.
 */
#include <cmath>
#include "art.h"
#include "noise.h"
#include "pixel_font.h"
#include "prng.h"
#include "shapes.h"

namespace art {

namespace {

constexpr int screenWidth = 320, screenHeight = 240;
constexpr float pi = 3.14159265f;
// The menu's texts and arrows sit in this band; it stays dark and quiet.
constexpr int menuTop = 100, menuBottom = 168;

void paintSky(Canvas& c) {
    static const RampStop sky[] = {{0.f, rgb8(6, 6, 22)}, {0.55f, rgb8(18, 12, 44)}, {1.f, rgb8(52, 22, 60)}};
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            Rgb base = ramp(sky, y / float(screenHeight));
            // Cloud values below 0.5 leave the plain gradient and those above 0.85 get the full
            // tint, at most 45 percent. A second noise picks between purple and blue.
            float cloud = fractalNoise(x / 70.f, y / 50.f, 5, 77);
            float nebula = smoothstep(0.5f, 0.85f, cloud) * (0.6f + 0.4f * std::sin(x / 60.f));
            Rgb tint = mix(rgb8(120, 40, 140), rgb8(30, 110, 150), fractalNoise(x / 40.f, y / 40.f, 2, 78));
            c.set(x, y, mix(base, tint, 0.45f * nebula));
        }
    Prng random(0x57A2);
    for (int i = 0; i < 260; ++i) {
        // The stars share one random sequence, so adding or reordering draws changes the stars
        // that follow.
        int x = random.below(screenWidth), y = random.below(screenHeight);
        float bright = random.uniform();
        // Squaring makes most stars dim: 0.5 becomes 0.25. Inside the menu band the value is then
        // halved, so it stays under the 0.75 that gives a star its four rays.
        bright = bright * bright;
        if (y >= menuTop && y < menuBottom) bright *= 0.5f;
        Rgb star = mix(rgb8(150, 160, 255), rgb8(255, 240, 220), random.uniform());
        c.blend(x, y, star, 0.25f + 0.75f * bright);
        if (bright > 0.75f) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                c.blend(x + dx, y + dy, star, 0.35f);
        }
    }
}

// The planet the battle is fought over, its limb glowing against space.
void paintPlanet(Canvas& c) {
    // The centre lies far below the screen, so only a shallow arc shows, its top at row 470 - 280
    // = 190.
    Vec2 centre{170, 470};
    float radius = 280;
    // Starting at row 150 saves work: 40 pixels above the limb the glow has dropped to about 1
    // percent.
    for (int y = 150; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            float d = std::hypot(x - centre.x, y - centre.y);
            float glow = std::exp(-std::max(0.f, d - radius) / 9.f);
            if (d > radius) {
                c.blend(x, y, rgb8(120, 170, 255), 0.55f * glow);
                continue;
            }
            // Noise runs much faster down than across, which flattens the land as if seen at a low
            // angle.
            float u = x / 40.f, v = (y - 150) / 12.f;
            float land = fractalNoise(u, v * 2.2f, 5, 91);
            Rgb surface = mix(rgb8(92, 80, 60), rgb8(150, 126, 88), land);
            // Zero at the edge and 1 from 26 pixels inward; it darkens the rim and lets 65 percent
            // of the blue haze through there.
            float limb = smoothstep(0, 26, radius - d);
            // Light falls from left to right, from about 0.97 at column 0 to 0.61 at the last
            // column.
            float light = 0.55f + 0.45f * clamp01((centre.x - x) / 400.f + 0.5f);
            surface = scale(surface, light * (0.5f + 0.5f * limb));
            c.set(x, y, mix(rgb8(150, 200, 255), surface, 0.35f + 0.65f * limb));
        }
}

void darkenMenuBand(Canvas& c) {
    for (int y = menuTop - 6; y < menuBottom + 6; ++y) {
        // Rises over the 6 rows above the band and falls over the 6 below, so the darkening has no
        // hard edge; fully inside, colours keep 45 percent.
        float inside = smoothstep(float(menuTop - 6), float(menuTop), float(y)) *
                       (1 - smoothstep(float(menuBottom), float(menuBottom + 6), float(y)));
        for (int x = 0; x < screenWidth; ++x) {
            Pixel& p = c.at(x, y);
            float k = 1 - 0.55f * inside;
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
    }
    // The gold lines are drawn after the darkening so that it does not dim them. They fade from
    // full at the middle to 0.2 at column 0.
    for (int x = 0; x < screenWidth; ++x) {
        float fade = 1 - std::abs(x - 160) / 200.f;
        c.blend(x, menuTop - 3, rgb8(200, 170, 90), 0.55f * fade);
        c.blend(x, menuBottom + 2, rgb8(200, 170, 90), 0.55f * fade);
    }
}

// Points outside the canvas count as unlit, so callers can probe neighbours without checking
// bounds.
bool lit(const Canvas& mask, int x, int y) { return mask.contains(x, y) && mask.at(x, y).a > 0; }

// Solid blocky letters, bevelled where their edges face the light, with a warm glow behind.
void paintTitle(Canvas& c, const std::string& text, int cell, int top) {
    int width = pixelFont::textWidth(text) * cell;
    int left = (screenWidth - width) / 2;
    // The mask holds the bare letter shape and is what the edge and glow tests read; colours go to
    // separate canvases so they cannot disturb those tests.
    Canvas mask(screenWidth, screenHeight);
    int column = 0;
    for (char ch : text) {
        const auto& rows = pixelFont::glyph(ch);
        for (int gy = 0; gy < int(rows.size()); ++gy)
            for (int gx = 0; gx < int(rows[size_t(gy)].size()); ++gx)
                if (rows[size_t(gy)][size_t(gx)] == '#') {
                    float x0 = float(left + (column + gx) * cell), y0 = float(top + gy * cell);
                    mask.fill(rect(x0, y0, x0 + cell, y0 + cell), rgb8(255, 255, 255));
                }
        column += pixelFont::advance(ch);
    }
    Canvas letters(screenWidth, screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            if (!lit(mask, x, y)) continue;
            // Runs from 0 at the top row to just under 1 at the bottom. With 9-pixel cells the
            // shine falls on rows 12 to 16 of the 63.
            float t = (y - top) / float(7 * cell);
            Rgb face = mix(rgb8(255, 240, 130), rgb8(232, 76, 24), t);
            // A band of shine across the upper half, as on polished metal.
            if (t > 0.18f && t < 0.26f) face = mix(face, rgb8(255, 255, 235), 0.5f);
            // Probing two pixels away makes the bevel two pixels wide, lit from the upper left.
            // Where a pixel is on both kinds of edge, the light one wins.
            bool edgeLit = !lit(mask, x - 2, y) || !lit(mask, x, y - 2);
            bool edgeDark = !lit(mask, x + 2, y) || !lit(mask, x, y + 2);
            if (edgeLit)
                face = mix(face, rgb8(255, 255, 225), 0.65f);
            else if (edgeDark)
                face = scale(face, 0.55f);
            letters.set(x, y, face);
        }
    // The outlined copy is drawn last, over the glow and the shadow, so these show only around the
    // letters.
    Canvas rim = letters;
    rim.outline(rgb8(40, 10, 26), true);
    rim.outline(rgb8(40, 10, 26), false);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            // Glow: how much lettering lies near this pixel.
            float near = 0;
            // Takes 81 samples and saturates at 40. Just outside a long straight stroke 36 are
            // lit, giving a glow of 0.45; the reach is 8 pixels.
            for (int dy = -8; dy <= 8; dy += 2)
                for (int dx = -8; dx <= 8; dx += 2) near += lit(mask, x + dx, y + dy);
            c.blend(x, y, rgb8(255, 120, 40), 0.5f * std::min(1.f, near / 40));
            // The shadow is cast from the outlined shape, shifted 4 pixels right and down.
            if (lit(rim, x - 4, y - 4)) c.blend(x, y, rgb8(6, 2, 10), 0.75f);
        }
    c.draw(rim, 0, 0);
}

void paintFleet(Canvas& c) {
    // The ships start at row 176, below the last darkened row, 173. Different frame numbers keep
    // the three enemies from looking alike.
    Canvas ship = shipFrame(3, false, 2.f);
    c.draw(ship, 26, 176);
    for (auto [x, y, f] : {std::tuple{262, 180, 0}, {290, 204, 5}, {236, 206, 11}})
        c.draw(enemyFrame(f, false), x, y);
}

}  // namespace

Canvas menuBackdrop() {
    Canvas c(screenWidth, screenHeight);
    paintSky(c);
    paintPlanet(c);
    darkenMenuBand(c);
    // Cells of 9 pixels fill rows 20 to 82, which leaves the title and its glow clear of the menu
    // band.
    paintTitle(c, "Z.Q.V", 9, 20);
    paintFleet(c);
    return c;
}

}  // namespace art
