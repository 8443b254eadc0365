#pragma once
#include "xm_module.h"

// The title and battle theme: A minor, 136 beats a minute, about 78 seconds a pass.
namespace song {

constexpr int speed = 6;  // ticks a row
constexpr int bpm = 136;  // with speed 6, also beats a minute at four rows a beat
constexpr int rowsPerPattern = 64;

xm::Module compose();

// How long one pass of the order list lasts, in seconds.
double lengthSeconds(const xm::Module& module);

}  // namespace song
