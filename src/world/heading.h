// Directions as the bullets and the enemies take them.
#pragma once

// The direction of (dx, -dy) in radians clockwise from +x; ndy is the negated
// y difference, positive when the target lies above.
float headingTo(float dx, float ndy);
