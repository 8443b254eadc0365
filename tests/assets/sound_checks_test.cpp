// The hand-written checks of a sound's and the module's structure, against
// small files built here and broken one field at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "assets/sound_checks.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}

void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

void append(Bytes& b, const char* tag, uint32_t length) {
    b.insert(b.end(), tag, tag + 4);
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, length);
}

// 16-bit mono at 11,025 Hz, 100 samples: fmt at 12, data at 36.
Bytes wav() {
    Bytes b;
    append(b, "RIFF", 36 + 200);
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    append(b, "fmt ", 16);
    b.resize(b.size() + 16);
    put16(b, 20, 1);
    put16(b, 22, 1);
    put32(b, 24, 11025);
    put32(b, 28, 22050);
    put16(b, 32, 2);
    put16(b, 34, 16);
    append(b, "data", 200);
    b.resize(b.size() + 200);
    return b;
}

struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
};

TEST(SoundChecksTest, AnIntactWavPassesAtEitherEndOfTheRatesAndSizes) {
    EXPECT_TRUE(wavPasses(wav()));
    for (uint32_t rate : {8000u, 48000u}) {
        Bytes b = wav();
        put32(b, 24, rate);
        put32(b, 28, rate * 2);
        EXPECT_TRUE(wavPasses(b)) << rate;
    }
    Bytes stereo8 = wav();
    put16(stereo8, 22, 2);
    put16(stereo8, 34, 8);
    EXPECT_TRUE(wavPasses(stereo8));
    Bytes listFirst = wav();
    const Bytes list = {'L', 'I', 'S', 'T', 2, 0, 0, 0, 'a', 'b'};
    listFirst.insert(listFirst.begin() + 12, list.begin(), list.end());
    put32(listFirst, 4, 36 + 200 + 10);
    EXPECT_TRUE(wavPasses(listFirst));
}

// 8-bit mono at 8,000 Hz, the most samples a byte: the mixer would hold it
// converted to its rate in stereo, 22 times the bytes on the desktop.
Bytes slowWav(uint32_t dataBytes) {
    Bytes b = wav();
    put16(b, 32, 1);
    put16(b, 34, 8);
    put32(b, 24, 8000);
    put32(b, 28, 8000);
    b.resize(44 + dataBytes);
    put32(b, 40, dataBytes);
    put32(b, 4, 36 + dataBytes);
    return b;
}

// The memory budget's seconds, and the largest file that is read.
TEST(SoundChecksTest, AWavPassesUpToTheBudgetsSeconds) {
    EXPECT_TRUE(wavPasses(slowWav(maxWavSeconds * 8000)));
    EXPECT_FALSE(wavPasses(slowWav(maxWavSeconds * 8000 + 1)));
    EXPECT_FALSE(wavPasses(slowWav(maxWavBytes - 44)));
}

