#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>
#include "mixer_capture.h"

#include "assets/asset_table.h"
#include "assets/images.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface load(const std::string& relative) { return Surface(IMG_Load(runPath(relative).c_str())); }

uint8_t indexAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x];
}

bool opaqueAt(const SDL_Surface* s, int x, int y) { return indexAt(s, x, y) != s->format->colorkey; }

// The colour a pixel shows on the 16-bit screen.
uint16_t at16Bits(const SDL_Color& c) { return uint16_t((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)); }

int opaqueCount(const SDL_Surface* s, int frame, int size) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = frame * size; x < (frame + 1) * size; ++x) n += opaqueAt(s, x, y);
    return n;
}

double meanLuminance(const SDL_Surface* s, int frame, int size) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = frame * size; x < (frame + 1) * size; ++x) {
            if (!opaqueAt(s, x, y)) continue;
            const SDL_Color& c = s->format->palette->colors[indexAt(s, x, y)];
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            ++n;
        }
    return n ? sum / n : 0;
}

// How much a frame differs from another: a pixel that appears or vanishes counts
// fully, one that changes colour by its share of the largest possible change.
double change(const SDL_Surface* s, int from, int to, int size) {
    double total = 0;
    const SDL_Color* colours = s->format->palette->colors;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int a = from * size + x, b = to * size + x;
            if (opaqueAt(s, a, y) != opaqueAt(s, b, y)) {
                total += 1;
            } else if (opaqueAt(s, a, y)) {
                const SDL_Color &p = colours[indexAt(s, a, y)], &q = colours[indexAt(s, b, y)];
                total += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 765.0;
            }
        }
    return total / (size * size);
}

// An image by the global the asset table fills with it.
std::string pathOf(SDL_Surface** image) { return assetFilling(image)->path; }
std::string nameOf(SDL_Surface** image) {
    const std::string path = pathOf(image);
    const size_t start = path.rfind('/') + 1;
    return path.substr(start, path.find('.', start) - start);
}

struct Sprite {
    SDL_Surface** image;
    int width, height, frameSize;
};

void PrintTo(const Sprite& s, std::ostream* out) { *out << pathOf(s.image); }

class Sprites : public ::testing::TestWithParam<Sprite> {};

// Loaded as the game loads it: 8-bit, keyed, the frame layout it draws from; every
// frame shows something, and no drawn pixel can turn transparent on the screen.
TEST_P(Sprites, LoadKeyedWithTheirFrameLayout) {
    const Sprite& sprite = GetParam();
    Surface s = load(pathOf(sprite.image));
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, sprite.width);
    EXPECT_EQ(s->h, sprite.height);
    ASSERT_EQ(s->format->BitsPerPixel, 8);
    ASSERT_TRUE(s->flags & SDL_SRCCOLORKEY);
    const SDL_Palette* palette = s->format->palette;
    ASSERT_LT(s->format->colorkey, uint32_t(palette->ncolors));
    uint16_t key = at16Bits(palette->colors[s->format->colorkey]);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            if (opaqueAt(s.get(), x, y)) {
                ASSERT_NE(at16Bits(palette->colors[indexAt(s.get(), x, y)]), key)
                    << "pixel " << x << "," << y;
            }
        }
    for (int f = 0; f < sprite.width / sprite.frameSize; ++f)
        EXPECT_GT(opaqueCount(s.get(), f, sprite.frameSize), 0) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(
    Images, Sprites,
    ::testing::Values(Sprite{&targetImage, 16, 16, 16}, Sprite{&killerBulletImage, 4, 4, 4},
                      Sprite{&freezerBulletImage, 4, 4, 4}, Sprite{&enemyBulletImage, 4, 4, 4},
                      Sprite{&explosionImage, 480, 32, 32}, Sprite{&playerImage, 432, 24, 24},
                      Sprite{&playerHitImage, 432, 24, 24}, Sprite{&enemyImage, 432, 24, 24},
                      Sprite{&enemyFrozenImage, 432, 24, 24}),
    [](const auto& p) { return nameOf(p.param.image); });

class Loops : public ::testing::TestWithParam<SDL_Surface**> {};

// Each of the 18 frames moves on from the last, and frame 17 leads into frame 0
// no more abruptly than the others lead into each other.
TEST_P(Loops, AnimateSmoothlyRoundTheLoop) {
    Surface s = load(pathOf(GetParam()));
    ASSERT_TRUE(s) << IMG_GetError();
    double largest = 0, total = 0;
    for (int f = 0; f < 17; ++f) {
        const double c = change(s.get(), f, f + 1, 24);
        EXPECT_LT(c, 0.2) << "frame " << f;
        largest = std::max(largest, c);
        total += c;
    }
    EXPECT_GT(total, 0.0) << "does not animate";
    EXPECT_LE(change(s.get(), 17, 0, 24), 1.5 * largest + 0.02);
}

INSTANTIATE_TEST_SUITE_P(Images, Loops,
                         ::testing::Values(&playerImage, &playerHitImage, &enemyImage, &enemyFrozenImage),
                         [](const auto& p) { return nameOf(p.param); });

