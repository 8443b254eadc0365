#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Little-endian binary output, as both RIFF and XM files want it.
class ByteWriter {
public:
    void u8(uint8_t v) { written.push_back(v); }
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    // Exactly `width` bytes: the text cut or padded with `pad`.
    void text(const std::string& s, size_t width, char pad = ' ') {
        for (size_t i = 0; i < width; ++i) u8(uint8_t(i < s.size() ? s[i] : pad));
    }
    void zeros(size_t n) { written.insert(written.end(), n, 0); }
    void append(const ByteWriter& other) {
        written.insert(written.end(), other.written.begin(), other.written.end());
    }
    size_t size() const { return written.size(); }
    const std::vector<uint8_t>& bytes() const { return written; }
    void save(const std::string& path) const;

private:
    std::vector<uint8_t> written;
};
