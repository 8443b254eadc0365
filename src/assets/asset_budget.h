// One memory budget for the handheld, whose Linux has 32 MiB (the kernel's
// include/asm-arm/arch-mmsp2/hardware.h) and leaves user programs about
// 23 MB: the game, with every asset at the largest size its check accepts,
// stays within 20 MB. Every check's limits are derived here, and the byte
// limits files are read to.
#pragma once

#include <cstddef>

const size_t handheldBudgetBytes = 20000000;

// Code, libraries, the screen and the mixer's buffers without any asset:
// 1.4 MB measured under qemu, with room to spare.
const size_t gameWithoutAssetsBytes = 2500000;

// Images: eleven files, each a surface of up to 3 bytes a pixel (a JPEG
// decodes to 24 bits) for the whole run; a backdrop converted to the 16-bit
// screen has both surfaces for a moment. The game's largest is the ground,
// 640x480. Files are read whole, and no larger than this.
const size_t imageCount = 11;
const size_t maxImagePixels = 640 * 480;
const int maxImageSide = 2048;
const size_t maxImageBytes = 1u << 20;
const size_t imageShareBytes = imageCount * 3 * maxImagePixels + 2 * maxImagePixels;

// The font: its bytes are kept for the whole run (FreeType reads glyphs from
// them), FreeType's face beside them, and a cache of each size's glyphs at
// a byte a pixel, none wider or taller than glyphReach times the size.
const size_t maxFontBytes = 1u << 20;
const int glyphReach = 3;
const size_t fontFaceBytes = 1000000;
const size_t fontGlyphsBytes = 95 * (3 * 14) * (3 * 14) + 95 * (3 * 24) * (3 * 24);
// One text's 8-bit surface, drawn and freed on every call.
const size_t maxTextSurfaceBytes = 64u << 10;
const size_t fontShareBytes = maxFontBytes + fontFaceBytes + fontGlyphsBytes + maxTextSurfaceBytes;

// The music: the module's bytes are kept while it plays; libmikmod holds
// every sample as 16 bits (twice an 8-bit sample's bytes) and each
// channel's notes of each pattern as a track, a few bytes a note.
const size_t maxMusicBytes = 512u << 10;
const size_t maxXmSampleBytes = 256u << 10;
const size_t maxXmNotes = 32768;  // patterns times rows times channels
const size_t musicShareBytes = maxMusicBytes + 2 * maxXmSampleBytes + 8 * maxXmNotes;

// The effects: three, each held converted to the mixer's rate (11,025 Hz
// on the handheld) in 16-bit stereo. While one loads, its file, SDL's copy
// of its samples and the converted copy are held at once.
const size_t soundCount = 3;
const unsigned maxWavSeconds = 3;
const size_t maxWavBytes = 576u << 10;
const size_t soundShareBytes = soundCount * maxWavSeconds * 11025 * 4 + 3 * maxWavBytes;

static_assert(maxWavBytes >= 44 + maxWavSeconds * 48000 * 4,
              "the longest WAV the check takes must be readable");
static_assert(gameWithoutAssetsBytes + imageShareBytes + fontShareBytes + musicShareBytes + soundShareBytes <=
                  handheldBudgetBytes,
              "every asset at its largest must fit the handheld's budget");
