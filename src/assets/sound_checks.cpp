#include "assets/sound_checks.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

// Little-endian fields, read only where the caller checked they fit.
struct Bytes {
    const std::vector<unsigned char>& b;

    bool fits(size_t at, uint64_t n) const { return at <= b.size() && n <= b.size() - at; }
    uint32_t u16(size_t at) const { return b[at] | b[at + 1] << 8; }
    uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
    bool is(size_t at, const char* tag) const { return fits(at, 4) && std::memcmp(&b[at], tag, 4) == 0; }
};

bool fmtPasses(const Bytes& f, size_t at, uint32_t length) {
    if (length < 16) return false;
    const uint32_t encoding = f.u16(at), channels = f.u16(at + 2), rate = f.u32(at + 4);
    const uint32_t byteRate = f.u32(at + 8), blockAlign = f.u16(at + 12), bits = f.u16(at + 14);
    return encoding == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 8000 &&
           rate <= 48000 && blockAlign == channels * bits / 8 && byteRate == rate * blockAlign;
}

// Parses one chunk header at at; false unless its body lies before end.
bool chunkAt(const Bytes& f, size_t at, size_t end, uint32_t& length) {
    if (at > end || end - at < 8) return false;
    length = f.u32(at + 4);
    return length <= end - at - 8;
}

// The module as libmikmod 3.3.11.1 reads it (loaders/load_xm.c), field by
// field, with its widths and signedness; where its reading is unclear the
// module is refused.

const uint32_t xmPositionJump = 0xb;        // effect B
const uint32_t xmSetEnvelopePosition = 21;  // effect L
const uint32_t xmMaxInstruments = 128;

// What the patterns ask of the instruments, checked once these are read.
struct XmUse {
    uint32_t songLength;
    uint32_t instruments;
    bool played[xmMaxInstruments + 1];
};

// The notes as XM_ReadNote reads them: packed notes, until the packed size
// is used up or every row of every channel is read. Lxx goes to the envelope
// point xx (libmikmod takes the tick for a point index) of a 32-point table;
// Bxx past the song's end has the player read its order table past the end
// (DoPTEffectD on the same row, mplayer.c); an instrument number past the
// module's is one libmikmod's player skips and the check refuses.
bool xmNotesPass(const Bytes& f, size_t at, uint32_t packed, uint32_t notes, XmUse& use) {
    const size_t end = at + packed;
    for (uint32_t n = 0; n < notes && at < end; ++n) {
        const uint32_t first = f.b[at];
        uint32_t instrument = 0, effect = 0, parameter = 0;
        if (first & 0x80) {
            ++at;
            for (uint32_t field = 0; field < 5; ++field) {
                if (!(first & 1u << field)) continue;
                if (at >= end) return false;
                if (field == 1) instrument = f.b[at];
                if (field == 3) effect = f.b[at];
                if (field == 4) parameter = f.b[at];
                ++at;
            }
        } else {
            if (end - at < 5) return false;
            instrument = f.b[at + 1];
            effect = f.b[at + 3];
            parameter = f.b[at + 4];
            at += 5;
        }
        if (effect == xmSetEnvelopePosition && parameter >= 32) return false;
        if (effect == xmPositionJump && parameter >= use.songLength) return false;
        if (instrument > use.instruments) return false;
        use.played[instrument] = true;
    }
    return true;
}

// libmikmod reads the pattern's packed size as a signed 16-bit number (one
// of 32,768 or more fails its load) and refuses any packing but 0.
bool xmPatternsPass(const Bytes& f, size_t& at, uint32_t patterns, uint32_t channels, XmUse& use) {
    // libmikmod keeps every channel's notes of every pattern as a track.
    uint64_t notes = 0;
    for (uint32_t i = 0; i < patterns; ++i) {
        if (!f.fits(at, 9)) return false;
        const uint32_t header = f.u32(at), packing = f.b[at + 4], rows = f.u16(at + 5),
                       packed = f.u16(at + 7);
        notes += uint64_t{rows} * channels;
        if (header < 9 || packing != 0 || rows < 1 || rows > 256 || packed >= 0x8000 || notes > maxXmNotes ||
            !f.fits(at, header) || !f.fits(at + header, packed) ||
            !xmNotesPass(f, at + header, packed, rows * channels, use)) {
            return false;
        }
        at += header + packed;
    }
    return true;
}

