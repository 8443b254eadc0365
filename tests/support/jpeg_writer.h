// A JPEG encoded here with libjpeg, of the shape a test asks for: the asset
// checks', the broken-asset campaign's extremes and the image layer's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

// The first scans of a progressive script that sends every coefficient band
// of each of three components a bit at a time from bit 10: DC first, then
// each AC band (2,112 scans in all; fewer if asked).
std::vector<jpeg_scan_info> progressiveScans(size_t scans);

struct JpegShape {
    int width, height, components;
    J_COLOR_SPACE space;
    std::vector<jpeg_scan_info> scans;  // none: baseline
    bool fullChroma;                    // every component at full resolution
};

// Encodes the picture whose byte i of row y is sample(i, y).
std::vector<unsigned char> writeJpeg(const JpegShape& shape, JSAMPLE (*sample)(int i, int y));
