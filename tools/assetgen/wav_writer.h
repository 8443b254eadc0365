#pragma once
#include <string>
#include "synth.h"

// Writes a mono 16-bit PCM WAV file; throws std::runtime_error on failure.
void writeWav(const std::string& path, const synth::Signal& signal, int rate);
