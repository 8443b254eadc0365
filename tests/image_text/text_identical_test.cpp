// The project's text layer against Debian's SDL_ttf 2.0.11, linked side by
// side: the same Solid surface, field by field and pixel by pixel, for every
// text the game can draw, at both of its sizes, on its own font and on a
// second one, opened from a file and from memory; and the same failures.
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "assets/font_check.h"
#include "image_text/surface_difference.h"
#include "image_text/text_font.h"
#include "image_text/text_render.h"

namespace {

const SDL_Color hudColour = {255, 255, 0, 0};
const SDL_Color menuColour = {220, 210, 140, 0};

struct GameText {
    std::string text;
    SDL_Color colour;
};

// The score grows by 10 a kill and 5 a freeze, so it is a multiple of 5.
// Two enemies come a second and each gives at most 15 points, so 99995 is
// at least 55 minutes of flawless play, and every length of number and
// every pair of neighbouring digits is drawn. The shield starts at 20 and
// only falls, to 0.
std::vector<GameText> everyGameText() {
    std::vector<GameText> texts;
    for (int score = 0; score <= 99995; score += 5)
        texts.push_back({"Score: " + std::to_string(score), hudColour});
    for (int shield = 0; shield <= 20; ++shield) {
        texts.push_back({"Player Shield: " + std::to_string(shield), hudColour});
    }
    texts.push_back({"GAME OVER", hudColour});
    for (const char* item : {"Start Game", "Quit", ">", "<"}) texts.push_back({item, menuColour});
    return texts;
}

std::vector<unsigned char> readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TextIdentical : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_EQ(startFonts(), 0);
    }
    void TearDown() override {
        stopFonts();
        TTF_Quit();
    }

    // The texts that differ, with how, from the first surface field on.
    static std::vector<std::string> differing(TextFont* ours, TTF_Font* real,
                                              const std::vector<GameText>& texts) {
        std::vector<std::string> out;
        for (const GameText& t : texts) {
            SDL_Surface* a = renderTextSolid(ours, t.text.c_str(), t.colour);
            SDL_Surface* b = TTF_RenderText_Solid(real, t.text.c_str(), t.colour);
            const std::string difference = b ? surfaceDifference(a, b) : "the real library drew nothing";
            if (!difference.empty()) out.push_back("\"" + t.text + "\": " + difference);
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        }
        return out;
    }
};

const char* const fonts[] = {"font/font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

TEST_F(TextIdentical, EveryGameTextAtBothSizesOnTwoFonts) {
    const std::vector<GameText> texts = everyGameText();
    for (const char* path : fonts) {
        for (int points : {14, 24}) {
            TextFont* ours = openFontFile(path, points);
            TTF_Font* real = TTF_OpenFont(path, points);
            ASSERT_NE(ours, nullptr) << path;
            ASSERT_NE(real, nullptr) << path;
            const std::vector<std::string> wrong = differing(ours, real, texts);
            EXPECT_EQ(wrong.size(), 0u) << path << " at " << points << " points";
            for (size_t i = 0; i < wrong.size() && i < 5; ++i) ADD_FAILURE() << wrong[i];
            closeFont(ours);
            TTF_CloseFont(real);
        }
    }
}

TEST_F(TextIdentical, FontsOpenedFromMemoryDrawTheSame) {
    std::vector<GameText> texts = {{"GAME OVER", hudColour}, {"Start Game", menuColour}, {"<", menuColour}};
    for (int score : {0, 5, 1230, 98765}) texts.push_back({"Score: " + std::to_string(score), hudColour});
    for (const char* path : fonts) {
        const std::vector<unsigned char> bytes = readBytes(path);
        for (int points : {14, 24}) {
            TextFont* ours =
                openFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), true, points);
            TTF_Font* real =
                TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, points);
            ASSERT_NE(ours, nullptr) << path;
            ASSERT_NE(real, nullptr) << path;
            EXPECT_EQ(differing(ours, real, texts).size(), 0u) << path << " at " << points << " points";
            closeFont(ours);
            TTF_CloseFont(real);
        }
    }
}

