#include "world/sprite.h"

namespace {

void showFrame(Sprite& s) {
    s.frameRect.x = static_cast<Sint16>(s.width * s.frame);
    s.frameRect.y = 0;
    s.frameRect.w = static_cast<Uint16>(s.width);
    s.frameRect.h = static_cast<Uint16>(s.height);
}

}  // namespace

void Sprite::animate() {
    if (delayCounter < frameDelay) {
        ++delayCounter;
        return;
    }
    frame = (frame + 1) % frameCount;
    showFrame(*this);
    delayCounter = 0;
}

void Sprite::animateOnce(bool& finished) {
    if (finished) return;
    if (delayCounter < frameDelay) {
        ++delayCounter;
        return;
    }
    ++frame;
    showFrame(*this);
    delayCounter = 0;
    // The rectangle now lies past the strip; drawing removes the object first.
    if (frame >= frameCount) finished = true;
}
