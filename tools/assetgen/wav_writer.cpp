/*
 * Packs the samples first, because the header in front of them must state their size.
 */
#include "wav_writer.h"
#include <fstream>
#include <stdexcept>
#include "byte_writer.h"

void writeWav(const std::string& path, const synth::Signal& signal, int rate) {
    ByteWriter data;
    for (float v : signal) data.u16(uint16_t(synth::toPcm(v)));

    ByteWriter wav;
    wav.text("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header.
    wav.u32(uint32_t(36 + data.bytes().size()));
    wav.text("WAVE", 4);
    wav.text("fmt ", 4);
    wav.u32(16);
    wav.u16(1);  // PCM
    wav.u16(1);  // mono
    wav.u32(uint32_t(rate));
    wav.u32(uint32_t(rate * 2));
    wav.u16(2);
    wav.u16(16);
    wav.text("data", 4);
    wav.u32(uint32_t(data.bytes().size()));
    wav.append(data);
    wav.save(path);
}
