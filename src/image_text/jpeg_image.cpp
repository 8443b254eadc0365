#include "image_text/jpeg_image.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>

#include "image_text/surface_size.h"

namespace {

const int bufferBytes = 4096;

struct SourceReader {
    jpeg_source_mgr manager;
    SDL_RWops* source;
    JOCTET buffer[bufferBytes];
};

void startReading(j_decompress_ptr) {}

// At the end of the data a supplied end marker lets libjpeg finish what it
// has, with a warning, as SDL_image's reader does.
boolean fillBuffer(j_decompress_ptr info) {
    SourceReader& r = *reinterpret_cast<SourceReader*>(info->src);
    int n = SDL_RWread(r.source, r.buffer, 1, bufferBytes);
    if (n <= 0) {
        r.buffer[0] = 0xff;
        r.buffer[1] = JPEG_EOI;
        n = 2;
    }
    r.manager.next_input_byte = r.buffer;
    r.manager.bytes_in_buffer = static_cast<size_t>(n);
    return TRUE;
}

void skipBytes(j_decompress_ptr info, long count) {
    jpeg_source_mgr& m = *info->src;
    if (count <= 0) return;
    while (count > static_cast<long>(m.bytes_in_buffer)) {
        count -= static_cast<long>(m.bytes_in_buffer);
        fillBuffer(info);
    }
    m.next_input_byte += count;
    m.bytes_in_buffer -= static_cast<size_t>(count);
}

void stopReading(j_decompress_ptr) {}

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

void failed(j_common_ptr info) { std::longjmp(reinterpret_cast<Failure*>(info->err)->escape, 1); }

void quiet(j_common_ptr) {}

// SDL_image's surfaces: RGB bytes in memory order; CMYK as 32 bits.
SDL_Surface* surfaceFor(jpeg_decompress_struct& info) {
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    if (!surfaceFits(w, h, info.out_color_space == JCS_CMYK ? 4 : 3)) return nullptr;
    // Masks that name the bytes in memory order on either byte order.
    const Uint32 one = 1;
    const bool little = *reinterpret_cast<const Uint8*>(&one) == 1;
    if (info.out_color_space == JCS_CMYK) {
        return little ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                             0xff000000)
                      : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x0000ff00, 0x00ff0000, 0xff000000,
                                             0x000000ff);
    }
    return little ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x0000ff, 0x00ff00, 0xff0000, 0)
                  : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
}

// No object with a destructor lives here: longjmp leaves this frame. The
// surface goes through a pointer the caller frees on failure.
bool decode(jpeg_decompress_struct& info, SourceReader& reader, SDL_Surface*& surface) {
    if (setjmp(reinterpret_cast<Failure*>(info.err)->escape)) {
        SDL_SetError("JPEG loading error");
        return false;
    }
    jpeg_create_decompress(&info);
    info.src = &reader.manager;
    jpeg_read_header(&info, TRUE);
    info.out_color_space = info.num_components == 4 ? JCS_CMYK : JCS_RGB;
    info.quantize_colors = FALSE;
    jpeg_calc_output_dimensions(&info);
    surface = surfaceFor(info);
    if (!surface) {
        SDL_SetError("Out of memory");
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<Uint8*>(surface->pixels) + info.output_scanline * surface->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

// SDL_image's walk over the segments: each marker's length must reach
// inside the data, and the start of the scan is taken as proof.
bool looksLikeJpeg(SDL_RWops* source) {
    const int start = SDL_RWtell(source);
    Uint8 magic[4];
    bool jpeg = SDL_RWread(source, magic, 2, 1) == 1 && magic[0] == 0xff && magic[1] == 0xd8;
    while (jpeg) {
        if (SDL_RWread(source, magic, 1, 2) != 2 || magic[0] != 0xff) {
            jpeg = false;
        } else if (magic[1] == 0xff) {
            SDL_RWseek(source, -1, RW_SEEK_CUR);  // padding
        } else if (magic[1] == 0xd9) {
            break;
        } else if (magic[1] >= 0xd0 && magic[1] < 0xd9) {
            // markers without a length
        } else if (SDL_RWread(source, magic + 2, 1, 2) != 2) {
            jpeg = false;
        } else {
            const int at = SDL_RWtell(source);
            const int size = (magic[2] << 8) + magic[3];
            const int end = SDL_RWseek(source, size - 2, RW_SEEK_CUR);
            if (end != at + size - 2) jpeg = false;
            if (magic[1] == 0xda) break;
        }
    }
    SDL_RWseek(source, start, RW_SEEK_SET);
    return jpeg;
}

SDL_Surface* loadJpeg(SDL_RWops* source) {
    const int start = SDL_RWtell(source);
    jpeg_decompress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = failed;
    failure.manager.output_message = quiet;
    SourceReader reader;
    reader.manager.init_source = startReading;
    reader.manager.fill_input_buffer = fillBuffer;
    reader.manager.skip_input_data = skipBytes;
    reader.manager.resync_to_restart = jpeg_resync_to_restart;
    reader.manager.term_source = stopReading;
    reader.manager.next_input_byte = nullptr;
    reader.manager.bytes_in_buffer = 0;
    reader.source = source;
    SDL_Surface* surface = nullptr;
    const bool ok = decode(info, reader, surface);
    jpeg_destroy_decompress(&info);
    if (ok) return surface;
    if (surface) SDL_FreeSurface(surface);
    SDL_RWseek(source, start, RW_SEEK_SET);
    return nullptr;
}