TEST(SoundChecksTest, AWavThatSdlWouldMisreadFails) {
    const Case cases[] = {
        {"rate 7999", [](Bytes& b) { put32(b, 24, 7999), put32(b, 28, 15998); }},
        {"rate 48001", [](Bytes& b) { put32(b, 24, 48001), put32(b, 28, 96002); }},
        {"rate 0", [](Bytes& b) { put32(b, 24, 0), put32(b, 28, 0); }},
        {"rate 8,399,633", [](Bytes& b) { put32(b, 24, 8399633); }},
        {"no channels", [](Bytes& b) { put16(b, 22, 0); }},
        {"three channels", [](Bytes& b) { put16(b, 22, 3), put16(b, 32, 6), put32(b, 28, 66150); }},
        {"24 bits", [](Bytes& b) { put16(b, 34, 24), put16(b, 32, 3), put32(b, 28, 33075); }},
        {"MS ADPCM, block align 0", [](Bytes& b) { put16(b, 20, 2), put16(b, 32, 0); }},
        {"block align 0", [](Bytes& b) { put16(b, 32, 0); }},
        {"byte rate 0", [](Bytes& b) { put32(b, 28, 0); }},
        {"fmt too short", [](Bytes& b) { put32(b, 16, 14); }},
        {"fmt past the end", [](Bytes& b) { put32(b, 16, 0xffffffff); }},
        {"data past the end", [](Bytes& b) { put32(b, 40, 201); }},
        {"data 4 GiB", [](Bytes& b) { put32(b, 40, 0xffffffff); }},
        {"no samples", [](Bytes& b) { put32(b, 40, 0); }},
        {"no data chunk", [](Bytes& b) { std::memcpy(&b[36], "junk", 4); }},
        {"RIFF longer than the file", [](Bytes& b) { put32(b, 4, 237); }},
        {"RIFF 4 GiB", [](Bytes& b) { put32(b, 4, 0xffffffff); }},
        {"not RIFF", [](Bytes& b) { b[0] = 'X'; }},
        {"not WAVE", [](Bytes& b) { b[8] = 'X'; }},
        {"another chunk before fmt", [](Bytes& b) { std::memcpy(&b[12], "junk", 4); }},
        {"cut in the header", [](Bytes& b) { b.resize(30); }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes b = wav();
        c.change(b);
        EXPECT_FALSE(wavPasses(b)) << c.name;
    }
}

// A module of one pattern and one instrument with one 4-byte sample: the
// pattern at 336, the instrument at 345, its sample header at 608.
Bytes xm() {
    Bytes b(60 + 276);
    std::memcpy(b.data(), "Extended Module: ", 17);
    b[37] = 0x1a;
    put16(b, 58, 0x0104);
    put32(b, 60, 276);
    put16(b, 64, 1);    // song length
    put16(b, 68, 4);    // channels
    put16(b, 70, 1);    // patterns
    put16(b, 72, 1);    // instruments
    put16(b, 76, 6);    // tempo
    put16(b, 78, 125);  // bpm
    b.resize(b.size() + 9);
    put32(b, 336, 9);
    put16(b, 341, 64);
    b.resize(b.size() + 263);
    put32(b, 345, 263);
    put16(b, 345 + 27, 1);
    put32(b, 345 + 29, 40);
    b.resize(b.size() + 40 + 4);
    put32(b, 608, 4);
    return b;
}

TEST(SoundChecksTest, AnIntactModulePasses) { EXPECT_TRUE(xmPasses(xm())); }

TEST(SoundChecksTest, AModuleWhoseStructureLeavesTheFileFails) {
    const Case cases[] = {
        {"not a module", [](Bytes& b) { b[0] = 'X'; }},
        {"no 0x1a", [](Bytes& b) { b[37] = 0; }},
        {"version 1.03", [](Bytes& b) { put16(b, 58, 0x0103); }},
        {"header past the end", [](Bytes& b) { put32(b, 60, 0xffffffff); }},
        {"header too short", [](Bytes& b) { put32(b, 60, 20); }},
        {"empty song", [](Bytes& b) { put16(b, 64, 0); }},
        {"song of 257", [](Bytes& b) { put16(b, 64, 257); }},
        {"no channels", [](Bytes& b) { put16(b, 68, 0); }},
        {"33 channels", [](Bytes& b) { put16(b, 68, 33); }},
        {"65,535 patterns", [](Bytes& b) { put16(b, 70, 65535); }},
        {"129 instruments", [](Bytes& b) { put16(b, 72, 129); }},
        {"tempo 0", [](Bytes& b) { put16(b, 76, 0); }},
        {"bpm 0", [](Bytes& b) { put16(b, 78, 0); }},
        {"pattern of no rows", [](Bytes& b) { put16(b, 341, 0); }},
        {"pattern data past the end", [](Bytes& b) { put16(b, 343, 65535); }},
        {"instrument past the end", [](Bytes& b) { put32(b, 345, 0xffffffff); }},
        {"instrument too short for its envelopes", [](Bytes& b) { put32(b, 345, 240); }},
        {"17 samples", [](Bytes& b) { put16(b, 345 + 27, 17); }},
        {"sample headers past the end", [](Bytes& b) { put32(b, 345 + 29, 0xffffffff); }},
        {"sample past the end", [](Bytes& b) { put32(b, 608, 5); }},
        {"sample 4 GiB", [](Bytes& b) { put32(b, 608, 0xffffffff); }},
        // The memory libmikmod would hold, not the file's size.
        {"samples over the budget's",
         [](Bytes& b) {
             const uint32_t over = maxXmSampleBytes + 1;
             put32(b, 608, over);
             b.resize(b.size() - 4 + over);
         }},
        {"cut in the sample", [](Bytes& b) { b.pop_back(); }},
        {"cut in the header", [](Bytes& b) { b.resize(70); }},
        // Fields libmikmod reads with other widths or signs than their own.
        {"header of 277 bytes", [](Bytes& b) { put32(b, 60, 277); }},
        {"header shorter than its order table", [](Bytes& b) { put32(b, 60, 20); }},
        {"restart 256", [](Bytes& b) { put16(b, 66, 256); }},
        {"pattern packing 1", [](Bytes& b) { b[340] = 1; }},
        {"packed size 32,768 (negative to libmikmod)",
         [](Bytes& b) {
             put16(b, 343, 0x8000);
             b.insert(b.begin() + 345, 0x8000, 0x80);
         }},
        {"instrument of 32,768 bytes", [](Bytes& b) { put32(b, 345, 0x8000); }},
        // The tracks libmikmod would hold: 9 patterns of 256 rows on 16
        // channels, each pattern empty.
        {"more notes than the budget's",
         [](Bytes& b) {
             put16(b, 68, 16);
             put16(b, 70, 9);
             put16(b, 341, 256);
             Bytes pattern(b.begin() + 336, b.begin() + 345);
             for (int i = 0; i < 8; ++i) b.insert(b.begin() + 345, pattern.begin(), pattern.end());
         }},
        {"sample header of 41 bytes", [](Bytes& b) { put32(b, 345 + 29, 41); }},
        {"sample header of 18 bytes", [](Bytes& b) { put32(b, 345 + 29, 18); }},
        {"no instruments, so no samples", [](Bytes& b) { put16(b, 72, 0); }},
        {"no patterns, no instruments",
         [](Bytes& b) {
             put16(b, 70, 0);
             put16(b, 72, 0);
         }},
        // Finding 5's instrument: a note whose map names no sample of it.
        {"sample map naming sample 2 of 1", [](Bytes& b) { b[345 + 33 + 48] = 1; }},
    };
    for (const Case& c : cases) {
        Bytes b = xm();
        c.change(b);
        EXPECT_FALSE(xmPasses(b)) << c.name;
    }
}

// The instrument's envelopes: points at 570 and 571, volume sustain, loop
// start and end at 572 to 574, panning's at 575 to 577, flags at 578 and 579
// (1 on, 2 sustain, 4 loop). libmikmod indexes its points by them.
const size_t volumePoints = 345 + 225, volumeSustain = 345 + 227, volumeFlags = 345 + 233;
const size_t panningPoints = 345 + 226, panningSustain = 345 + 230, panningFlags = 345 + 234;

void envelope(Bytes& b, size_t points, size_t sustain, size_t flags, uint32_t count, uint32_t sus,
              uint32_t begin, uint32_t end, uint32_t on) {
    b[points] = count;
    b[sustain] = sus;
    b[sustain + 1] = begin;
    b[sustain + 2] = end;
    b[flags] = on;
}

// A pattern whose packed data is one note: given bytes in place of the empty
// data, the instrument moving along with them.
Bytes withPatternData(const Bytes& data) {
    Bytes b = xm();
    b.insert(b.begin() + 345, data.begin(), data.end());
    put16(b, 343, static_cast<uint32_t>(data.size()));
    return b;
}

TEST(SoundChecksTest, EnvelopesPassWithTheirPointsInside) {
    const Case cases[] = {
        {"sustain on the last point",
         [](Bytes& b) { envelope(b, volumePoints, volumeSustain, volumeFlags, 4, 3, 0, 0, 3); }},
        {"loop over all twelve points",
         [](Bytes& b) { envelope(b, panningPoints, panningSustain, panningFlags, 12, 0, 0, 11, 5); }},
        // Off, or on with fewer than two points: libmikmod plays neither.
        {"off, its points anywhere",
         [](Bytes& b) { envelope(b, volumePoints, volumeSustain, volumeFlags, 4, 255, 255, 255, 6); }},
        {"one point",
         [](Bytes& b) { envelope(b, volumePoints, volumeSustain, volumeFlags, 1, 255, 255, 255, 7); }},
    };
    for (const Case& c : cases) {
        Bytes b = xm();
        c.change(b);
        EXPECT_TRUE(xmPasses(b)) << c.name;
    }
}

TEST(SoundChecksTest, AnEnvelopeIndexPastItsPointsFails) {
    const Case cases[] = {
        // The module that overflowed libmikmod's heap while it played.
        {"sustain and loop at 255 of 12, both envelopes",
         [](Bytes& b) {
             envelope(b, volumePoints, volumeSustain, volumeFlags, 12, 255, 255, 255, 7);
             envelope(b, panningPoints, panningSustain, panningFlags, 12, 255, 255, 255, 7);
         }},
        {"volume sustain on the point count",
         [](Bytes& b) { envelope(b, volumePoints, volumeSustain, volumeFlags, 4, 4, 0, 0, 3); }},
        {"volume loop start past the points",
         [](Bytes& b) { envelope(b, volumePoints, volumeSustain, volumeFlags, 4, 0, 9, 1, 5); }},
        {"volume loop end past the points",
         [](Bytes& b) { envelope(b, volumePoints, volumeSustain, volumeFlags, 4, 0, 0, 4, 5); }},
        {"panning sustain past the points",
         [](Bytes& b) { envelope(b, panningPoints, panningSustain, panningFlags, 2, 2, 0, 0, 3); }},
        {"panning loop end past the points",
         [](Bytes& b) { envelope(b, panningPoints, panningSustain, panningFlags, 3, 0, 0, 200, 5); }},
        {"13 points", [](Bytes& b) { b[volumePoints] = 13; }},
    };
    for (const Case& c : cases) {
        Bytes b = xm();
        c.change(b);
        EXPECT_FALSE(xmPasses(b)) << c.name;
    }
}

// Lxx sets the envelope position: libmikmod takes xx for an index into a
// table of 32 points.
TEST(SoundChecksTest, PatternNotesPassOrFailAsLibmikmodReadsThem) {
    const struct {
        const char* name;
        Bytes data;
        bool passes;
    } cases[] = {
        {"packed L31", {0x98, 21, 31}, true},
        {"unpacked L31", {1, 1, 0, 21, 31}, true},
        {"other effect 255", {0x98, 20, 255}, true},
        {"packed L32", {0x98, 21, 32}, false},
        {"unpacked L255", {1, 1, 0, 21, 255}, false},
        {"packed note cut by the data's end", {0x98, 21}, false},
        {"unpacked note cut by the data's end", {1, 1, 0, 21}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(xmPasses(withPatternData(c.data)), c.passes) << c.name;
}

// The fixture with its one sample lengthened, so that the file reaches byte
// 1,084, where libmikmod's MOD loader looks for its tag.
Bytes longXm() {
    Bytes b = xm();
    put32(b, 608, 600);
    b.resize(b.size() - 4 + 600);
    return b;
}

// libmikmod tries these loaders before its XM one (SDL_mixer registers them
// all, in libmikmod's order) and each takes the file by its own tag.
TEST(SoundChecksTest, AModuleAnEarlierLoaderWouldTakeFails) {
    EXPECT_TRUE(xmPasses(longXm()));
    const struct {
        const char* name;
        size_t at;
        const char* tag;
    } cases[] = {
        {"MOD's M.K. at 1080", 1080, "M.K."}, {"MOD's M!K!", 1080, "M!K!"},
        {"MOD's FLT8", 1080, "FLT8"},         {"MOD's EXO4", 1080, "EXO4"},
        {"MOD's OKTA", 1080, "OKTA"},         {"MOD's CD81", 1080, "CD81"},
        {"MOD's 6CHN", 1080, "6CHN"},         {"MOD's 16CH", 1080, "16CH"},
        {"MOD's 10CN", 1080, "10CN"},         {"STM's !Scream! at 20", 20, "!Scream!"},
        {"STM's BMOD2STM", 20, "BMOD2STM"},   {"STM's WUZAMOD!", 20, "WUZAMOD!"},
        {"S3M's SCRM at 44", 44, "SCRM"},
    };
    for (const auto& c : cases) {
        Bytes b = longXm();
        std::memcpy(&b[c.at], c.tag, std::strlen(c.tag));
        EXPECT_FALSE(xmPasses(b)) << c.name;
    }
    // Near misses the MOD loader does not take.
    for (const char* tag : {"FLT6", "xCHN", "1xCH", "M.K!"}) {
        Bytes b = longXm();
        std::memcpy(&b[1080], tag, 4);
        EXPECT_TRUE(xmPasses(b)) << tag;
    }
}

// A second instrument after the first: empty (size bytes, no samples), or
// a copy of the first.
Bytes withSecondInstrument(uint32_t size, bool samples) {
    Bytes b = xm();
    put16(b, 72, 2);
    if (samples) {
        const Bytes first(b.begin() + 345, b.end());
        b.insert(b.end(), first.begin(), first.end());
    } else {
        const size_t at = b.size();
        b.resize(at + size);
        put32(b, at, size);
    }
    return b;
}

// libmikmod reads the instrument's size as a signed 16-bit number to decide
// whether its patch header is read, and reads an empty instrument longer
// than 29 bytes as 33. Only sizes on which both readings agree pass.
TEST(SoundChecksTest, InstrumentSizesPassOnlyWhereLibmikmodReadsThemAlike) {
    EXPECT_TRUE(xmPasses(withSecondInstrument(29, false)));
    EXPECT_TRUE(xmPasses(withSecondInstrument(33, false)));
    EXPECT_TRUE(xmPasses(withSecondInstrument(0, true)));
    EXPECT_FALSE(xmPasses(withSecondInstrument(30, false)));
    EXPECT_FALSE(xmPasses(withSecondInstrument(263, false)));
    // The campaign's module: an empty instrument of 65,565 bytes, which
    // libmikmod takes for 29, holding an instrument with envelope points
    // past their count, read by libmikmod as the next one.
    Bytes b = withSecondInstrument(65565, false);
    const size_t hidden = b.size() - 65565 + 29;
    const Bytes one = xm();
    const Bytes first(one.begin() + 345, one.end());
    std::copy(first.begin(), first.end(), b.begin() + static_cast<long>(hidden));
    b[hidden + 225] = 12;
    b[hidden + 227] = 255;
    b[hidden + 233] = 7;
    EXPECT_FALSE(xmPasses(b));
}

// Finding 5's shapes, from the player's faults: an instrument with no sample
// played (after an enveloped one, libmikmod reads its envelope's point
// 65,535), and Bxx past the song's end (with Dxx on the row, it reads past
// the order table).
TEST(SoundChecksTest, NotesThatLeadLibmikmodsPlayerPastItsTablesFail) {
    const auto withSecondEmpty = [](const Bytes& data) {
        Bytes b = withPatternData(data);
        put16(b, 72, 2);
        const size_t at = b.size();
        b.resize(at + 29);
        put32(b, at, 29);
        return b;
    };
    const struct {
        const char* name;
        Bytes module;
        bool passes;
    } cases[] = {
        {"the empty instrument never played", withSecondEmpty({0x82, 1, 0x82, 1}), true},
        {"the empty instrument played after the first", withSecondEmpty({0x83, 49, 1, 0x83, 49, 2}), false},
        {"an instrument past the module's", withPatternData({0x83, 49, 2}), false},
        {"B00", withPatternData({0x98, 11, 0}), true},
        {"B01 past a song of one, D00 beside it", withPatternData({0x98, 11, 1, 0x98, 13, 0}), false},
        {"unpacked BFF", withPatternData({1, 1, 0, 11, 255}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(xmPasses(c.module), c.passes) << c.name;
}

}  // namespace
