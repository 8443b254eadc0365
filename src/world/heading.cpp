#include "world/heading.h"

#include <cmath>

namespace {

const float pi = 3.1415927f;
const float halfPi = 1.5707964f;
const float threeHalfPi = 4.712389f;

}  // namespace

float headingTo(float dx, float ndy) {
    if (ndy == 0.0f) return dx >= 0.0f ? 0.0f : pi;
    const float a = std::atan(dx / ndy);
    return ndy > 0.0f ? a + threeHalfPi : a + halfPi;
}