// FastTracker 2 keeps at most 12 points. libmikmod caps the count but plays
// an envelope that is on (two points or more) by its sustain and loop points
// as indexes, unchecked.
bool xmEnvelopePasses(const Bytes& f, size_t points, size_t sustain, size_t loop, size_t flags) {
    const uint32_t count = f.b[points], on = f.b[flags];
    if (count > 12) return false;
    if (!(on & 1) || count < 2) return true;
    const bool sustainInside = !(on & 2) || f.b[sustain] < count;
    const bool loopInside = !(on & 4) || (f.b[loop] < count && f.b[loop + 1] < count);
    return sustainInside && loopInside;
}

// The patch header after an instrument's first 33 bytes, read whole by
// libmikmod whatever the instrument's size: the sample map, two envelopes of
// 12 points, their counts, sustain and loop points and flags, then vibrato
// and fade-out, 241 bytes in all.
const uint32_t xmPatchHeaderEnd = 241;
const uint32_t xmSampleMap = 33, xmNotes = 96;

// libmikmod reads every sample header as 40 bytes, whatever the instrument
// says.
const uint32_t xmSampleHeader = 40;

bool xmPatchHeaderPasses(const Bytes& f, size_t at, uint32_t samples) {
    // A note whose map names no sample of the instrument leaves the channel
    // on the last instrument's envelopes with this one's points (libmikmod's
    // StartEnvelope then reads point 65,535).
    for (uint32_t note = 0; note < xmNotes; ++note) {
        if (f.b[at + xmSampleMap + note] >= samples) return false;
    }
    return xmEnvelopePasses(f, at + 225, at + 227, at + 228, at + 233) &&
           xmEnvelopePasses(f, at + 226, at + 230, at + 231, at + 234);
}

// The instrument's size as LoadInstruments reads it: a signed 16-bit number
// decides whether the patch header is read at all (one of 65,565 is taken
// for 29 bytes), and an instrument without samples that is longer than 29
// bytes has its next one read 33 bytes on, not at its end. Only the sizes
// on which both readings agree pass: 29 or 33 bytes without samples, 241 to
// 32,767 with some.
bool xmInstrumentsPass(const Bytes& f, size_t& at, const XmUse& use) {
    uint64_t allSamples = 0;
    uint32_t sampleCount = 0;
    for (uint32_t i = 0; i < use.instruments; ++i) {
        if (!f.fits(at, 29)) return false;
        const uint32_t size = f.u32(at), samples = f.u16(at + 27);
        if (size < 29 || size >= 0x8000 || !f.fits(at, size)) return false;
        if (samples == 0) {
            // Played, it is an instrument with no sample for any note.
            if ((size != 29 && size != 33) || use.played[i + 1]) return false;
            at += size;
            continue;
        }
        if (samples > 16 || size < xmPatchHeaderEnd || !xmPatchHeaderPasses(f, at, samples)) return false;
        if (f.u32(at + 29) != xmSampleHeader) return false;
        at += size;
        if (!f.fits(at, uint64_t{samples} * xmSampleHeader)) return false;
        uint64_t data = 0;
        for (uint32_t s = 0; s < samples; ++s, at += xmSampleHeader) data += f.u32(at);
        allSamples += data;
        sampleCount += samples;
        if (!f.fits(at, data) || allSamples > maxXmSampleBytes) return false;
        at += data;
    }
    // libmikmod refuses a module without samples.
    return sampleCount > 0;
}

