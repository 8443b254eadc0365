// The image checks against a small GIF and JPEG made here by giflib and
// libjpeg, broken one field at a time.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <jpeglib.h>

#include "assets/image_checks.h"
#include "support/jpeg_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
};

void put16(Bytes& b, size_t at, unsigned v) {
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}

int gifWrite(GifFileType* gif, const GifByteType* bytes, int n) {
    Bytes& out = *static_cast<Bytes*>(gif->UserData);
    out.insert(out.end(), bytes, bytes + n);
    return n;
}

// An 8x8 screen of two colours and one 8x8 image: the screen at 6, the
// image's descriptor at 19 (left 20, top 22, width 24, height 26), its code
// size at 29, its data from 30; the trailer last.
Bytes gif() {
    Bytes out;
    int error = 0;
    GifFileType* g = EGifOpen(&out, gifWrite, &error);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(g, 8, 8, 1, 0, map);
    EGifPutImageDesc(g, 0, 0, 8, 8, false, nullptr);
    GifPixelType line[8];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) line[x] = (x + y) & 1;
        EGifPutLine(g, line, 8);
    }
    EGifCloseFile(g, &error);
    GifFreeMapObject(map);
    return out;
}

TEST(ImageChecksTest, AGifPassesOnItsFirstImageAlone) {
    EXPECT_TRUE(imagePasses(gif()));
    // SDL_image reads nothing after the first image.
    Bytes noTrailer = gif();
    noTrailer.pop_back();
    EXPECT_TRUE(imagePasses(noTrailer));
    Bytes brokenSecond = gif();
    brokenSecond.insert(brokenSecond.end() - 1, {0x2c, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, 1, 2, 3});
    EXPECT_TRUE(imagePasses(brokenSecond));
    // The budget's pixels, the ground's 640x480, and a side of 2048.
    Bytes largest = gif();
    put16(largest, 6, 640);
    put16(largest, 8, 480);
    EXPECT_TRUE(imagePasses(largest));
    Bytes tall = gif();
    put16(tall, 8, 2048);
    EXPECT_TRUE(imagePasses(tall));
    Bytes keyed = gif();
    keyed.insert(keyed.begin() + 19, {0x21, 0xf9, 0x04, 0x01, 0, 0, 0, 0x00});
    EXPECT_TRUE(imagePasses(keyed));
}

TEST(ImageChecksTest, AGifThatSdlImageWouldMisreadFails) {
    const Case cases[] = {
        {"not a GIF", [](Bytes& b) { b[0] = 'X'; }},
        {"screen width 0", [](Bytes& b) { put16(b, 6, 0); }},
        {"screen 2049 high", [](Bytes& b) { put16(b, 8, 2049); }},
        // A surface past the handheld's memory budget.
        {"screen of 641x480", [](Bytes& b) { put16(b, 6, 641), put16(b, 8, 480); }},
        {"image width 0", [](Bytes& b) { put16(b, 24, 0); }},
        {"image height 0", [](Bytes& b) { put16(b, 26, 0); }},
        {"image wider than the screen", [](Bytes& b) { put16(b, 24, 9); }},
        {"image off the screen's left", [](Bytes& b) { put16(b, 20, 1); }},
        {"image off the screen's top", [](Bytes& b) { put16(b, 22, 1); }},
        {"code size 1", [](Bytes& b) { b[29] = 1; }},
        {"code size 12", [](Bytes& b) { b[29] = 12; }},
        {"cut in the image's data", [](Bytes& b) { b.resize(32); }},
        {"no image before the trailer", [](Bytes& b) { b.resize(19), b.push_back(';'); }},
        {"an unknown record first", [](Bytes& b) { b[19] = 'x'; }},
        // SDL_image would read the image's data as the extension's blocks.
        {"a graphic control extension without its body",
         [](Bytes& b) {
             b.insert(b.begin() + 19, {0x21, 0xf9, 0x00});
         }},
    };
    for (const Case& c : cases) {
        Bytes b = gif();
        c.change(b);
        EXPECT_FALSE(imagePasses(b)) << c.name;
    }
}

// A 16x16 colour JPEG: baseline, or progressive by the given scans (every
// coefficient band of each component, a bit at a time from bit 10, for as
// many scans as asked).
Bytes jpeg(size_t scans = 0) {
    const JpegShape shape = {
        16, 16, 3, JCS_RGB, scans ? progressiveScans(scans) : std::vector<jpeg_scan_info>{}, false};
    return writeJpeg(shape, [](int i, int y) { return static_cast<JSAMPLE>(i * 5 + y * 9); });
}

// Where the frame header's fields start: precision, height, width, components.
size_t frameAt(const Bytes& b) {
    size_t at = 2;
    while (at + 4 <= b.size() && b[at + 1] != 0xc0 && b[at + 1] != 0xc2)
        at += 2 + (b[at + 2] << 8 | b[at + 3]);
    return at + 4;
}

void put16be(Bytes& b, size_t at, unsigned v) {
    b[at] = (v >> 8) & 0xff;
    b[at + 1] = v & 0xff;
}

TEST(ImageChecksTest, AJpegPassesBaselineOrInFiftyScans) {
    EXPECT_TRUE(imagePasses(jpeg()));
    EXPECT_TRUE(imagePasses(jpeg(50)));
    // Each scan passes over the whole image: past fifty the work is unbounded.
    EXPECT_FALSE(imagePasses(jpeg(51)));
}

TEST(ImageChecksTest, AJpegThatLibjpegRefusesOrWarnsAboutFails) {
    const Case cases[] = {
        {"height 0", [](Bytes& b) { put16be(b, frameAt(b) + 1, 0); }},
        {"width 0", [](Bytes& b) { put16be(b, frameAt(b) + 3, 0); }},
        {"width 2049", [](Bytes& b) { put16be(b, frameAt(b) + 3, 2049); }},
        {"precision 12", [](Bytes& b) { b[frameAt(b)] = 12; }},
        {"no components", [](Bytes& b) { b[frameAt(b) + 5] = 0; }},
        {"no end marker", [](Bytes& b) { b.resize(b.size() - 2); }},
        {"cut in the scan", [](Bytes& b) { b.resize(b.size() - 40); }},
    };
    for (const Case& c : cases) {
        Bytes b = jpeg();
        c.change(b);
        EXPECT_FALSE(imagePasses(b)) << c.name;
    }
}

TEST(ImageChecksTest, NeitherFormatFails) {
    EXPECT_FALSE(imagePasses(Bytes{}));
    EXPECT_FALSE(imagePasses(Bytes{'G', 'I', 'F', '8', '9'}));
    EXPECT_FALSE(imagePasses(Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
}

}  // namespace
