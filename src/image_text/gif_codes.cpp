#include "image_text/gif_codes.h"

namespace {

const int maxBits = 12;
const int tableSize = 1 << maxBits;

// The next data block into buffer from byte 2: its length, 0 at the block
// that ends the image's data or when there is none.
int nextBlock(GifCodes& c) {
    if (!c.firstBlockUsed) {
        c.firstBlockUsed = true;
        const int count = static_cast<int>(c.firstBlock.size());
        for (int i = 0; i < count; ++i) c.buffer[2 + i] = c.firstBlock[static_cast<size_t>(i)];
        return count;
    }
    GifByteType* block = nullptr;
    if (DGifGetCodeNext(c.gif, &block) == GIF_ERROR || !block) return 0;
    const int count = block[0];
    for (int i = 0; i < count; ++i) c.buffer[2 + i] = block[1 + i];
    return count;
}

// One code of size bits, least significant bit first. A code must end
// before the last bit read so far, else the next block is fetched; past the
// last block, -1.
int nextCode(GifCodes& c, int size) {
    if (c.bit + size >= c.lastBit) {
        if (c.done) return -1;
        c.buffer[0] = c.buffer[c.lastByte - 2];
        c.buffer[1] = c.buffer[c.lastByte - 1];
        const int count = nextBlock(c);
        if (count == 0) c.done = true;
        c.lastByte = 2 + count;
        c.bit = c.bit - c.lastBit + 16;
        c.lastBit = (2 + count) * 8;
    }
    int code = 0;
    for (int i = c.bit, j = 0; j < size; ++i, ++j) code |= ((c.buffer[i / 8] >> (i % 8)) & 1) << j;
    c.bit += size;
    return code;
}

void resetTable(GifCodes& c) {
    for (int i = 0; i < tableSize; ++i) {
        c.prefix[i] = 0;
        c.suffix[i] = i < c.clearCode ? i : 0;
    }
    c.codeSize = c.minCodeSize + 1;
    c.codeLimit = 2 * c.clearCode;
    c.nextCode = c.clearCode + 2;
    c.stack.clear();
}

int popPixel(GifCodes& c) {
    const int pixel = c.stack.back();
    c.stack.pop_back();
    return pixel;
}

}  // namespace

bool startGifCodes(GifCodes& c, GifFileType* gif) {
    int minCodeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &minCodeSize, &block) == GIF_ERROR || minCodeSize > maxBits) return false;
    c.gif = gif;
    c.firstBlock.assign(block ? block + 1 : nullptr, block ? block + 1 + block[0] : nullptr);
    c.firstBlockUsed = false;
    for (unsigned char& b : c.buffer) b = 0;
    c.bit = c.lastBit = 0;
    c.lastByte = 2;
    c.done = false;
    c.minCodeSize = minCodeSize;
    c.clearCode = 1 << minCodeSize;
    c.endCode = c.clearCode + 1;
    c.prefix.assign(tableSize, 0);
    c.suffix.assign(tableSize, 0);
    resetTable(c);
    c.fresh = true;
    return true;
}

int nextGifPixel(GifCodes& c) {
    if (c.fresh) {
        c.fresh = false;
        do {
            c.firstPixel = c.previousCode = nextCode(c, c.codeSize);
        } while (c.firstPixel == c.clearCode);
        return c.firstPixel;
    }
    if (!c.stack.empty()) return popPixel(c);
    int code;
    while ((code = nextCode(c, c.codeSize)) >= 0) {
        if (code == c.clearCode) {
            resetTable(c);
            c.firstPixel = c.previousCode = nextCode(c, c.codeSize);
            return c.firstPixel;
        }
        if (code == c.endCode) return -2;
        const int incoming = code;
        // A code not yet in the table repeats the previous string and its
        // first pixel, whether or not it is the next one to be defined.
        if (code >= c.nextCode) {
            c.stack.push_back(c.firstPixel);
            code = c.previousCode;
        }
        while (code >= c.clearCode) {
            // SDL_image stops at an entry that is its own prefix; a longer
            // loop, which would overrun its stack, ends the codes here.
            if (code >= tableSize || code == c.prefix[code] || c.stack.size() >= 2u * tableSize) return -3;
            c.stack.push_back(c.suffix[code]);
            code = c.prefix[code];
        }
        c.firstPixel = c.suffix[code];
        c.stack.push_back(c.firstPixel);
        if (c.nextCode < tableSize) {
            c.prefix[c.nextCode] = c.previousCode;
            c.suffix[c.nextCode] = c.firstPixel;
            ++c.nextCode;
            if (c.nextCode >= c.codeLimit && c.codeLimit < tableSize) {
                c.codeLimit *= 2;
                ++c.codeSize;
            }
        }
        c.previousCode = incoming;
        return popPixel(c);
    }
    return code;
}
