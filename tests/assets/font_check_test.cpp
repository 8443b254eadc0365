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

TEST(FontCheckTest, TheGameFontPassesAtBothSizes) {
    const Bytes font = gameFont();
    ASSERT_GT(font.size(), 1000u);
    EXPECT_TRUE(passes(font, 14));
    EXPECT_TRUE(passes(font, 24));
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
    };
    const Bytes font = gameFont();
    for (const auto& c : cases) {
        Bytes b = font;
        auto at = tables(b);
        c.change(b, at);
        EXPECT_FALSE(passes(b, 14)) << c.name;
    }
    EXPECT_FALSE(passes(font, 0)) << "no size";
}

}  // namespace
