#include "platform/handheld/framebuffer.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <cstring>

#include "platform/handheld/handheld_system.h"

namespace {

bool mappingTried = false;
uint8_t* mapped = nullptr;

void mapFramebuffer() {
    mappingTried = true;
    if (!onHandheld()) return;
    const int fd = handheldSystem.open(framebuffer::device, O_RDWR);
    if (fd < 0) return;
    void* at = handheldSystem.mmap(nullptr, framebuffer::bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    handheldSystem.close(fd);
    if (at != MAP_FAILED) mapped = static_cast<uint8_t*>(at);
}

}  // namespace

void showOnFramebuffer(const uint8_t* pixels, uint32_t pitch) {
    if (!mappingTried) mapFramebuffer();
    if (!mapped || !pixels || pitch < framebuffer::rowBytes) return;
    if (pitch == framebuffer::rowBytes) {
        std::memcpy(mapped, pixels, framebuffer::bytes);
        return;
    }
    for (int32_t y = 0; y < screenHeight; ++y) {
        std::memcpy(mapped + y * framebuffer::rowBytes, pixels + y * pitch, framebuffer::rowBytes);
    }
}

const uint8_t* framebufferPixels() { return mapped; }

void resetFramebuffer() {
    mappingTried = false;
    mapped = nullptr;
}
