/*
 * Parses an XM module from memory into the order list, unpacked pattern cells and per-instrument
 * facts that tests inspect. Reader keeps one cursor and a failure flag that stays set, so readXm
 * can read on without checking each value and report a short file once at the end. Sections are
 * walked in file order, with each next position worked out from lengths stored in the file.
 */
#include "xm_reader.h"
#include <fstream>
#include <iterator>

namespace {

class Reader {
public:
    explicit Reader(std::vector<uint8_t> bytes) : source(std::move(bytes)) {}
    bool has(size_t n) const { return offset + n <= source.size(); }
    uint8_t u8() { return has(1) ? source[offset++] : (failedRead = true, 0); }
    uint16_t u16() {
        // Two statements fix the order of the reads, low byte first: bytes 04 01 give 0x0104.
        uint16_t lo = u8();
        return uint16_t(lo | (u8() << 8));
    }
    uint32_t u32() {
        uint32_t lo = u16();
        return lo | (uint32_t(u16()) << 16);
    }
    std::string text(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += char(u8());
        return s;
    }
    void seek(size_t to) { offset = to <= source.size() ? to : (failedRead = true, source.size()); }
    size_t where() const { return offset; }
    bool failed() const { return failedRead; }

private:
    std::vector<uint8_t> source;
    size_t offset = 0;
    bool failedRead = false;
};

XmCell readCell(Reader& r) {
    XmCell c{};
    uint8_t first = r.u8();
    // With the top bit set, the low five bits tell which fields follow: 0x83 brings a note and an
    // instrument. Otherwise the byte is the note itself and the other four fields all follow.
    uint8_t mask = (first & 0x80) ? first : 0x1F;
    if (!(first & 0x80))
        c.note = first;
    else if (mask & 1)
        c.note = r.u8();
    if (mask & 2) c.instrument = r.u8();
    if (mask & 4) c.volume = r.u8();
    if (mask & 8) c.effect = r.u8();
    if (mask & 16) c.parameter = r.u8();
    return c;
}

}  // namespace

XmFile readXm(const std::string& path) {
    XmFile xm;
    std::ifstream in(path, std::ios::binary);
    Reader r(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    if (r.text(17) != "Extended Module: ") {
        xm.error = "not an XM file";
        return xm;
    }
    r.seek(58);
    if (r.u16() != 0x0104) xm.error = "unexpected version";
    // The header size counts from its own offset, 60.
    size_t headerEnd = 60 + r.u32();
    int songLength = r.u16();
    xm.restart = r.u16();
    xm.channels = r.u16();
    int patterns = r.u16(), instruments = r.u16();
    xm.linearFrequencies = r.u16() & 1;
    xm.speed = r.u16();
    xm.bpm = r.u16();
    for (int i = 0; i < 256; ++i) {
        int o = r.u8();
        if (i < songLength) xm.order.push_back(o);
    }
    r.seek(headerEnd);
    for (int p = 0; p < patterns && !r.failed(); ++p) {
        size_t start = r.where();
        uint32_t headerLength = r.u32();
        r.u8();
        int rows = r.u16();
        size_t packed = r.u16();
        r.seek(start + headerLength);
        size_t dataEnd = r.where() + packed;
        std::vector<XmCell> cells;
        while (r.where() < dataEnd && !r.failed()) cells.push_back(readCell(r));
        xm.patternRows.push_back(rows);
        xm.patternCells.push_back(cells);
    }
    for (int i = 0; i < instruments && !r.failed(); ++i) {
        size_t start = r.where();
        uint32_t size = r.u32();
        r.text(23);
        int samples = r.u16();
        xm.sampleCounts.push_back(samples);
        if (samples == 0) {
            r.seek(start + size);
            // Keeps vibratoTypes in step with the instrument numbers, though no byte is read for
            // an instrument without samples.
            xm.vibratoTypes.push_back(0);
            continue;
        }
        r.u32();
        r.seek(start + 235);
        xm.vibratoTypes.push_back(r.u8());
        r.seek(start + size);
        // An instrument's sample headers, 40 bytes each, all come before its sample data, so the
        // lengths are summed and skipped together.
        uint32_t dataBytes = 0;
        for (int s = 0; s < samples; ++s) {
            dataBytes += r.u32();
            r.seek(r.where() + 36);
        }
        r.seek(r.where() + dataBytes);
    }
    if (r.failed()) xm.error = "file ends early";
    xm.valid = xm.error.empty();
    return xm;
}
