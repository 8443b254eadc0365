// Under qemu-arm the handheld build runs on the build machine's own kernel:
// the harness answers as the handheld would and then refuses every call, so
// the tuning runs its course but no command, device or launcher is reached.
// The one exception is a framebuffer file of the harness's own, given in
// ZQV_REPLAY_FRAMEBUFFER, which stands in for /dev/fb0.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/handheld/framebuffer.h"
#include "platform/handheld/handheld_system.h"
#include "platform/platform.h"
#include "replay_system.h"
#include "support/gp2x_kernel_text.h"

namespace {

const char* framebufferFile = nullptr;
bool countingPasses = false;
int framebufferFd = -1;

int openFramebufferOnly(const char* path, int) {
    if (!framebufferFile || std::strcmp(path, framebuffer::device) != 0) return -1;
    framebufferFd = ::open(framebufferFile, O_RDWR);
    return framebufferFd;
}

int closeFramebufferOnly(int fd) { return fd >= 0 && fd == framebufferFd ? ::close(fd) : -1; }

void* mapFramebufferOnly(void* addr, size_t length, int prot, int flags, int fd, off_t offset) {
    if (fd < 0 || fd != framebufferFd) return MAP_FAILED;
    return ::mmap(addr, length, prot, flags, fd, offset);
}

const HandheldSystem refusingSystem = {
    [](const char*) { return -1; },
    openFramebufferOnly,
    closeFramebufferOnly,
    mapFramebufferOnly,
    [](const char*) { return 0; },
    [](const char*) { return -1; },
    [](const char*, const char*) { return -1; },
    [](const char*, int) { return 0; },
    [](const char*, char* text, size_t size) -> long {
        return std::snprintf(text, size, "%s", gp2xKernel::cpuinfoOpen2x);
    },
};

// A framebuffer's size of zeros, so that the mapping covers real file pages.
bool makeFramebufferFile(const char* path) {
    const int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const std::vector<char> zeros(framebuffer::bytes, 0);
    const bool written = ::write(fd, zeros.data(), zeros.size()) == static_cast<ssize_t>(zeros.size());
    return ::close(fd) == 0 && written;
}

}  // namespace

void useTestSystemCalls() {
    countingPasses = std::getenv("ZQV_REPLAY_COUNT_PASSES") != nullptr;
    framebufferFile = std::getenv("ZQV_REPLAY_FRAMEBUFFER");
    if (framebufferFile && !*framebufferFile) framebufferFile = nullptr;
    if (framebufferFile && !makeFramebufferFile(framebufferFile)) {
        std::fprintf(stderr, "zqv_replay: cannot make the framebuffer file %s\n", framebufferFile);
    }
    handheldSystem = refusingSystem;
}

bool framebufferShowsScreen(SDL_Surface* screen) {
    if (!framebufferFile) return true;
    flipScreen(screen);
    const uint8_t* shown = framebufferPixels();
    if (!shown || !screen || !screen->pixels) return false;
    const uint8_t* pixels = static_cast<const uint8_t*>(screen->pixels);
    for (int32_t y = 0; y < screenHeight; ++y) {
        if (std::memcmp(shown + y * framebuffer::rowBytes, pixels + y * screen->pitch,
                        framebuffer::rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

// The counter's marker: getppid(1) counts into bucket 1, getppid(99) prints
// the buckets and stops.
void startCountingPass() {
    if (countingPasses) syscall(SYS_getppid, 1);
}

void endCountingPass() {
    if (countingPasses) syscall(SYS_getppid, 99);
}
