/*
 * Turns a canvas into a palette image by median cut. toIndexed counts the distinct opaque colours,
 * medianCut groups them into at most 255 buckets, each bucket's average becomes a palette entry,
 * and nearest then maps the opaque pixels to entries. Index 0 is reserved for the transparent key,
 * and colours are nudged off the key both before counting and after averaging.
 */
#include "indexed_image.h"
#include <algorithm>
#include <map>

namespace {

struct Weighted {
    Rgb8 colour;
    int count;
};

using Bucket = std::vector<Weighted>;

int channelRange(const Bucket& b, int ch) {
    int lo = 255, hi = 0;
    for (const Weighted& w : b) {
        lo = std::min<int>(lo, w.colour[ch]);
        hi = std::max<int>(hi, w.colour[ch]);
    }
    return hi - lo;
}

int widestChannel(const Bucket& b) {
    int best = 0;
    for (int ch = 1; ch < 3; ++ch)
        if (channelRange(b, ch) > channelRange(b, best)) best = ch;
    return best;
}

// Splits the bucket with the widest spread at its weighted median until there are `limit`.
std::vector<Bucket> medianCut(Bucket all, size_t limit) {
    std::vector<Bucket> buckets{std::move(all)};
    while (buckets.size() < limit) {
        // The size stands for "none chosen"; if it survives the loop, each bucket holds a single
        // colour and splitting ends below the limit.
        size_t pick = buckets.size();
        int widest = 0;
        for (size_t i = 0; i < buckets.size(); ++i) {
            if (buckets[i].size() < 2) continue;
            int r = channelRange(buckets[i], widestChannel(buckets[i]));
            if (pick == buckets.size() || r > widest) {
                pick = i;
                widest = r;
            }
        }
        if (pick == buckets.size()) break;
        Bucket& b = buckets[pick];
        int ch = widestChannel(b);
        std::stable_sort(b.begin(), b.end(),
                         [ch](const Weighted& l, const Weighted& r) { return l.colour[ch] < r.colour[ch]; });
        // Counts 1, 1, 6 give total 8 and cut 2. Counts 6, 1, 1 stop at cut 0, which is raised to
        // 1 so that neither half is empty.
        long total = 0, half = 0;
        for (const Weighted& w : b) total += w.count;
        size_t cut = 0;
        while (cut < b.size() - 1 && (half += b[cut].count) * 2 < total) ++cut;
        cut = std::max<size_t>(1, cut);
        Bucket upper(b.begin() + long(cut), b.end());
        b.resize(cut);
        // b refers into buckets, so it must not be used after this call, which may reallocate.
        buckets.push_back(std::move(upper));
    }
    return buckets;
}

// Weighted by pixel count; adding n / 2 rounds to nearest. An empty bucket would divide by zero.
Rgb8 average(const Bucket& b) {
    long sum[3] = {0, 0, 0}, n = 0;
    for (const Weighted& w : b) {
        for (int ch = 0; ch < 3; ++ch) sum[ch] += long(w.colour[ch]) * w.count;
        n += w.count;
    }
    return {uint8_t((sum[0] + n / 2) / n), uint8_t((sum[1] + n / 2) / n), uint8_t((sum[2] + n / 2) / n)};
}

// Ties go to the lowest index; -1 comes back if the palette has no entry besides skip.
int nearest(const std::vector<Rgb8>& palette, Rgb8 c, int skip) {
    int best = -1;
    long bestDistance = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        if (int(i) == skip) continue;
        long d = 0;
        for (int ch = 0; ch < 3; ++ch) d += long(palette[i][ch] - c[ch]) * (palette[i][ch] - c[ch]);
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

Rgb8 awayFromKey(Rgb8 c) {
    while (sameAt16Bits(c, transparentKey)) c[1] = uint8_t(c[1] + 8);
    return c;
}

}  // namespace

// Compares the top 5, 6 and 5 bits: {248, 3, 248} matches the key, {248, 4, 248} does not.
bool sameAt16Bits(Rgb8 a, Rgb8 b) {
    return (a[0] >> 3) == (b[0] >> 3) && (a[1] >> 2) == (b[1] >> 2) && (a[2] >> 3) == (b[2] >> 3);
}

IndexedImage toIndexed(const Canvas& canvas) {
    std::map<Rgb8, int> counts;
    std::vector<Rgb8> opaque(size_t(canvas.width()) * canvas.height());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Pixel& p = canvas.at(x, y);
            if (p.a < 0.5f) continue;
            Rgb c = p.colour();
            Rgb8 c8 = awayFromKey({to8(c.r), to8(c.g), to8(c.b)});
            opaque[size_t(y) * canvas.width() + x] = c8;
            ++counts[c8];
        }
    Bucket all;
    for (const auto& [colour, count] : counts) all.push_back({colour, count});

    IndexedImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    image.key = 0;
    image.palette.push_back(transparentKey);
    // Averaging can land on the key again: five {247, 0, 255} and three {255, 8, 255} give {250,
    // 3, 255}, whose green then becomes 11.
    if (!all.empty())
        for (const Bucket& b : medianCut(all, 255)) image.palette.push_back(awayFromKey(average(b)));

    // Pads to a power of two, such as 6 entries to 8. Padding is needed only when each colour got
    // its own entry, so nearest meets an exact match before the black filler.
    size_t size = 2;
    while (size < image.palette.size()) size *= 2;
    while (image.palette.size() < size) image.palette.push_back({0, 0, 0});

    image.pixels.resize(opaque.size());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            size_t i = size_t(y) * canvas.width() + x;
            image.pixels[i] = canvas.at(x, y).a < 0.5f
                                  ? uint8_t(image.key)
                                  : uint8_t(nearest(image.palette, opaque[i], image.key));
        }
    return image;
}
