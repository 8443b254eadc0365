#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The parts of a FastTracker 2 extended module this game's music uses.
namespace xm {

constexpr uint8_t keyOff = 97;

struct Envelope {
    std::vector<std::pair<uint16_t, uint16_t>> points;  // tick, value 0..64
    int sustain = -1;                                   // point index held until key-off
};

struct Sample {
    std::vector<int16_t> data;
    uint32_t loopStart = 0, loopLength = 0;  // in samples; no loop when the length is 0
    uint8_t volume = 64;
    int8_t finetune = 0;      // 1/128 semitone
    int8_t relativeNote = 0;  // semitones
    uint8_t panning = 128;
};

struct Instrument {
    std::string name;
    Sample sample;
    Envelope volume;
    uint16_t fadeout = 0;
    uint8_t vibratoDepth = 0, vibratoSweep = 0, vibratoRate = 0;  // sine auto-vibrato
};

struct Cell {
    uint8_t note = 0, instrument = 0, volume = 0, effect = 0, parameter = 0;
};

struct Pattern {
    int rows = 64;
    std::vector<Cell> cells;  // row-major, one per channel
};

struct Module {
    std::string name;
    int channels = 8;
    int speed = 6, bpm = 125;
    std::vector<uint8_t> order;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;
};

std::vector<uint8_t> encode(const Module& module);

// Sets the sample's relative note and finetune so that `note` plays it at `rate` samples a second.
void tune(Sample& sample, double rate, int note);

}  // namespace xm
