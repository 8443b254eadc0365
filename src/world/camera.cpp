#include "world/camera.h"

#include <cstring>

#include "platform/game_terms.h"

Camera* camera = new Camera;

namespace {

const int32_t viewWidth = screenWidth;
const int32_t viewHeight = screenHeight;
const int32_t marginX = 80;
const int32_t marginY = 60;

// -32769 < d < 32768, read from the bits of d (NaN fails): once a sprite and
// a pass, and on the handheld a float compare is a library call. Floats of
// one sign order as their bits do.
bool truncatesToSixteenBits(float d) {
    uint32_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const uint32_t magnitude = bits & 0x7fffffffu;
    return (bits >> 31) ? magnitude < 0x47000100u : magnitude < 0x47000000u;  // 32769, 32768
}

// One axis of the follow rule. The far-margin scroll adds (size - (view -
// margin)) computed in integers, as the game always has.
float followAxis(float pos, float& view, float world, int32_t size, int32_t viewSize, int32_t margin) {
    const float s = static_cast<float>(size);
    if (view > 0.0f) {
        if (pos < view + margin) {
            view = pos - margin;
            pos = view + margin;
        }
    } else {
        view = 0.0f;
        if (pos < 0.0f) pos = 0.0f;
    }
    if (view < world - viewSize) {
        if (pos > ((view - s) + viewSize) - margin) {
            view = pos + static_cast<float>(size - (viewSize - margin));
            pos = ((view - s) + viewSize) - margin;
        }
    } else {
        if (pos > world - s) pos = world - s;
        view = world - viewSize;
    }
    return pos;
}

}  // namespace

WorldPoint Camera::follow(float x, float y, int32_t width, int32_t height) {
    x = followAxis(x, viewX, worldWidth, width, viewWidth, marginX);
    y = followAxis(y, viewY, worldHeight, height, viewHeight, marginY);
    return {x, y};
}

void Camera::centreView() {
    viewX = 160.0f;
    viewY = 120.0f;
}

void Camera::resetView() {
    viewX = 0.0f;
    viewY = 0.0f;
}

ScreenPoint Camera::toScreen(float x, float y) const {
    // Truncation toward zero: 0.7 pixels left of the view is still column 0.
    return {static_cast<int16_t>(static_cast<int32_t>(x - viewX)),
            static_cast<int16_t>(static_cast<int32_t>(y - viewY))};
}

bool Camera::placeOnScreen(float x, float y, ScreenPoint& at) const {
    // toScreen and fitsScreen in one: each difference taken once.
    const float dx = x - viewX;
    const float dy = y - viewY;
    if (!truncatesToSixteenBits(dx) || !truncatesToSixteenBits(dy)) return false;
    at = {static_cast<int16_t>(static_cast<int32_t>(dx)), static_cast<int16_t>(static_cast<int32_t>(dy))};
    return true;
}

bool Camera::fitsScreen(float x, float y) const {
    // The same differences as toScreen, before they are truncated toward zero.
    return truncatesToSixteenBits(x - viewX) && truncatesToSixteenBits(y - viewY);
}
