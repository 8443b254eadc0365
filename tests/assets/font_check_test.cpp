// The font check against the game's own font (the tests run in the run
// directory), broken one field at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/font_check.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes gameFont() {
    std::ifstream in("font/font.ttf", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned be16(const Bytes& b, size_t at) { return b[at] << 8 | b[at + 1]; }

void putBe16(Bytes& b, size_t at, unsigned v) {
    b[at] = (v >> 8) & 0xff;
    b[at + 1] = v & 0xff;
}

// Where each table starts, from the table directory.
std::map<std::string, size_t> tables(const Bytes& b) {
    std::map<std::string, size_t> at;
    for (unsigned i = 0; i < be16(b, 4); ++i) {
        const size_t entry = 12 + 16 * i;
        at[std::string(b.begin() + static_cast<long>(entry), b.begin() + static_cast<long>(entry) + 4)] =
            be16(b, entry + 8) << 16 | be16(b, entry + 10);
    }
    return at;
}

bool passes(const Bytes& b, int points) { return fontPasses(b.data(), b.size(), points); }

unsigned be32(const Bytes& b, size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }

// Every pair of the first kerning subtable (format 0: six-byte pairs after
// its 14-byte header) set to value.
void setKerning(Bytes& b, size_t kern, unsigned value) {
    const size_t table = kern + 4;
    const unsigned pairs = be16(b, table + 6);
    for (unsigned i = 0; i < pairs; ++i) putBe16(b, table + 14 + 6 * i + 4, value);
}

// The encoding record of platform and encoding, or 0.
size_t cmapSubtable(const Bytes& b, size_t cmap, unsigned platform, unsigned encoding) {
    for (unsigned i = 0; i < be16(b, cmap + 2); ++i) {
        const size_t record = cmap + 4 + 8 * i;
        if (be16(b, record) == platform && be16(b, record + 2) == encoding) return cmap + be32(b, record + 4);
    }
    return 0;
}

// The format 4 table's glyphs moved by one: each character maps to the
// glyph after its own, where the format 12 table still maps it to its own.
void shiftFormat4(Bytes& b, size_t table) {
    const unsigned segments = be16(b, table + 6) / 2;
    const size_t deltas = table + 14 + 2 * segments + 2 + 2 * segments;
    for (unsigned i = 0; i < segments; ++i)
        putBe16(b, deltas + 2 * i, (be16(b, deltas + 2 * i) + 1) & 0xffff);
}

TEST(FontCheckTest, TheGameFontPassesAtBothSizes) {
    const Bytes font = gameFont();
    ASSERT_GT(font.size(), 1000u);
    EXPECT_TRUE(passes(font, 14));
    EXPECT_TRUE(passes(font, 24));
}

TEST(FontCheckTest, TheGameFontsTablesAgreeAndItsKerningIsRead) {
    const Bytes font = gameFont();
    auto t = tables(font);
    // The game's own font has both tables, its first one what SDL_ttf takes.
    EXPECT_NE(cmapSubtable(font, t["cmap"], 0, 3), 0u);
    EXPECT_NE(cmapSubtable(font, t["cmap"], 3, 10), 0u);
    // Small kerning either way still lays every text out inside its surface.
    for (unsigned value : {0x10000u - 64, 64u}) {
        Bytes b = font;
        setKerning(b, t["kern"], value);
        EXPECT_TRUE(passes(b, 14)) << value;
        EXPECT_TRUE(passes(b, 24)) << value;
    }
}

TEST(FontCheckTest, AFontWhoseMetricsSdlTtfTakesOnTrustFails) {
    const struct {
        const char* name;
        std::function<void(Bytes&, std::map<std::string, size_t>&)> change;
    } cases[] = {
        {"ascender -32768", [](Bytes& b, auto& t) { putBe16(b, t["hhea"] + 4, 0x8000); }},
        {"descender 32767", [](Bytes& b, auto& t) { putBe16(b, t["hhea"] + 6, 0x7fff); }},
        {"line gap 32767", [](Bytes& b, auto& t) { putBe16(b, t["hhea"] + 8, 0x7fff); }},
        {"units per em 0", [](Bytes& b, auto& t) { putBe16(b, t["head"] + 18, 0); }},
        {"units per em 1", [](Bytes& b, auto& t) { putBe16(b, t["head"] + 18, 1); }},
        {"no glyphs", [](Bytes& b, auto& t) { putBe16(b, t["maxp"] + 4, 0); }},
        {"cut at half", [](Bytes& b, auto&) { b.resize(b.size() / 2); }},
        {"not a font", [](Bytes& b, auto&) { std::memcpy(b.data(), "GIF89a", 6); }},
        {"empty", [](Bytes& b, auto&) { b.clear(); }},
        // The font that made SDL_ttf 2.0.11 write before its text surface:
        // its rows and its pens far left of the surface.
        {"ascender 1 and kerning pairs -32768",
         [](Bytes& b, auto& t) {
             putBe16(b, t["hhea"] + 4, 1);
             setKerning(b, t["kern"], 0x8000);
         }},
        {"ascender 1", [](Bytes& b, auto& t) { putBe16(b, t["hhea"] + 4, 1); }},
        {"kerning pairs -32768", [](Bytes& b, auto& t) { setKerning(b, t["kern"], 0x8000); }},
        {"kerning pairs 32767", [](Bytes& b, auto& t) { setKerning(b, t["kern"], 0x7fff); }},
        // SDL_ttf draws from the first Unicode table (0,3), FreeType's default
        // is the last (3,10): a font that maps them apart is refused.
        {"first and last Unicode tables differ",
         [](Bytes& b, auto& t) { shiftFormat4(b, cmapSubtable(b, t["cmap"], 0, 3)); }},
        // Glyphs 128 times their size: wider than a text may be.
        {"units per em 16", [](Bytes& b, auto& t) { putBe16(b, t["head"] + 18, 16); }},
    };
    const Bytes font = gameFont();
    for (const auto& c : cases) {
        Bytes b = font;
        auto at = tables(b);
        c.change(b, at);
        EXPECT_FALSE(passes(b, 14)) << c.name;
        EXPECT_FALSE(passes(b, 24)) << c.name;
    }
    EXPECT_FALSE(passes(font, 0)) << "no size";
}

}  // namespace
