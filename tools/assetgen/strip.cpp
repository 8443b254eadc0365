/*
 * Lays animation frames side by side, frame i starting at x = i * size.
 */
#include "art.h"

namespace art {

Canvas strip(int frames, int size, Canvas (*frame)(int, bool), bool variant) {
    Canvas out(frames * size, size);
    for (int i = 0; i < frames; ++i) out.draw(frame(i, variant), i * size, 0);
    return out;
}

}  // namespace art
