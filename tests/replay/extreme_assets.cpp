// Writes valid asset files at the extremes the game's checks allow, and just
// past them, for the broken-asset campaign, from the memory budget
// (src/assets/asset_budget.h): the largest GIF (frames of the most pixels,
// 640x480, up to the bytes a file may hold), progressive 640x480 JPEGs of 50
// and of 2,112 scans, the longest WAV and one of the most bytes read at
// 8 kHz (too long), and the largest module (the most notes, 128
// instruments of 3 samples sharing the most sample bytes, envelopes and Lxx
// at their limits).
//   zqv_extreme_assets DIR
#include <gif_lib.h>
// jpeglib.h needs FILE declared before it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "assets/asset_budget.h"
#include "support/jpeg_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

const int width = 640, height = static_cast<int>(maxImagePixels / 640);

bool save(const std::string& path, const Bytes& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}

void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

int gifWrite(GifFileType* gif, const GifByteType* bytes, int n) {
    Bytes& out = *static_cast<Bytes*>(gif->UserData);
    out.insert(out.end(), bytes, bytes + n);
    return n;
}

// A 640x480 frame encoded by giflib: a checkerboard, or one colour.
Bytes gifFrame(Bytes& header, bool checkerboard) {
    Bytes one;
    int error = 0;
    GifFileType* gif = EGifOpen(&one, gifWrite, &error);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 1, 0, map);
    const size_t headerEnd = one.size();
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> line(width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) line[x] = checkerboard && ((x / 64 + y / 64) & 1);
        EGifPutLine(gif, line.data(), width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    header.assign(one.begin(), one.begin() + static_cast<long>(headerEnd));
    return Bytes(one.begin() + static_cast<long>(headerEnd), one.end() - 1);
}

// The checkerboard first, then one-colour frames (each after a graphic
// control block) until the file is as large as may be read.
Bytes largestGif() {
    Bytes out;
    const Bytes first = gifFrame(out, true), next = gifFrame(out, false);
    const Bytes control = {0x21, 0xf9, 4, 0, 1, 0, 0, 0};
    out.insert(out.end(), first.begin(), first.end());
    while (out.size() + control.size() + next.size() + 1 <= maxImageBytes) {
        out.insert(out.end(), control.begin(), control.end());
        out.insert(out.end(), next.begin(), next.end());
    }
    out.push_back(';');
    return out;
}

// Every coefficient of each of three components in a scan of its own, sent
// a bit at a time from bit 10 down: 3 x 64 x 11 = 2,112 scans. Cut short
// after the DC scans and some AC bands for a count at or under the limit.
Bytes progressiveJpeg(size_t scans) {
    // Each pixel's three samples: x^y, x and y.
    return writeJpeg({width, height, 3, JCS_RGB, progressiveScans(scans), true}, [](int i, int y) {
        const int x = i / 3;
        return static_cast<JSAMPLE>(i % 3 == 0 ? x ^ y : i % 3 == 1 ? x : y);
    });
}

