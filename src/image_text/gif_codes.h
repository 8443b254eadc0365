// A GIF image's LZW codes turned into pixels the way SDL_image 1.2.12's own
// decoder turns them, broken codes included: the game accepts a file that
// giflib decodes whole, and giflib lets some codes through that the two
// decoders read differently. The data blocks come from giflib.
#pragma once

#include <gif_lib.h>

#include <vector>

struct GifCodes {
    GifFileType* gif;
    std::vector<unsigned char> firstBlock;  // read with the code size
    bool firstBlockUsed;
    // The bit reader: the last two bytes of a block stay in front of the next.
    unsigned char buffer[280];
    int bit, lastBit, lastByte;
    bool done;
    // The string table: each code's prefix code and last pixel.
    int minCodeSize, codeSize, clearCode, endCode, nextCode, codeLimit;
    int firstPixel, previousCode;
    bool fresh;
    std::vector<int> prefix, suffix, stack;
};

// After DGifGetImageDesc; false when the image's data cannot be read.
bool startGifCodes(GifCodes& codes, GifFileType* gif);

// The next pixel, or a negative number at the end of the codes or on an
// error that ends them.
int nextGifPixel(GifCodes& codes);
