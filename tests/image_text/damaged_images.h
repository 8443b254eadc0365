// Damaged copies of an image file, of the kinds the broken-asset campaign
// makes (scripts/fuzz_assets.py, tests/replay/hostile_assets.sh): flipped
// bits, cuts, random bytes after the header, and broken fields.
#pragma once

#include <string>
#include <vector>

struct DamagedImage {
    std::string name;
    std::vector<unsigned char> bytes;
};

using Bytes = std::vector<unsigned char>;

// Seeded by name, so that every run makes the same copies.
std::vector<DamagedImage> damagedCopies(const std::string& name, const Bytes& intact);
