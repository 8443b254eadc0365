#pragma once
#include <vector>
#include "xm_module.h"

// The band, numbered as the module's instruments (from 1).
namespace band {

enum Instrument : uint8_t { kick = 1, snare, closedHat, openHat, crash, bass, pluck, lead, pad };

// Each instrument's sample is built around this note, so notes near it are resampled least.
constexpr int bassBase = 22;
constexpr int pluckBase = 53;  // E-4
constexpr int leadBase = 65;   // E-5
constexpr int padBase = 49;    // C-4

std::vector<xm::Instrument> instruments();

}  // namespace band
