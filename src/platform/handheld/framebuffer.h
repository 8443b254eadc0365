// The handheld's screen: the framebuffer device mapped, 320x240 RGB565 in
// rows of 640 bytes, into which each flip copies the picture SDL drew (the
// handheld's SDL has only its dummy video driver, whose screen is memory).
// No vertical-blank wait and no page flip: the copy goes straight in.
#pragma once

#include <cstdint>

#include "platform/game_terms.h"

namespace framebuffer {
const char* const device = "/dev/fb0";
const uint32_t rowBytes = screenWidth * 2;
const uint32_t bytes = rowBytes * screenHeight;
}  // namespace framebuffer

// Copies a 320x240 16-bit picture whose rows are pitch bytes apart into the
// framebuffer, mapped at the first call. Off the handheld, or when the device
// cannot be opened or mapped, it does nothing.
void showOnFramebuffer(const uint8_t* pixels, uint32_t pitch);

// The mapped framebuffer, or null: what the last copy put there.
const uint8_t* framebufferPixels();

// Forgets the mapping, so that a test starts afresh.
void resetFramebuffer();
