// The game's own assets (the tests run in the run directory) against every
// check and read limit, and the module's reproducers made from the game's
// own module: each a file libmikmod 3.3.11.1 reads otherwise than a plain
// walk of its structure would, refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "assets/font_check.h"
#include "assets/image_checks.h"
#include "assets/sound_checks.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t u16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t u32(const Bytes& b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}

void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

TEST(GameAssetsTest, EveryShippedAssetPassesItsCheckWithinItsReadLimit) {
    for (size_t i = 0; i < assetCount; ++i) {
        const Asset& row = assetTable[i];
        const Bytes b = readFile(row.path);
        EXPECT_TRUE(!b.empty() && b.size() <= row.maxBytes) << row.path;
        if (row.passes) {
            EXPECT_TRUE(row.passes(b)) << row.path;
        } else {
            // The font, checked at each size the game opens it at.
            EXPECT_TRUE(fontPasses(b.data(), b.size(), 14));
            EXPECT_TRUE(fontPasses(b.data(), b.size(), 24));
        }
    }
}

// Where the game's module keeps its parts: the first pattern's packed size
// and data, the first instrument and its first sample header, the end.
struct Module {
    Bytes b;
    size_t pattern, instrument;
};

Module gameModule() {
    Module m{readFile("music/music.xm"), 0, 0};
    m.pattern = 60 + u32(m.b, 60);
    size_t at = m.pattern;
    for (uint32_t p = 0; p < u16(m.b, 70); ++p) at += u32(m.b, at) + u16(m.b, at + 7);
    m.instrument = at;
    return m;
}

// Notes put before the first pattern's own, its packed size grown to hold
// them (the last of its notes is then left unread, as libmikmod leaves it).
void prependNotes(Module& m, const Bytes& notes) {
    const size_t data = m.pattern + u32(m.b, m.pattern);
    put16(m.b, m.pattern + 7, u16(m.b, m.pattern + 7) + static_cast<uint32_t>(notes.size()));
    m.b.insert(m.b.begin() + static_cast<long>(data), notes.begin(), notes.end());
    m.instrument += notes.size();
}

// One more instrument after the module's last, of size bytes, empty.
size_t appendEmptyInstrument(Module& m, uint32_t size) {
    put16(m.b, 72, u16(m.b, 72) + 1);
    const size_t at = m.b.size();
    m.b.resize(at + size);
    put32(m.b, at, size);
    return at;
}

TEST(GameAssetsTest, TheModulesReproducersFail) {
    ASSERT_TRUE(xmPasses(gameModule().b));
    const struct {
        const char* name;
        std::function<void(Module&)> change;
    } cases[] = {
        // Loaders libmikmod tries before its XM one.
        {"MOD's tag M.K. at 1080", [](Module& m) { std::memcpy(&m.b[1080], "M.K.", 4); }},
        {"MOD's tag 8CHN at 1080", [](Module& m) { std::memcpy(&m.b[1080], "8CHN", 4); }},
        {"STM's signature at 20", [](Module& m) { std::memcpy(&m.b[20], "!Scream!", 8); }},
        // The campaign's shape: the check then read only bytes 0 to 79.
        {"MOD's tag, no patterns, no instruments",
         [](Module& m) {
             put16(m.b, 70, 0);
             put16(m.b, 72, 0);
             std::memcpy(&m.b[1080], "M.K.", 4);
         }},
        {"STM's signature, no patterns, no instruments",
         [](Module& m) {
             put16(m.b, 70, 0);
             put16(m.b, 72, 0);
             std::memcpy(&m.b[20], "BMOD2STM", 8);
         }},
        {"S3M's SCRM at 44", [](Module& m) { std::memcpy(&m.b[44], "SCRM", 4); }},
        // libmikmod reads 40 bytes a sample header, whatever the size says.
        {"sample header of 41 bytes", [](Module& m) { put32(m.b, m.instrument + 29, 41); }},
        {"sample header of 39 bytes", [](Module& m) { put32(m.b, m.instrument + 29, 39); }},
        // An empty instrument of 65,565 bytes, 29 to libmikmod, hiding a
        // copy of the first with its volume envelope's sustain at 255.
        {"empty instrument of 65,565 bytes hiding a broken one",
         [](Module& m) {
             const Bytes first(m.b.begin() + static_cast<long>(m.instrument),
                               m.b.begin() + static_cast<long>(m.instrument + u32(m.b, m.instrument)));
             const size_t at = appendEmptyInstrument(m, 65565);
             std::copy(first.begin(), first.end(), m.b.begin() + static_cast<long>(at + 29));
             m.b[at + 29 + 227] = 255;
             m.b[at + 29 + 233] = 3;
         }},
        {"pattern packed size of 32,768", [](Module& m) { put16(m.b, m.pattern + 7, 0x8000); }},
        // Finding 5: a note with no sample in its instrument, played after
        // the enveloped ones; Bxx past the song's end with Dxx on its row.
        {"instrument's map naming a sample it lacks", [](Module& m) { m.b[m.instrument + 33 + 48] = 1; }},
        {"an empty instrument played",
         [](Module& m) {
             appendEmptyInstrument(m, 29);
             prependNotes(m, {0x83, 49, static_cast<unsigned char>(u16(m.b, 72))});
         }},
        {"B past the song's end, D beside it",
         [](Module& m) {
             prependNotes(m, {0x98, 11, 200, 0x98, 13, 0});
         }},
        {"L32",
         [](Module& m) {
             prependNotes(m, {0x98, 21, 32});
         }},
    };
    for (const auto& c : cases) {
        Module m = gameModule();
        c.change(m);
        EXPECT_FALSE(xmPasses(m.b)) << c.name;
    }
    // The same shapes within what libmikmod reads alike still pass.
    Module fine = gameModule();
    appendEmptyInstrument(fine, 29);
    prependNotes(fine, {0x98, 11, 0, 0x98, 21, 31});
    EXPECT_TRUE(xmPasses(fine.b));
}

}  // namespace
