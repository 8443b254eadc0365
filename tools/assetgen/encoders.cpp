/*
 * Writes images to disk: an indexed image as a single-frame GIF, and a canvas as a JPEG or PNG.
 * The canvas writers share a file handle that closes itself and a helper that turns a row of float
 * pixels into bytes. The GIF writer instead passes a raw descriptor to giflib and has to release
 * things by hand.
 */
#include "encoders.h"
#include <fcntl.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWriting(const std::string& path) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error("cannot write " + path);
    return f;
}

std::vector<uint8_t> rgbRow(const Canvas& canvas, int y, bool withAlpha) {
    std::vector<uint8_t> row;
    for (int x = 0; x < canvas.width(); ++x) {
        const Pixel& p = canvas.at(x, y);
        // PNG stores colour unmultiplied, so alpha is divided out; without alpha the premultiplied
        // values go out as they are, as if over black. A red of 0.25 at alpha 0.5 gives 128 with
        // alpha and 64 without.
        Rgb c = withAlpha ? p.colour() : Rgb{p.r, p.g, p.b};
        row.push_back(to8(c.r));
        row.push_back(to8(c.g));
        row.push_back(to8(c.b));
        if (withAlpha) row.push_back(to8(p.a));
    }
    return row;
}

}  // namespace

void writeGif(const std::string& path, const IndexedImage& image) {
    int error = 0;
    // Opened here rather than by giflib, which would make the file private to its owner.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    GifFileType* gif = fd >= 0 ? EGifOpenFileHandle(fd, &error) : nullptr;
    if (!gif) {
        // The descriptor belongs to giflib only once the open succeeds; until then it must be
        // closed here.
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot write " + path);
    }
    std::vector<GifColorType> colours;
    for (const Rgb8& c : image.palette) colours.push_back({c[0], c[1], c[2]});
    // giflib accepts only a power-of-two number of colours, so the palette must come in such a
    // size.
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = image.key;
    GifByteType extension[4];
    size_t extensionLength = EGifGCBToExtension(&control, extension);

    // Transparency needs the GIF89a format, and the version must be set before the screen
    // descriptor writes the header. The control extension then has to precede the image it applies
    // to.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, image.width, image.height, 8, image.key, map) == GIF_OK &&
              EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(extensionLength), extension) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    // EGifPutLine wants a mutable buffer, so each row is copied out of the const image.
    std::vector<GifPixelType> row(size_t(image.width));
    for (int y = 0; ok && y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) row[size_t(x)] = image.pixels[size_t(y) * image.width + x];
        ok = EGifPutLine(gif, row.data(), image.width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close stands first in the test so that it runs, and frees the handle, even when an
    // earlier step failed.
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok) throw std::runtime_error("failed writing " + path);
}

void writeJpeg(const std::string& path, const Canvas& canvas, int quality) {
    File file = openForWriting(path);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = JDIMENSION(canvas.width());
    info.image_height = JDIMENSION(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space set beforehand, and fills in the component table that the sampling loop
    // below overrides.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    // Full-resolution colour keeps the edges of bright lettering and markings clean.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < canvas.height(); ++y) {
        std::vector<uint8_t> row = rgbRow(canvas, y, false);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Flushes the last data to the file, so it must run before file goes out of scope.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

void writePng(const std::string& path, const Canvas& canvas) {
    File file = openForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) throw std::runtime_error("libpng setup failed for " + path);
    // The rows stay alive until the write ends, because libpng keeps only pointers to them. Both
    // vectors are built before setjmp, since a longjmp must not skip their destructors.
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < canvas.height(); ++y) rows.push_back(rgbRow(canvas, y, true));
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // libpng reports errors by jumping back here with a non-zero value; the exception is then
    // thrown from this function rather than through C code.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("failed writing " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(canvas.width()), png_uint_32(canvas.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
}