std::vector<unsigned char> withBigEndian(std::vector<unsigned char> d, size_t at, unsigned value) {
    d[at] = static_cast<unsigned char>(value >> 8);
    d[at + 1] = static_cast<unsigned char>(value);
    return d;
}

// The campaign's broken metrics (scripts/fuzz_assets.py) and flipped bits;
// those the game's check lets through must draw the same.
std::vector<std::vector<unsigned char>> damagedFonts(const std::vector<unsigned char>& d) {
    std::map<std::string, size_t> tables;
    const unsigned count = (d[4] << 8) | d[5];
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* entry = d.data() + 12 + 16 * i;
        tables[std::string(entry, entry + 4)] =
            (static_cast<size_t>(entry[8]) << 24) | (entry[9] << 16) | (entry[10] << 8) | entry[11];
    }
    const size_t hhea = tables["hhea"], head = tables["head"], maxp = tables["maxp"];
    std::vector<std::vector<unsigned char>> out = {
        withBigEndian(d, hhea + 4, 0x8000), withBigEndian(d, hhea + 6, 32767),
        withBigEndian(d, hhea + 8, 32767),  withBigEndian(d, hhea + 4, 1000),
        withBigEndian(d, hhea + 6, 0),      withBigEndian(d, hhea + 34, 0),
        withBigEndian(d, head + 18, 0),     withBigEndian(d, head + 18, 1),
        withBigEndian(d, head + 18, 1024),  withBigEndian(d, maxp + 4, 0),
        withBigEndian(d, 4, 65535),
    };
    std::mt19937 random(19);
    for (int i = 0; i < 40; ++i) {
        std::vector<unsigned char> b = d;
        const size_t spot = random() % (b.size() * 8);
        b[spot / 8] ^= static_cast<unsigned char>(1u << (spot % 8));
        out.push_back(b);
    }
    return out;
}

TEST_F(TextIdentical, DamagedFontsTheCheckAccepts) {
    const std::vector<GameText> texts = {
        {"GAME OVER", hudColour}, {"Start Game", menuColour},       {"Quit", menuColour},
        {">", menuColour},        {"Score: 1234567890", hudColour}, {"Player Shield: 20", hudColour}};
    int accepted = 0;
    for (const std::vector<unsigned char>& bytes : damagedFonts(readBytes(fonts[0]))) {
        for (int points : {14, 24}) {
            if (!fontPasses(bytes.data(), bytes.size(), points)) continue;
            ++accepted;
            TextFont* ours =
                openFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), true, points);
            TTF_Font* real =
                TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, points);
            ASSERT_NE(ours, nullptr);
            ASSERT_NE(real, nullptr);
            const std::vector<std::string> wrong = differing(ours, real, texts);
            EXPECT_EQ(wrong.size(), 0u) << accepted << (wrong.empty() ? "" : wrong[0]);
            closeFont(ours);
            TTF_CloseFont(real);
        }
    }
    std::printf("%d damaged fonts and sizes accepted by the check\n", accepted);
    EXPECT_GT(accepted, 40);
}

// Glyphs are loaded to size a text before its surface is capped; a glyph
// larger than any surface (a face of 16 units to the em at 96 points: its W
// 12,000 pixels wide, over 64 MiB as the layer keeps it) is refused before
// its copy.
TEST_F(TextIdentical, AGlyphLargerThanAnySurfaceIsNeverCopied) {
    std::vector<unsigned char> bytes = readBytes(fonts[0]);
    std::map<std::string, size_t> tables;
    const unsigned count = (bytes[4] << 8) | bytes[5];
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* entry = bytes.data() + 12 + 16 * i;
        tables[std::string(entry, entry + 4)] =
            (static_cast<size_t>(entry[8]) << 24) | (entry[9] << 16) | (entry[10] << 8) | entry[11];
    }
    bytes = withBigEndian(bytes, tables["head"] + 18, 16);
    TextFont* ours = openFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), true, 96);
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(fontGlyph(ours, 'W'), nullptr);
    EXPECT_TRUE(ours->glyphs['W'].bits.empty());
    EXPECT_EQ(renderTextSolid(ours, "GAME OVER", hudColour), nullptr);
    closeFont(ours);
}