// The fire flares white, swells, then cools and thins to almost nothing.
TEST(Explosion, FlaresGrowsAndFades) {
    Surface s = load("images/explosion.gif");
    ASSERT_TRUE(s) << IMG_GetError();
    std::vector<int> area;
    std::vector<double> light;
    for (int f = 0; f < 15; ++f) {
        area.push_back(opaqueCount(s.get(), f, 32));
        light.push_back(meanLuminance(s.get(), f, 32));
    }
    int widest = int(std::max_element(area.begin(), area.end()) - area.begin());
    EXPECT_GT(widest, 2);
    EXPECT_LT(widest, 12);
    EXPECT_GT(area[size_t(widest)], 2 * area[0]);
    EXPECT_LT(area[14], area[size_t(widest)] / 2);
    EXPECT_GT(light[0], 200);
    for (int f = 3; f < 15; ++f) EXPECT_LE(light[size_t(f)], light[size_t(f) - 1] + 5) << "frame " << f;
    EXPECT_LT(light[14], light[0] / 2);
}

// The player's two shots and the enemies' are told apart by colour at a glance.
TEST(Bullets, DifferInHue) {
    auto meanColour = [](const char* file) {
        Surface s = load(std::string("images/") + file);
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = 0; s && y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (opaqueAt(s.get(), x, y)) {
                    const SDL_Color& c = s->format->palette->colors[indexAt(s.get(), x, y)];
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
                }
        return std::vector<double>{sum[0] / std::max(n, 1), sum[1] / std::max(n, 1), sum[2] / std::max(n, 1)};
    };
    auto killer = meanColour("player_bullet_killer.gif"), freezer = meanColour("player_bullet_freezer.gif"),
         enemy = meanColour("enemy_bullet.gif");
    EXPECT_GT(killer[0], killer[2] + 80) << "Killer should be warm";
    EXPECT_GT(freezer[2], freezer[0] + 40) << "Freezer should be cold";
    EXPECT_GT(enemy[0], enemy[1] + 80) << "enemy shots should be red";
    EXPECT_GT(killer[1], enemy[1] + 40) << "Killer should be yellower than enemy shots";
}

struct Backdrop {
    const char* file;
    int width, height;
};

void PrintTo(const Backdrop& b, std::ostream* out) { *out << b.file; }

class Backdrops : public ::testing::TestWithParam<Backdrop> {};

TEST_P(Backdrops, LoadOpaqueAtTheirSize) {
    Surface s = load(std::string("images/") + GetParam().file);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, GetParam().width);
    EXPECT_EQ(s->h, GetParam().height);
    EXPECT_EQ(s->format->BitsPerPixel, 24);
    EXPECT_FALSE(s->flags & SDL_SRCCOLORKEY);
}

INSTANTIATE_TEST_SUITE_P(Images, Backdrops,
                         ::testing::Values(Backdrop{"menu_background.jpg", 320, 240},
                                           Backdrop{"ground.jpg", 640, 480}),
                         [](const auto& p) {
                             std::string name = p.param.file;
                             return name.substr(0, name.find('.'));
                         });

double luminanceAt(const SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
    Uint8 r, g, b;
    Uint32 v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

// The menu's texts, drawn where and as the game draws them, stand out from the backdrop.
TEST(MenuBackdrop, LeavesTheMenuTextsReadable) {
    Surface backdrop = load("images/menu_background.jpg");
    ASSERT_TRUE(backdrop) << IMG_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(runPath("font/font.ttf").c_str(), 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const SDL_Color textColour{220, 210, 140, 0};
    const double textLuminance = 0.299 * 220 + 0.587 * 210 + 0.114 * 140;
    struct Text {
        const char* text;
        int x, y;
    };
    // Both items, and the arrows at both ends of their swings.
    const Text texts[] = {{"Start Game", 97, 110}, {"Quit", 137, 135}, {">", 67, 108}, {">", 117, 133},
                          {"<", 229, 108},         {"<", 202, 133},    {"<", 278, 108}};
    for (const Text& t : texts) {
        Surface glyphs(TTF_RenderText_Solid(font, t.text, textColour));
        ASSERT_TRUE(glyphs);
        double sum = 0;
        int n = 0;
        for (int y = 0; y < glyphs->h; ++y)
            for (int x = 0; x < glyphs->w; ++x) {
                if (static_cast<const uint8_t*>(glyphs->pixels)[y * glyphs->pitch + x] == 0) continue;
                int bx = t.x + x, by = t.y + y;
                if (bx >= backdrop->w || by >= backdrop->h) continue;
                double l = luminanceAt(backdrop.get(), bx, by);
                sum += l;
                ++n;
            }
        ASSERT_GT(n, 0);
        // Behind the letters the backdrop is, on average, under a third as bright as they are.
        EXPECT_LT(sum / n, textLuminance / 3) << t.text << " at " << t.x << "," << t.y;
    }
    TTF_CloseFont(font);
    TTF_Font* small = TTF_OpenFont(runPath("font/font.ttf").c_str(), 14);
    EXPECT_NE(small, nullptr);
    TTF_CloseFont(small);
    TTF_Quit();
}

// The title sits above the menu: bright lettering in the top third, none in the band.
TEST(MenuBackdrop, ShowsABrightTitleAboveTheMenu) {
    Surface backdrop = load("images/menu_background.jpg");
    ASSERT_TRUE(backdrop) << IMG_GetError();
    auto brightShare = [&](int y0, int y1) {
        int bright = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 320; ++x) bright += luminanceAt(backdrop.get(), x, y) > 170;
        return double(bright) / ((y1 - y0) * 320);
    };
    EXPECT_GT(brightShare(15, 95), 0.04);
    EXPECT_LT(brightShare(104, 164), 0.01);
}

}  // namespace
