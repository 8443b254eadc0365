// The project's image layer against Debian's SDL_image 1.2.12, linked side
// by side: the same surface, field by field and pixel by pixel, for every
// image the game ships, every damaged copy the game's checks let through,
// small GIFs that reach the decoder's corners, and the failures.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

// jpeglib.h needs FILE declared before it.
#include <SDL/SDL_image.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include "assets/image_checks.h"
#include "image_text/damaged_images.h"
#include "image_text/image_load.h"
#include "image_text/surface_difference.h"
#include "support/jpeg_writer.h"

namespace {

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SDL_RWops* memoryOf(const Bytes& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Both libraries on the same bytes from memory: what differs, and each
// one's error when it failed.
struct Outcome {
    std::string difference;
    std::string ourError, realError;
};

Outcome loadBoth(const Bytes& bytes) {
    Outcome o;
    SDL_ClearError();
    SDL_Surface* ours = loadImageRW(memoryOf(bytes), true);
    o.ourError = ours ? "" : SDL_GetError();
    SDL_ClearError();
    SDL_Surface* real = IMG_Load_RW(memoryOf(bytes), 1);
    o.realError = real ? "" : SDL_GetError();
    o.difference = surfaceDifference(ours, real);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(real);
    return o;
}

std::vector<std::string> shippedImages() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator("images"))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ImagesIdentical, EveryShippedImageFromItsFileAndFromMemory) {
    const std::vector<std::string> paths = shippedImages();
    ASSERT_GE(paths.size(), 11u);
    for (const std::string& path : paths) {
        SDL_Surface* ours = loadImageFile(path.c_str());
        SDL_Surface* real = IMG_Load(path.c_str());
        ASSERT_NE(real, nullptr) << path;
        EXPECT_EQ(surfaceDifference(ours, real), "") << path << " from its file";
        SDL_FreeSurface(ours);
        SDL_FreeSurface(real);
        EXPECT_EQ(loadBoth(readBytes(path)).difference, "") << path << " from memory";
    }
}

// The real library meets only what the game's checks accept (it loops or
// crashes on some of the rest); the layer meets all of it and must come back.
TEST(ImagesIdentical, EveryDamagedCopyTheChecksAccept) {
    // A folder of this run's own: another run's copy must not land between the two loads.
    std::string folder = std::filesystem::temp_directory_path() / "zqv_damaged_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string scratch = folder + "/image";
    int accepted = 0, copies = 0;
    std::vector<std::string> differing;
    for (const std::string& path : shippedImages()) {
        for (const DamagedImage& d : damagedCopies(path, readBytes(path))) {
            ++copies;
            std::ofstream(scratch, std::ios::binary)
                .write(reinterpret_cast<const char*>(d.bytes.data()),
                       static_cast<std::streamsize>(d.bytes.size()));
            if (!imagePasses(d.bytes)) {
                SDL_FreeSurface(loadImageFile(scratch.c_str()));
                continue;
            }
            ++accepted;
            SDL_Surface* ours = loadImageFile(scratch.c_str());
            SDL_Surface* real = IMG_Load(scratch.c_str());
            std::string difference = surfaceDifference(ours, real);
            if (!real && ours) difference += std::string(", the real one says: ") + IMG_GetError();
            if (!difference.empty()) differing.push_back(path + " " + d.name + ": " + difference);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(real);
        }
    }
    std::filesystem::remove_all(folder);
    std::printf("%d damaged copies, %d accepted by the checks\n", copies, accepted);
    EXPECT_GT(accepted, 100);
    EXPECT_EQ(differing.size(), 0u);
    for (size_t i = 0; i < differing.size() && i < 10; ++i) ADD_FAILURE() << differing[i];
}

int appendBytes(GifFileType* gif, const GifByteType* data, int count) {
    Bytes& out = *static_cast<Bytes*>(gif->UserData);
    out.insert(out.end(), data, data + count);
    return count;
}

struct SmallGif {
    const char* name;
    int width, height;
    bool interlaced;
    bool localColours;                 // else the screen's
    std::vector<int> transparentKeys;  // one graphic control each; -1 sets none
};

