#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reads back what the module player will see: header, order list, pattern cells, instruments.
struct XmCell {
    uint8_t note, instrument, volume, effect, parameter;
};

struct XmFile {
    bool valid = false;
    std::string error;
    int channels = 0, speed = 0, bpm = 0, restart = 0;
    bool linearFrequencies = false;
    std::vector<int> order;
    std::vector<int> patternRows;
    std::vector<std::vector<XmCell>> patternCells;
    std::vector<int> vibratoTypes;  // one per instrument
    std::vector<int> sampleCounts;
};

XmFile readXm(const std::string& path);
