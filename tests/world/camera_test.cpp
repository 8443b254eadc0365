// The Camera's follow rule at the margins and the world's edges, its
// truncating screen conversion and its two fixed views.
#include <gtest/gtest.h>

#include <limits>

#include "world/camera.h"

namespace {

// Inputs are the view's corner and the player's proposed top-left corner with the sprite's size;
// kept is the position that follow returns and newView the view it leaves behind. The two can
// change independently: a player may be clamped while the view stands still.
struct FollowCase {
    const char* name;
    float viewX, viewY, x, y;
    int32_t width, height;
    float keptX, keptY, newViewX, newViewY;
};

// The rows fit a 320 by 240 view in a 640 by 480 world, with margins of 80 pixels at the sides and
// 60 at top and bottom. On the right the sprite's far edge counts: 378 + 24 - 240 gives view 162,
// while width 16 at 385 gives 161. A scroll is not clamped in the call that makes it: from view 1,
// x 79 gives 79 - 80 = -1, and the next call sets the view back to 0. The player's own position is
// clamped at once, at most to 640 - 24 = 616 and 480 - 24 = 456.
const FollowCase followCases[] = {
    {"inside all margins", 160, 120, 308, 228, 24, 24, 308, 228, 160, 120},
    {"on the right margin line", 160, 120, 376, 228, 24, 24, 376, 228, 160, 120},
    {"past the right margin", 160, 120, 378, 228, 24, 24, 378, 228, 162, 120},
    {"past the right margin, fractional", 160, 120, 378.5f, 228, 24, 24, 378.5f, 228, 162.5f, 120},
    {"right margin of a narrower sprite", 160, 120, 385, 228, 16, 24, 385, 228, 161, 120},
    {"past the left margin", 160, 120, 239, 228, 24, 24, 239, 228, 159, 120},
    {"left scroll onto the edge", 2, 120, 80, 228, 24, 24, 80, 228, 0, 120},
    {"into the left margin at the edge", 0, 120, 78, 228, 24, 24, 78, 228, 0, 120},
    {"held at the left edge", 0, 120, -1.5f, 228, 24, 24, 0, 228, 0, 120},
    {"left scroll past the edge", 1, 120, 79, 228, 24, 24, 79, 228, -1, 120},
    {"set back onto the left edge", -1, 120, 79, 228, 24, 24, 79, 228, 0, 120},
    {"set back and held", -1, 120, -3, 228, 24, 24, 0, 228, 0, 120},
    {"into the right margin at the edge", 320, 120, 600, 228, 24, 24, 600, 228, 320, 120},
    {"held at the right edge", 320, 120, 618, 228, 24, 24, 616, 228, 320, 120},
    {"right scroll past the edge", 319, 120, 537, 228, 24, 24, 537, 228, 321, 120},
    {"set back onto the right edge", 321, 120, 537, 228, 24, 24, 537, 228, 320, 120},
    {"far beyond the right edge", 325.5f, 120, 500, 228, 24, 24, 500, 228, 320, 120},
    {"a jump scrolls in one call", 0, 120, 300, 228, 24, 24, 300, 228, 84, 120},
    {"past the bottom margin", 160, 120, 308, 277, 24, 24, 308, 277, 160, 121},
    {"past the top margin", 160, 120, 308, 179, 24, 24, 308, 179, 160, 119},
    {"top scroll past the edge", 160, 1, 308, 59, 24, 24, 308, 59, 160, -1},
    {"held at the top edge", 160, 0, 308, -2, 24, 24, 308, 0, 160, 0},
    {"held at the bottom edge", 160, 240, 308, 460, 24, 24, 308, 456, 160, 240},
    {"bottom scroll past the edge", 160, 239, 308, 397, 24, 24, 308, 397, 160, 241},
    {"held in the bottom-right corner", 320, 240, 630, 470, 24, 24, 616, 456, 320, 240},
};

TEST(CameraTest, FollowKeepsThePlayerInsideTheMarginsAndTheWorld) {
    for (const FollowCase& c : followCases) {
        // A new camera for each row keeps one row's scroll out of the next and leaves the world at
        // its default size.
        Camera camera;
        camera.viewX = c.viewX;
        camera.viewY = c.viewY;
        const WorldPoint kept = camera.follow(c.x, c.y, c.width, c.height);
        EXPECT_EQ(kept.x, c.keptX) << c.name;
        EXPECT_EQ(kept.y, c.keptY) << c.name;
        EXPECT_EQ(camera.viewX, c.newViewX) << c.name;
        EXPECT_EQ(camera.viewY, c.newViewY) << c.name;
    }
}

// Each returned x feeds the next call, as successive steps would. The first step lands on 80 and
// scrolls the view from 2 to 0; after that the view stays put and only the player moves.
TEST(CameraTest, PlayerWalksLeftOntoTheEdgeAndNoFurther) {
    Camera camera;
    camera.viewX = 2;
    camera.viewY = 120;
    float x = 82;
    x = camera.follow(x - 2, 228, 24, 24).x;
    EXPECT_EQ(x, 80.0f);
    EXPECT_EQ(camera.viewX, 0.0f);
    x = camera.follow(x - 2, 228, 24, 24).x;
    EXPECT_EQ(x, 78.0f);
    // From 78, 39 steps of 2 reach 0; the remaining 6 push against the edge and must be held
    // there.
    for (int step = 0; step < 45; ++step) x = camera.follow(x - 2, 228, 24, 24).x;
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(camera.viewX, 0.0f);
}

TEST(CameraTest, ToScreenTruncatesTowardZero) {
    const struct {
        float viewX, viewY, x, y;
        int16_t screenX, screenY;
    } cases[] = {
        {160, 120, 160, 120, 0, 0},
        {160, 120, 159.3f, 119.3f, 0, 0},  // 0.7 left of the view: still column 0
        {160, 120, 158.5f, 118.5f, -1, -1},
        {160, 120, 170.9f, 130.2f, 10, 10},
        {160.5f, 120.25f, 170.2f, 130, 9, 9},
        {0, 0, -40, -30, -40, -30},
        {320, 240, 639, 479, 319, 239},
    };
    // The view is subtracted first and the difference then truncated: 170.2 - 160.5 = 9.7 gives 9.
    // Rounding down instead would turn the -0.7 row into -1.
    for (const auto& c : cases) {
        Camera camera;
        camera.viewX = c.viewX;
        camera.viewY = c.viewY;
        const ScreenPoint p = camera.toScreen(c.x, c.y);
        EXPECT_EQ(p.x, c.screenX) << c.x << " from " << c.viewX;
        EXPECT_EQ(p.y, c.screenY) << c.y << " from " << c.viewY;
        ScreenPoint placed = {};
        // placeOnScreen must agree with toScreen wherever the position fits.
        EXPECT_TRUE(camera.placeOnScreen(c.x, c.y, placed));
        EXPECT_EQ(placed.x, c.screenX);
        EXPECT_EQ(placed.y, c.screenY);
    }
}

TEST(CameraTest, ScreenPositionsFitSixteenBitsUpToTheTruncation) {
    const struct {
        float viewX, viewY, x, y;
        bool fits;
    } cases[] = {
        {0, 0, 32767.9f, 50, true},
        {0, 0, 32768, 50, false},
        {0, 0, -32768.9f, 50, true},
        {0, 0, -32769, 50, false},
        {0, 0, 100, 32767.5f, true},
        {0, 0, 100, 32768, false},
        {0, 0, 100, -32768.5f, true},
        {0, 0, 100, -32769, false},
        {320, 240, 65636, 50, false},
        {320, 240, 33087, 240, true},  // x 32767
        {0, 0, 65636, 50, false},
        {0, 0, -65436, 50, false},
        {0, 0, -0.0f, -0.0f, true},
        {0, 0, 50, std::numeric_limits<float>::quiet_NaN(), false},
        {0, 0, std::numeric_limits<float>::infinity(), 50, false},
        {0, 0, 50, -std::numeric_limits<float>::infinity(), false},
    };
    // The range is judged after truncation, so offsets strictly between -32769 and 32768 fit. The
    // 65636 and -65436 rows would both wrap to 100 in sixteen bits and appear on screen if the
    // range were not checked. NaN and the infinities must be refused too.
    for (const auto& c : cases) {
        Camera camera;
        camera.viewX = c.viewX;
        camera.viewY = c.viewY;
        EXPECT_EQ(camera.fitsScreen(c.x, c.y), c.fits) << c.x << ", " << c.y << " from " << c.viewX;
        ScreenPoint placed = {};
        EXPECT_EQ(camera.placeOnScreen(c.x, c.y, placed), c.fits)
            << c.x << ", " << c.y << " from " << c.viewX;
        // toScreen is called only for positions that fit, since C++ does not define converting a
        // float to an integer type that cannot hold its truncated value.
        if (c.fits) {
            const ScreenPoint p = camera.toScreen(c.x, c.y);
            EXPECT_TRUE(placed.x == p.x && placed.y == p.y);
        }
    }
}

TEST(CameraTest, StartsAtTheOriginAndHasFixedViewsForStartAndNewGame) {
    Camera camera;
    EXPECT_EQ(camera.screen, nullptr);
    EXPECT_EQ(camera.ground, nullptr);
    EXPECT_EQ(camera.viewX, 0.0f);
    EXPECT_EQ(camera.viewY, 0.0f);
    EXPECT_EQ(camera.worldWidth, 640.0f);
    EXPECT_EQ(camera.worldHeight, 480.0f);
    // START in play, then a new game.
    camera.viewX = 250.5f;
    camera.viewY = 17;
    // Both coordinates are nonzero beforehand, so a reset that missed one would show.
    camera.resetView();
    EXPECT_EQ(camera.viewX, 0.0f);
    EXPECT_EQ(camera.viewY, 0.0f);
    camera.centreView();
    EXPECT_EQ(camera.viewX, 160.0f);
    EXPECT_EQ(camera.viewY, 120.0f);
    // The centred view is a constant, not half the world.
    camera.worldWidth = 1000;
    // Derived from the world's width, the view would be 500 - 160 = 340 here.
    camera.centreView();
    EXPECT_EQ(camera.viewX, 160.0f);
    // Centred on the player's start, the first follow changes nothing.
    const WorldPoint kept = camera.follow(308, 228, 24, 24);
    // At view 160 the sprite spans 148 to 172 across the screen, well between the margin lines at
    // 80 and 240.
    EXPECT_EQ(kept.x, 308.0f);
    EXPECT_EQ(camera.viewX, 160.0f);
}

}  // namespace
