// One asset kind's target: "the check accepts the bytes, so the library's
// load (and what the game then does with the asset) raises no sanitizer
// report". Linked with libFuzzer in the fuzz build (clang), and with
// run_files.cpp everywhere else, which feeds it files (under valgrind, or
// the fixtures of crashes found).
#pragma once

#include <cstddef>
#include <cstdint>

// libFuzzer's names for a target's set-up and its one input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// True when the game would hand the bytes to the library: what a crash
// kept as a fixture must no longer be.
bool assetAccepted(const uint8_t* data, size_t size);

// The largest file of the kind the game reads.
size_t assetMaxBytes();
