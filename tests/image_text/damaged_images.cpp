#include "image_text/damaged_images.h"

#include <algorithm>
#include <random>

namespace {

const int flipsPerFile = 300;
const int cutsPerFile = 30;

void add(std::vector<DamagedImage>& out, const std::string& name, const Bytes& bytes) {
    if (!bytes.empty()) out.push_back({name, bytes});
}

// A copy with the little-endian (or big-endian) field at `at` set to value;
// empty when the field lies past the end.
Bytes withField(const Bytes& d, size_t at, int bytes, unsigned value, bool bigEndian) {
    if (at + bytes > d.size()) return {};
    Bytes out = d;
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
        out[at + i] = static_cast<unsigned char>(value >> shift);
    }
    return out;
}

// Where the first image descriptor and its code size byte are.
bool gifLayout(const Bytes& d, size_t& descriptor, size_t& codeSize) {
    size_t at = 13 + ((d[10] & 0x80) ? 3u << ((d[10] & 7) + 1) : 0u);
    while (at < d.size()) {
        if (d[at] == 0x21) {
            at += 2;
            while (at < d.size() && d[at]) at += d[at] + 1u;
            ++at;
        } else if (d[at] == 0x2c && at + 10 < d.size()) {
            descriptor = at + 1;
            const unsigned flags = d[at + 9];
            codeSize = at + 10 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u);
            return true;
        } else {
            return false;
        }
    }
    return false;
}

// The campaign's broken fields, and the flags that change how an accepted
// GIF decodes: interlacing, and the graphic control's transparency.
void gifFields(std::vector<DamagedImage>& out, const Bytes& d) {
    size_t desc = 0, code = 0;
    if (d.size() < 13 || !gifLayout(d, desc, code)) return;
    const unsigned w = d[6] | (d[7] << 8), h = d[8] | (d[9] << 8);
    for (unsigned v : {0u, 16384u, 65535u}) {
        add(out, "width " + std::to_string(v), withField(d, desc + 4, 2, v, false));
        add(out, "height " + std::to_string(v), withField(d, desc + 6, 2, v, false));
    }
    add(out, "left off screen", withField(d, desc, 2, w, false));
    add(out, "top off screen", withField(d, desc + 2, 2, h, false));
    add(out, "screen 0x0", withField(withField(d, 6, 2, 0, false), 8, 2, 0, false));
    add(out, "screen 16384", withField(d, 6, 2, 16384, false));
    add(out, "cut inside a block",
        Bytes(d.begin(), d.begin() + static_cast<long>(std::min(code + 3, d.size()))));
    add(out, "no trailer", Bytes(d.begin(), d.end() - 1));
    Bytes extension(d.begin(), d.end() - 1);
    extension.insert(extension.end(), {0x21, 0xf9, 0x04});
    add(out, "trailer turned extension", extension);
    for (unsigned size : {0u, 1u, 12u, 13u, 24u, 40u, 255u}) {
        add(out, "code size " + std::to_string(size), withField(d, code, 1, size, false));
    }
    add(out, "interlaced", withField(d, desc + 8, 1, d[desc + 8] ^ 0x40u, false));
    for (size_t at = 13; at + 7 < desc; ++at) {
        if (d[at] == 0x21 && d[at + 1] == 0xf9) {
            add(out, "transparency flag flipped", withField(d, at + 3, 1, d[at + 3] ^ 1u, false));
            add(out, "transparent index 255", withField(d, at + 6, 1, 255, false));
            break;
        }
    }
}

void jpegFields(std::vector<DamagedImage>& out, const Bytes& d) {
    size_t at = 2;
    while (at + 4 <= d.size()) {
        const unsigned marker = d[at + 1];
        if (marker == 0xc0 || marker == 0xc1 || marker == 0xc2) break;
        at += 2 + ((d[at + 2] << 8) | d[at + 3]);
    }
    const size_t sof = at + 4;
    add(out, "height 0", withField(d, sof + 1, 2, 0, true));
    add(out, "width 0", withField(d, sof + 3, 2, 0, true));
    add(out, "width 65535", withField(d, sof + 3, 2, 65535, true));
    add(out, "height 65535", withField(d, sof + 1, 2, 65535, true));
    add(out, "components 0", withField(d, sof + 5, 1, 0, true));
    add(out, "precision 12", withField(d, sof, 1, 12, true));
    add(out, "no end marker", Bytes(d.begin(), d.end() - 2));
}

// FNV-1a: the same seeds on every machine.
unsigned seedOf(const std::string& name) {
    unsigned h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

std::vector<DamagedImage> damagedCopies(const std::string& name, const Bytes& intact) {
    std::vector<DamagedImage> out;
    if (intact.size() < 16) return out;
    std::mt19937 random(seedOf(name));
    const int bitCounts[] = {1, 1, 1, 2, 3, 8};
    for (int i = 0; i < flipsPerFile; ++i) {
        Bytes b = intact;
        const int bits = bitCounts[random() % 6];
        std::string spots;
        for (int k = 0; k < bits; ++k) {
            const size_t spot = random() % (b.size() * 8);
            b[spot / 8] ^= static_cast<unsigned char>(1u << (spot % 8));
            spots += " " + std::to_string(spot);
        }
        add(out, "flip" + spots, b);
    }
    for (int i = 0; i < cutsPerFile; ++i) {
        const size_t at = 1 + random() % (intact.size() - 1);
        add(out, "cut at " + std::to_string(at),
            Bytes(intact.begin(), intact.begin() + static_cast<long>(at)));
    }
    add(out, "half", Bytes(intact.begin(), intact.begin() + static_cast<long>(intact.size() / 2)));
    Bytes garbled = intact;
    for (size_t i = 64; i < garbled.size(); ++i) garbled[i] = static_cast<unsigned char>(random());
    add(out, "garbled after 64 bytes", garbled);
    if (intact[0] == 'G') {
        gifFields(out, intact);
    } else {
        jpegFields(out, intact);
    }
    return out;
}
