#include "image_text/surface_difference.h"

#include <cstdio>
#include <cstring>

namespace {

std::string differs(const char* field, long ours, long real) {
    char text[160];
    std::snprintf(text, sizeof text, "%s: ours %ld, real %ld", field, ours, real);
    return text;
}

std::string formatDifference(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    struct Field {
        const char* name;
        long ours, real;
    };
    const Field fields[] = {
        {"BitsPerPixel", a.BitsPerPixel, b.BitsPerPixel},
        {"BytesPerPixel", a.BytesPerPixel, b.BytesPerPixel},
        {"Rmask", static_cast<long>(a.Rmask), static_cast<long>(b.Rmask)},
        {"Gmask", static_cast<long>(a.Gmask), static_cast<long>(b.Gmask)},
        {"Bmask", static_cast<long>(a.Bmask), static_cast<long>(b.Bmask)},
        {"Amask", static_cast<long>(a.Amask), static_cast<long>(b.Amask)},
        {"Rshift", a.Rshift, b.Rshift},
        {"Gshift", a.Gshift, b.Gshift},
        {"Bshift", a.Bshift, b.Bshift},
        {"Ashift", a.Ashift, b.Ashift},
        {"Rloss", a.Rloss, b.Rloss},
        {"Gloss", a.Gloss, b.Gloss},
        {"Bloss", a.Bloss, b.Bloss},
        {"Aloss", a.Aloss, b.Aloss},
        {"colorkey", static_cast<long>(a.colorkey), static_cast<long>(b.colorkey)},
        {"alpha", a.alpha, b.alpha},
        {"palette", a.palette != nullptr, b.palette != nullptr},
    };
    for (const Field& f : fields) {
        if (f.ours != f.real) return differs(f.name, f.ours, f.real);
    }
    if (!a.palette) return "";
    if (a.palette->ncolors != b.palette->ncolors)
        return differs("ncolors", a.palette->ncolors, b.palette->ncolors);
    for (int i = 0; i < a.palette->ncolors; ++i) {
        const SDL_Color& x = a.palette->colors[i];
        const SDL_Color& y = b.palette->colors[i];
        if (x.r != y.r || x.g != y.g || x.b != y.b || x.unused != y.unused) {
            char name[40];
            std::snprintf(name, sizeof name, "palette colour %d (rgb)", i);
            return differs(name, (x.r << 16) | (x.g << 8) | x.b, (y.r << 16) | (y.g << 8) | y.b);
        }
    }
    return "";
}

}  // namespace

std::string surfaceDifference(const SDL_Surface* ours, const SDL_Surface* real) {
    if (!ours || !real)
        return ours == real ? "" : differs("surface present", ours != nullptr, real != nullptr);
    if (ours->flags != real->flags) return differs("flags", static_cast<long>(ours->flags), real->flags);
    if (ours->w != real->w) return differs("w", ours->w, real->w);
    if (ours->h != real->h) return differs("h", ours->h, real->h);
    if (ours->pitch != real->pitch) return differs("pitch", ours->pitch, real->pitch);
    const std::string format = formatDifference(*ours->format, *real->format);
    if (!format.empty()) return format;
    const int rowBytes = ours->w * ours->format->BytesPerPixel;
    for (int y = 0; y < ours->h; ++y) {
        const Uint8* a = static_cast<const Uint8*>(ours->pixels) + y * ours->pitch;
        const Uint8* b = static_cast<const Uint8*>(real->pixels) + y * real->pitch;
        for (int i = 0; i < rowBytes; ++i) {
            if (a[i] != b[i]) {
                char name[60];
                std::snprintf(name, sizeof name, "pixel byte %d of row %d", i, y);
                return differs(name, a[i], b[i]);
            }
        }
    }
    return "";
}