// Loaders SDL_mixer 1.2.12 has libmikmod try before its XM one
// (MikMod_RegisterAllLoaders, playercode/mlreg.c: 669, AMF, ASY, DSM, FAR,
// GDM, IT, IMF, MOD, MED, MTM, OKT, S3M, STM, STX, ULT, UMX, UNI, then XM),
// and its unpackers before them all (ML_TryUnpack). Those that look at the
// first bytes cannot take "Extended Module: "; these look further in, and a
// module any of them would take is refused (their own tests: MOD_CheckType
// at 1080, IMF_Test's "IM10" at 60, S3M_Test's "SCRM" at 44, STX_Test's at
// 60, STM_Test's tracker signatures at 20).
bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

bool modTag(const unsigned char* id) {
    const auto is = [id](const char* tag, size_t n, size_t from) {
        return std::memcmp(id + from, tag, n) == 0;
    };
    return is("M.K.", 4, 0) || is("M!K!", 4, 0) ||
           ((is("FLT", 3, 0) || is("EXO", 3, 0)) && (id[3] == '4' || id[3] == '8')) || is("OKTA", 4, 0) ||
           is("CD81", 4, 0) || (is("CHN", 3, 1) && digit(id[0])) ||
           ((is("CH", 2, 2) || is("CN", 2, 2)) && digit(id[0]) && digit(id[1]));
}

bool anotherLoaderTakes(const Bytes& f) {
    if (f.fits(1080, 4) && modTag(&f.b[1080])) return true;
    if (f.is(60, "IM10") || f.is(44, "SCRM") || f.is(60, "SCRM")) return true;
    for (const char* signature : {"!Scream!", "BMOD2STM", "WUZAMOD!"}) {
        if (std::memcmp(&f.b[20], signature, 8) == 0) return true;
    }
    return false;
}

}  // namespace

bool wavPasses(const std::vector<unsigned char>& bytes) {
    const Bytes f{bytes};
    if (!f.is(0, "RIFF") || !f.is(8, "WAVE")) return false;
    const uint32_t riffLength = f.u32(4);
    if (riffLength < 4 || riffLength > bytes.size() - 8) return false;
    const size_t end = 8 + size_t{riffLength};
    // No pad bytes after odd chunks: SDL 1.2 does not skip them either.
    size_t at = 12;
    uint32_t length = 0;
    for (;; at += 8 + length) {
        if (!chunkAt(f, at, end, length)) return false;
        if (!f.is(at, "fact") && !f.is(at, "LIST")) break;
    }
    if (!f.is(at, "fmt ") || !fmtPasses(f, at + 8, length)) return false;
    const uint32_t blockAlign = f.u16(at + 20), byteRate = f.u32(at + 16);
    do {
        at += 8 + length;
        if (!chunkAt(f, at, end, length)) return false;
    } while (!f.is(at, "data"));
    return length >= blockAlign && length <= uint64_t{maxWavSeconds} * byteRate;
}

bool xmPasses(const std::vector<unsigned char>& bytes) {
    const Bytes f{bytes};
    if (!f.fits(0, 80) || std::memcmp(bytes.data(), "Extended Module: ", 17) != 0 || bytes[37] != 0x1a ||
        f.u16(58) != 0x0104 || anotherLoaderTakes(f)) {
        return false;
    }
    const uint32_t header = f.u32(60), songLength = f.u16(64), restart = f.u16(66), channels = f.u16(68);
    const uint32_t patterns = f.u16(70), instruments = f.u16(72), tempo = f.u16(76), bpm = f.u16(78);
    // libmikmod takes a header of 20 to 276 bytes, the order table inside it.
    if (songLength < 1 || songLength > 256 || header < 20 + songLength || header > 20 + 256 ||
        !f.fits(60, header) || restart > 255 || channels < 1 || channels > 32 || patterns > 256 ||
        instruments > xmMaxInstruments || tempo < 1 || tempo > 31 || bpm < 32 || bpm > 255) {
        return false;
    }
    XmUse use = {};
    use.songLength = songLength;
    use.instruments = instruments;
    size_t at = 60 + size_t{header};
    return xmPatternsPass(f, at, patterns, channels, use) && xmInstrumentsPass(f, at, use);
}
