#include "assets/image_checks.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE declared before it.
#include <gif_lib.h>
#include <jpeglib.h>

namespace {

struct GifReader {
    const std::vector<unsigned char>* bytes;
    size_t at;
};

int readGif(GifFileType* gif, GifByteType* out, int wanted) {
    GifReader& r = *static_cast<GifReader*>(gif->UserData);
    const size_t left = r.bytes->size() - r.at;
    const size_t n = wanted < 0 ? 0 : std::min(left, static_cast<size_t>(wanted));
    std::memcpy(out, r.bytes->data() + r.at, n);
    r.at += n;
    return static_cast<int>(n);
}

bool sane(int side) { return side > 0 && side <= maxImageSide; }

bool saneArea(long width, long height) {
    return sane(static_cast<int>(width)) && sane(static_cast<int>(height)) &&
           static_cast<size_t>(width) * static_cast<size_t>(height) <= maxImagePixels;
}

// One image: inside the logical screen, a code size SDL_image's tables hold
// (2 to 11 bits; 12 overruns them, more loops), every line decodes.
bool gifImagePasses(GifFileType* gif, GifReader& r, std::vector<GifPixelType>& line) {
    const size_t descriptorAt = r.at;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& d = gif->Image;
    if (!saneArea(d.Width, d.Height) || d.Left < 0 || d.Top < 0 || d.Left + d.Width > gif->SWidth ||
        d.Top + d.Height > gif->SHeight) {
        return false;
    }
    const size_t codeSizeAt = descriptorAt + 9 + (d.ColorMap ? 3u * d.ColorMap->ColorCount : 0u);
    if (codeSizeAt >= r.bytes->size()) return false;
    const int codeSize = (*r.bytes)[codeSizeAt];
    if (codeSize < 2 || codeSize > 11) return false;
    line.resize(static_cast<size_t>(d.Width));
    for (int y = 0; y < d.Height; ++y) {
        if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
    }
    return true;
}

// SDL_image reads the records up to the first image and decodes that one
// alone: what follows it, frames or trailer, is never read, so it is neither
// decoded nor asked for here.
bool gifRecordsPass(GifFileType* gif, GifReader& r) {
    if (!saneArea(gif->SWidth, gif->SHeight)) return false;
    std::vector<GifPixelType> line;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return gifImagePasses(gif, r, line);
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code;
        GifByteType* block;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        // SDL_image takes a graphic control extension's first block as its
        // body even when it is the terminator, then reads blocks to the next
        // terminator; at the end of the file it keeps reading for ever.
        if (code == GRAPHICS_EXT_FUNC_CODE && !block) return false;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
    }
}

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf failed;
};

void jpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1); }

// A warning is corrupt data that libjpeg would paper over: fail on it too.
void jpegWarned(j_common_ptr info, int level) {
    if (level < 0) jpegFailed(info);
}

void jpegQuiet(j_common_ptr) {}

// Each scan of a progressive JPEG passes over every block of the image, and
// SDL_image decodes them all: 2,112 scans of 2048x2048 take it seconds.
// Encoders write about ten; at fifty a 2048x2048 file starts well within a
// second.
const int maxJpegScans = 50;

void jpegProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > maxJpegScans) jpegFailed(info);
}

// No object with a destructor lives here: longjmp leaves this frame.
bool jpegDecodes(jpeg_decompress_struct& info, jpeg_progress_mgr& progress,
                 const std::vector<unsigned char>& bytes, JSAMPLE* row) {
    JpegErrors& errors = *reinterpret_cast<JpegErrors*>(info.err);
    if (setjmp(errors.failed)) return false;
    jpeg_create_decompress(&info);
    // Set after jpeg_create_decompress, which clears all but the errors.
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (info.image_width > static_cast<unsigned>(maxImageSide) ||
        info.image_height > static_cast<unsigned>(maxImageSide) ||
        !saneArea(static_cast<long>(info.image_width), static_cast<long>(info.image_height))) {
        return false;
    }
    info.out_color_space = JCS_RGB;
    // At an eighth of the size every coefficient is still decoded, for half
    // the instructions of a full decode.
    info.scale_num = 1;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, &row, 1);
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool gifPasses(const std::vector<unsigned char>& bytes) {
    GifReader r = {&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&r, readGif, &error);
    if (!gif) return false;
    const bool ok = gifRecordsPass(gif, r);
    DGifCloseFile(gif, &error);
    return ok;
}

bool jpegPasses(const std::vector<unsigned char>& bytes) {
    jpeg_decompress_struct info = {};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFailed;
    errors.mgr.emit_message = jpegWarned;
    errors.mgr.output_message = jpegQuiet;
    std::vector<JSAMPLE> row(3u * maxImageSide);
    jpeg_progress_mgr progress = {};
    progress.progress_monitor = jpegProgress;
    const bool ok = jpegDecodes(info, progress, bytes, row.data());
    jpeg_destroy_decompress(&info);
    return ok;
}

bool imagePasses(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 6) return false;
    // The signatures SDL_image goes by, whatever the file's name.
    if (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0) {
        return gifPasses(bytes);
    }
    if (bytes[0] == 0xff && bytes[1] == 0xd8) return jpegPasses(bytes);
    return false;
}
