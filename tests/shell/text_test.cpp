// drawText read back from the screen, against the same text rendered
// directly with SDL_ttf.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/real_fonts.h"
#include "shell/text.h"
#include "support/world_fixture.h"
#include "world/camera.h"

namespace {

class TextTest : public WorldFixture {
protected:
    // The screen as it looks with text blitted whole at (x, y).
    SDL_Surface* expectedScreen(const std::string& text, TTF_Font* font, int x, int y, SDL_Color colour) {
        SDL_Surface* expected = solidSurface(320, 240, 0x000000);
        SDL_Surface* rendered = TTF_RenderText_Solid(font, text.c_str(), colour);
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(rendered, nullptr, expected, &at);
        SDL_FreeSurface(rendered);
        return expected;
    }

    static bool samePixels(SDL_Surface* a, SDL_Surface* b) {
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                if (pixelAt(a, x, y) != pixelAt(b, x, y)) return false;
            }
        }
        return true;
    }

    RealFonts fonts;
};

TEST_F(TextTest, DrawsTheLabelAndTheNumberUnlessItIsNegative) {
    const std::string longLabel(150, 'W');
    const struct {
        std::string label;
        int32_t number;
        std::string drawn;
        bool large;
    } cases[] = {
        {"Score: ", 0, "Score: 0", false},
        {"Player Shield: ", 20, "Player Shield: 20", false},
        {"Score: ", 123456789, "Score: 123456789", false},
        {">", -1, ">", true},
        {"GAME OVER", -1, "GAME OVER", true},
        {"Score: ", -7, "Score: ", false},
        // Bounded: at most 99 characters reach the screen.
        {longLabel, 42, longLabel.substr(0, 99), false},
    };
    for (const auto& c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        TTF_Font* font = c.large ? largeFont : smallFont;
        SDL_Rect rect = {5, 18, 100, 14};
        drawText(c.label.c_str(), c.number, font, &rect, hudTextColour);
        SDL_Surface* expected = expectedScreen(c.drawn, font, 5, 18, hudTextColour);
        EXPECT_GT(pixelsOfColour(screen, hudTextColour), 0) << c.drawn;
        EXPECT_TRUE(samePixels(screen, expected)) << c.drawn;
        SDL_FreeSurface(expected);
    }
}

TEST_F(TextTest, DrawsInTheGivenFontColourAndPlace) {
    SDL_Rect rect = {137, 135, 100, 24};
    drawText("Quit", -1, largeFont, &rect, menuTextColour);
    SDL_Surface* expected = expectedScreen("Quit", largeFont, 137, 135, menuTextColour);
    EXPECT_TRUE(samePixels(screen, expected));
    EXPECT_EQ(pixelsOfColour(screen, hudTextColour), 0);
    SDL_FreeSurface(expected);
    // Only x and y of the rectangle count.
    EXPECT_EQ(rect.x, 137);
    EXPECT_EQ(rect.y, 135);
}

TEST_F(TextTest, AFontThatFailedToOpenDrawsNothing) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 10, 20, 30));
    SDL_Surface* before = solidSurface(320, 240, 0x000000);
    SDL_BlitSurface(screen, nullptr, before, nullptr);
    SDL_Rect rect = {5, 5, 100, 14};
    drawText("Score: ", 12, nullptr, &rect, hudTextColour);
    drawText(">", -1, nullptr, &rect, menuTextColour);
    EXPECT_TRUE(samePixels(screen, before));
    SDL_FreeSurface(before);
}

TEST_F(TextTest, AnEmptyTextDrawsNothing) {
    SDL_Rect rect = {5, 5, 100, 14};
    drawText("", -1, smallFont, &rect, hudTextColour);
    EXPECT_EQ(pixelsOfColour(screen, hudTextColour), 0);
}

}  // namespace
