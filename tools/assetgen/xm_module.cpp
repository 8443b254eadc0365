/*
 * Turns a Module into the bytes of an XM file: a header with the order list, then the patterns,
 * then each instrument followed by its one sample. Sizes are written ahead of the data they
 * describe, so field order and widths must match the size constants. tune() stands apart: it sets
 * the pitch fields of a Sample, which must be done before encode() writes them.
 */
#include "xm_module.h"
#include <cmath>
#include <stdexcept>
#include "byte_writer.h"

namespace xm {

namespace {

constexpr uint16_t formatVersion = 0x0104;
// Counts from its own field: 4 bytes, eight 16-bit values and 256 order entries make 276.
constexpr uint32_t songHeaderSize = 276;
constexpr uint32_t instrumentHeaderSize = 263;
constexpr uint32_t sampleHeaderSize = 40;
constexpr uint16_t linearFrequencies = 1;
constexpr int maxEnvelopePoints = 12;

void writeHeader(ByteWriter& out, const Module& m) {
    out.text("Extended Module: ", 17);
    out.text(m.name, 20);
    out.u8(0x1A);
    out.text("zqv assetgen", 20);
    out.u16(formatVersion);
    out.u32(songHeaderSize);
    out.u16(uint16_t(m.order.size()));
    out.u16(0);  // restart position
    out.u16(uint16_t(m.channels));
    out.u16(uint16_t(m.patterns.size()));
    out.u16(uint16_t(m.instruments.size()));
    out.u16(linearFrequencies);
    out.u16(uint16_t(m.speed));
    out.u16(uint16_t(m.bpm));
    // The table always has 256 entries whatever the song's length, with unused ones set to 0.
    for (size_t i = 0; i < 256; ++i) out.u8(i < m.order.size() ? m.order[i] : 0);
}

// Each cell starts with a mask byte naming the fields that follow.
void writePattern(ByteWriter& out, const Pattern& p, int channels) {
    // Packed aside first, as the pattern header needs the size.
    ByteWriter packed;
    for (int i = 0; i < p.rows * channels; ++i) {
        const Cell& c = p.cells[size_t(i)];
        // The top bit marks a packed cell, so an empty one takes the single byte 0x80. A pan alone
        // gives 0x98 followed by the effect and its parameter.
        uint8_t mask = 0x80 | (c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume ? 4 : 0) |
                       (c.effect ? 8 : 0) | (c.parameter ? 16 : 0);
        packed.u8(mask);
        if (c.note) packed.u8(c.note);
        if (c.instrument) packed.u8(c.instrument);
        if (c.volume) packed.u8(c.volume);
        if (c.effect) packed.u8(c.effect);
        if (c.parameter) packed.u8(c.parameter);
    }
    // The pattern header's own length: 4 + 1 + 2 + 2 bytes.
    out.u32(9);
    out.u8(0);
    out.u16(uint16_t(p.rows));
    out.u16(uint16_t(packed.size()));
    out.append(packed);
}

void writeEnvelopePoints(ByteWriter& out, const Envelope& e) {
    // The format has room for twelve points, and unused ones are still written as zeros to keep
    // later fields in place.
    if (e.points.size() > maxEnvelopePoints) throw std::invalid_argument("too many envelope points");
    for (int i = 0; i < maxEnvelopePoints; ++i) {
        auto point = i < int(e.points.size()) ? e.points[size_t(i)] : std::pair<uint16_t, uint16_t>{0, 0};
        out.u16(point.first);
        out.u16(point.second);
    }
}

void writeInstrument(ByteWriter& out, const Instrument& ins) {
    const Sample& s = ins.sample;
    size_t start = out.size();
    out.u32(instrumentHeaderSize);
    out.text(ins.name, 22, '\0');
    out.u8(0);
    out.u16(1);  // one sample, used for every note
    out.u32(sampleHeaderSize);
    // The note map: zero for all 96 notes picks the first sample.
    out.zeros(96);
    writeEnvelopePoints(out, ins.volume);
    writeEnvelopePoints(out, Envelope{});
    out.u8(uint8_t(ins.volume.points.size()));
    out.u8(0);
    // A sustain of -1 is written as 0, and the flag byte below tells the player to ignore it.
    out.u8(uint8_t(std::max(0, ins.volume.sustain)));
    out.u8(0);  // volume loop start and end
    out.u8(0);
    out.zeros(3);  // panning sustain and loop
    out.u8(uint8_t((ins.volume.points.empty() ? 0 : 1) | (ins.volume.sustain >= 0 ? 2 : 0)));
    out.u8(0);
    out.u8(0);  // sine: the only waveform with no random numbers behind it
    out.u8(ins.vibratoSweep);
    out.u8(ins.vibratoDepth);
    out.u8(ins.vibratoRate);
    out.u16(ins.fadeout);
    // Pads to the declared header size, as the sample header is looked for there.
    out.zeros(start + instrumentHeaderSize - out.size());

    bool looped = s.loopLength > 0;
    // Lengths and loop points are in bytes here but in samples in Sample, hence the doubling.
    out.u32(uint32_t(s.data.size() * 2));
    out.u32(looped ? s.loopStart * 2 : 0);
    out.u32(looped ? s.loopLength * 2 : 0);
    out.u8(s.volume);
    out.u8(uint8_t(s.finetune));
    out.u8(uint8_t((looped ? 1 : 0) | 0x10));  // forward loop, 16-bit data
    out.u8(s.panning);
    out.u8(uint8_t(s.relativeNote));
    out.u8(0);
    out.text(ins.name, 22, '\0');

    // Sample data is stored as differences between neighbours.
    int16_t previous = 0;
    for (int16_t v : s.data) {
        // The difference may wrap: from 30000 to -30000 it is stored as 5536, and the player's
        // 16-bit sum wraps back to -30000.
        out.u16(uint16_t(int16_t(v - previous)));
        previous = v;
    }
}

}  // namespace

std::vector<uint8_t> encode(const Module& m) {
    ByteWriter out;
    writeHeader(out, m);
    for (const Pattern& p : m.patterns) writePattern(out, p, m.channels);
    for (const Instrument& ins : m.instruments) writeInstrument(out, ins);
    return out.bytes();
}

void tune(Sample& sample, double rate, int note) {
    // With linear frequencies, C-4 (note 49) plays an untuned sample at 8363 samples a second.
    double semitones = 12 * std::log2(rate / 8363.0) - (note - 49);
    // Works in 1/128 semitones, then splits off the nearest whole semitone, which keeps finetune
    // within -64 to 64. For 11025 samples a second at note 49, 612 steps give relative note 5 and
    // finetune -28.
    long steps = std::lround(semitones * 128);
    long relative = std::lround(steps / 128.0);
    sample.relativeNote = int8_t(relative);
    sample.finetune = int8_t(steps - relative * 128);
}

}  // namespace xm