// Pixel (x, y) is (x + 3y) mod 16, the rows written in the order their
// pass takes them.
Bytes gifOf(const SmallGif& g) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &error);
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {static_cast<GifByteType>(16 * i), static_cast<GifByteType>(255 - i), 7};
    ColorMapObject* map = GifMakeMapObject(16, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, g.width, g.height, 4, 0, g.localColours ? nullptr : map);
    for (int key : g.transparentKeys) {
        GraphicsControlBlock control = {0, false, 0, key < 0 ? NO_TRANSPARENT_COLOR : key};
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    EGifPutImageDesc(gif, 0, 0, g.width, g.height, g.interlaced, g.localColours ? map : nullptr);
    std::vector<int> rows;
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (g.interlaced ? 4 : 1); ++pass) {
        for (int y = g.interlaced ? starts[pass] : 0; y < g.height; y += g.interlaced ? steps[pass] : 1) {
            rows.push_back(y);
        }
    }
    std::vector<GifPixelType> line(static_cast<size_t>(g.width));
    for (int y : rows) {
        for (int x = 0; x < g.width; ++x)
            line[static_cast<size_t>(x)] = static_cast<GifPixelType>((x + 3 * y) % 16);
        EGifPutLine(gif, line.data(), g.width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

TEST(ImagesIdentical, SmallGifsAtTheDecodersCorners) {
    std::vector<SmallGif> gifs = {
        {"local colours", 7, 5, false, true, {}},
        {"transparent 3", 7, 5, false, false, {3}},
        {"transparent 3, then a control without", 7, 5, false, false, {3, -1}},
        {"transparent 3, then 9", 7, 5, false, true, {3, 9}},
    };
    // SDL_image stops interlacing at a pass that starts below the image.
    for (int h = 1; h <= 10; ++h) gifs.push_back({"interlaced", 5, h, true, false, {}});
    for (const SmallGif& g : gifs) {
        const Outcome o = loadBoth(gifOf(g));
        EXPECT_EQ(o.difference, "") << g.name << ", " << g.width << "x" << g.height;
    }
    // A byte that starts no record is stepped over; a trailer before any
    // image is a failure.
    const Bytes plain = gifOf(gifs[0]);
    const size_t image = 13;  // no screen colours, no control: the image comes first
    ASSERT_EQ(plain[image], 0x2c);
    Bytes stray = plain;
    stray.insert(stray.begin() + image, 0x00);
    const Outcome strayByte = loadBoth(stray);
    EXPECT_EQ(strayByte.realError, "");
    EXPECT_EQ(strayByte.difference, "");
    Bytes trailer(plain.begin(), plain.begin() + image);
    trailer.push_back(0x3b);
    const Outcome noImage = loadBoth(trailer);
    EXPECT_NE(noImage.realError, "");
    EXPECT_EQ(noImage.ourError, noImage.realError);
}

// A small JPEG of one (gray) or four (CMYK) components, encoded here.
Bytes jpegOf(int components) {
    return writeJpeg({12, 9, components, components == 4 ? JCS_CMYK : JCS_GRAYSCALE, {}, false},
                     [](int i, int y) { return static_cast<JSAMPLE>(i * 19 + y * 23); });
}

TEST(ImagesIdentical, GrayAndCmykJpegs) {
    for (int components : {1, 4}) {
        const Outcome o = loadBoth(jpegOf(components));
        EXPECT_EQ(o.realError, "") << components;
        EXPECT_EQ(o.difference, "") << components << " components";
    }
}

TEST(ImagesIdentical, FailuresAndCutFiles) {
    const Bytes gif = readBytes("images/player.gif");
    const Bytes jpeg = readBytes("images/ground.jpg");
    auto cut = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); };
    const Bytes text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '\n'};
    struct Case {
        const char* name;
        Bytes bytes;
        bool errorsAgree;  // the outer errors are SDL_image's words; a decoder's own need not be
        bool loads;        // cut JPEG data ends in a supplied end marker
    };
    const Case cases[] = {
        {"no bytes", {}, true, false},
        {"text", text, true, false},
        {"a GIF's signature alone", cut(gif, 6), false, false},
        {"a GIF cut in its screen descriptor", cut(gif, 10), false, false},
        {"a JPEG's start marker alone", cut(jpeg, 2), true, false},
        {"a JPEG cut in its headers", cut(jpeg, 40), true, false},
        {"a JPEG cut in its scan", cut(jpeg, jpeg.size() / 2), true, true},
        {"a JPEG less its end marker", cut(jpeg, jpeg.size() - 2), true, true},
    };
    for (const Case& c : cases) {
        const Outcome o = loadBoth(c.bytes);
        EXPECT_EQ(o.difference, "") << c.name;
        if (c.errorsAgree) {
            EXPECT_EQ(o.ourError, o.realError) << c.name;
        }
        EXPECT_EQ(o.realError.empty(), c.loads) << c.name << ": " << o.realError;
        EXPECT_EQ(o.ourError.empty(), c.loads) << c.name << ": " << o.ourError;
    }
    EXPECT_EQ(loadImageFile("images/no such image.gif"), nullptr);
    EXPECT_EQ(loadImageRW(nullptr, true), nullptr);
    EXPECT_STREQ(SDL_GetError(), "Passed a NULL data source");
}

}  // namespace