Bytes wav(uint32_t rate, uint32_t channels, uint32_t bits, uint32_t dataBytes) {
    Bytes b(44 + dataBytes);
    std::memcpy(&b[0], "RIFF", 4);
    put32(b, 4, 36 + dataBytes);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(b, 16, 16);
    put16(b, 20, 1);
    put16(b, 22, channels);
    put32(b, 24, rate);
    put32(b, 28, rate * channels * bits / 8);
    put16(b, 32, channels * bits / 8);
    put16(b, 34, bits);
    std::memcpy(&b[36], "data", 4);
    put32(b, 40, dataBytes);
    // A quiet square wave: 8-bit samples are unsigned, 16-bit signed.
    for (size_t i = 44; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(((i / 64) & 1) * 16 + (bits == 8) * 120);
    return b;
}

// The largest module the walk lets through: every count at its top, each
// instrument's envelopes on with sustain and loop at their last point, and
// notes that play every instrument with L31 among them. The samples share
// the bytes the walk allows.
Bytes largestXm() {
    // libmikmod loads at most 384 samples: three an instrument.
    const uint32_t channels = 32, rows = 256, instruments = 128, samples = 3;
    const uint32_t patterns = static_cast<uint32_t>(maxXmNotes / (rows * channels));
    Bytes b(60 + 276);
    std::memcpy(b.data(), "Extended Module: ", 17);
    std::memcpy(&b[17], "extremes", 8);
    b[37] = 0x1a;
    put16(b, 58, 0x0104);
    put32(b, 60, 276);
    put16(b, 64, 256);  // song length
    put16(b, 68, channels);
    put16(b, 70, patterns);
    put16(b, 72, instruments);
    put16(b, 74, 1);  // linear periods
    put16(b, 76, 1);
    put16(b, 78, 255);
    for (uint32_t i = 0; i < 256; ++i) b[80 + i] = static_cast<unsigned char>(i % patterns);
    for (uint32_t p = 0; p < patterns; ++p) {
        Bytes notes;
        for (uint32_t r = 0; r < rows; ++r) {
            for (uint32_t c = 0; c < channels; ++c) {
                if ((r + c) % 8 != 0) {
                    notes.push_back(0x80);
                    continue;
                }
                const unsigned char instrument = static_cast<unsigned char>(1 + (p + r + c) % instruments);
                const unsigned char effect = r % 16 == 0 ? 21 : 0, parameter = r % 16 == 0 ? 31 : 0;
                notes.insert(notes.end(), {0x9b, static_cast<unsigned char>(1 + (r + c) % 96), instrument,
                                           effect, parameter});
            }
        }
        const size_t at = b.size();
        b.resize(at + 9);
        put32(b, at, 9);
        put16(b, at + 5, rows);
        put16(b, at + 7, static_cast<uint32_t>(notes.size()));
        b.insert(b.end(), notes.begin(), notes.end());
    }
    const uint32_t sampleBytes = static_cast<uint32_t>(maxXmSampleBytes / (instruments * samples)) & ~1u;
    for (uint32_t i = 0; i < instruments; ++i) {
        const size_t at = b.size();
        b.resize(at + 263);
        put32(b, at, 263);
        put16(b, at + 27, samples);
        put32(b, at + 29, 40);
        for (uint32_t n = 0; n < 96; ++n) b[at + 33 + n] = static_cast<unsigned char>(n % samples);
        for (size_t env : {at + 129, at + 177}) {
            for (uint32_t point = 0; point < 12; ++point) {
                put16(b, env + 4 * point, point * 8);
                put16(b, env + 4 * point + 2, 64 - point * 4);
            }
        }
        b[at + 225] = b[at + 226] = 12;
        for (size_t index = at + 227; index <= at + 232; ++index) b[index] = 11;
        b[at + 233] = b[at + 234] = 7;
        put16(b, at + 239, 256);  // fade-out
        for (uint32_t s = 0; s < samples; ++s) {
            const size_t h = b.size();
            b.resize(h + 40);
            put32(b, h, sampleBytes);
            put32(b, h + 4, 0);
            put32(b, h + 8, sampleBytes);
            b[h + 12] = 48;
            b[h + 14] = 1 + (s % 2) * 0x10;  // forward loop, 8 or 16 bits
            b[h + 15] = 128;
        }
        for (uint32_t s = 0; s < samples; ++s) {
            const size_t d = b.size();
            b.resize(d + sampleBytes);
            // Deltas: a square wave.
            for (uint32_t k = 0; k < sampleBytes; k += 32) b[d + k] = (k / 32) % 2 ? 0x40 : 0xc0;
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = save(dir + "/largest.gif", largestGif()) &&
                    save(dir + "/scans-50.jpg", progressiveJpeg(50)) &&
                    save(dir + "/scans-2112.jpg", progressiveJpeg(2112)) &&
                    save(dir + "/longest.wav", wav(48000, 2, 16, maxWavSeconds * 48000 * 4)) &&
                    // Named for the size it once had; the most bytes read.
                    save(dir + "/slow-16MiB.wav", wav(8000, 1, 8, static_cast<uint32_t>(maxWavBytes - 44))) &&
                    save(dir + "/largest.xm", largestXm());
    if (!ok) std::perror(dir.c_str());
    return ok ? 0 : 1;
}