// The game draws and frees the same texts every pass: a repeat comes back
// as the kept surface, still identical, and never one a caller still holds
// or changed, nor one of a font closed since.
TEST_F(TextIdentical, RepeatedTextsDrawTheSame) {
    TextFont* ours = openFontFile(fonts[0], 14);
    TTF_Font* real = TTF_OpenFont(fonts[0], 14);
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(real, nullptr);
    std::vector<GameText> texts;
    for (int score = 0; score < 100; score += 5)
        texts.push_back({"Score: " + std::to_string(score), hudColour});
    texts.push_back({"Quit", menuColour});
    texts.push_back({"Quit", hudColour});
    // More texts than are kept, three times over, in turn and each twice.
    for (int round = 0; round < 3; ++round) EXPECT_EQ(differing(ours, real, texts).size(), 0u) << round;
    for (const GameText& t : texts) EXPECT_EQ(differing(ours, real, {t, t}).size(), 0u) << t.text;

    SDL_Surface* first = renderTextSolid(ours, "Start Game", menuColour);
    SDL_FreeSurface(first);
    SDL_Surface* again = renderTextSolid(ours, "Start Game", menuColour);
    EXPECT_EQ(again, first) << "a repeat is drawn again";
    SDL_Surface* held = renderTextSolid(ours, "Start Game", menuColour);
    EXPECT_NE(held, again) << "two holders share one surface";
    SDL_FreeSurface(again);
    SDL_FreeSurface(held);
    // A holder's changes stay with it.
    SDL_Surface* changed = renderTextSolid(ours, "Start Game", menuColour);
    SDL_SetColorKey(changed, 0, 0);
    SDL_SetAlpha(changed, SDL_SRCALPHA, 128);
    SDL_FreeSurface(changed);
    EXPECT_EQ(differing(ours, real, {{"Start Game", menuColour}}).size(), 0u);
    SDL_Surface* recoloured = renderTextSolid(ours, "Start Game", menuColour);
    recoloured->format->palette->colors[1].r = 0;
    SDL_FreeSurface(recoloured);
    EXPECT_EQ(differing(ours, real, {{"Start Game", menuColour}}).size(), 0u);

    // A font opened after another closed may take its memory: closing lets
    // go of its texts.
    SDL_Surface* stillHeld = renderTextSolid(ours, "Quit", menuColour);
    closeFont(ours);
    EXPECT_EQ(stillHeld->refcount, 1);
    SDL_FreeSurface(stillHeld);
    TTF_CloseFont(real);
    ours = openFontFile(fonts[0], 24);
    real = TTF_OpenFont(fonts[0], 24);
    EXPECT_EQ(differing(ours, real, {{"Start Game", menuColour}, {"Quit", menuColour}}).size(), 0u);
    closeFont(ours);
    TTF_CloseFont(real);
}

TEST_F(TextIdentical, FailuresForEmptyTextANullFontAndNonFontBytes) {
    TextFont* ours = openFontFile(fonts[0], 14);
    TTF_Font* real = TTF_OpenFont(fonts[0], 14);
    EXPECT_EQ(TTF_RenderText_Solid(real, "", hudColour), nullptr);
    const std::string realError = TTF_GetError();
    EXPECT_EQ(renderTextSolid(ours, "", hudColour), nullptr);
    EXPECT_EQ(SDL_GetError(), realError);
    closeFont(ours);
    TTF_CloseFont(real);

    // SDL_ttf follows a null font and dies; the layer refuses it.
    EXPECT_DEATH(TTF_RenderText_Solid(nullptr, "Quit", hudColour), "");
    EXPECT_EQ(renderTextSolid(nullptr, "Quit", hudColour), nullptr);

    const unsigned char junk[] = "not a font at all, not even close";
    EXPECT_EQ(TTF_OpenFontRW(SDL_RWFromConstMem(junk, sizeof junk), 1, 14), nullptr);
    EXPECT_EQ(openFontRW(SDL_RWFromConstMem(junk, sizeof junk), true, 14), nullptr);
    EXPECT_EQ(openFontFile("font/no such font.ttf", 14), nullptr);
}

}  // namespace
