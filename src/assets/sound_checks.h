// A damaged sound or music file is left unloaded, as if it were missing:
// classic SDL 1.2 crashes converting a WAV at an absurd rate, SDL_mixer
// takes any file that is not a module for another format, and both read
// chunk lengths on trust. Every file is read whole and its structure checked
// against its length before the mixer sees it.
#pragma once

#include <cstddef>
#include <vector>

#include "assets/asset_budget.h"

// A RIFF WAVE as SDL_LoadWAV_RW walks it: only "fact" and "LIST" chunks
// before "fmt ", then chunks up to "data", each inside the file; PCM, 8 or
// 16 bits, 1 or 2 channels, 8,000 to 48,000 Hz, block alignment and byte
// rate that agree; some samples, at most maxWavSeconds of them (the
// mixer holds each effect whole at its own rate).
bool wavPasses(const std::vector<unsigned char>& bytes);

// An extended module as libmikmod 3.3.11.1 reads it: one no loader it tries
// earlier would take, whose header, patterns and instruments lie inside the
// file with the widths and signedness libmikmod gives their sizes, with
// counts FastTracker 2 allows, at most maxXmNotes notes and maxXmSampleBytes
// of samples; envelopes whose
// sustain and loop points lie among their points, no Lxx past libmikmod's
// 32-point table, no Bxx past the song's end, and a sample for every note of
// every instrument played (libmikmod plays all of these as indexes,
// unchecked).
bool xmPasses(const std::vector<unsigned char>& bytes);
