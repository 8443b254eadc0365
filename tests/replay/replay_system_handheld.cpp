// Under qemu-arm the handheld build runs on the build machine's own kernel:
// the harness answers as the handheld would and then refuses every call, so
// the tuning runs its course but no command, device or launcher is reached.
#include "platform/handheld/handheld_system.h"
#include "replay_system.h"

#include <sys/mman.h>

#include <cstdio>

namespace {

const HandheldSystem refusingSystem = {
    [](const char*) { return -1; },
    [](const char*, int) { return -1; },
    [](int) { return -1; },
    [](void*, size_t, int, int, int, off_t) { return MAP_FAILED; },
    [](const char*) { return 0; },
    [](const char*) { return -1; },
    [](const char*, const char*) { return -1; },
    [](const char*, int) { return 0; },
    [](const char*, char* text, size_t size) -> long {
        return std::snprintf(text, size, "Processor\t: ARM920Tid(wb) rev 0 (v4l)\n");
    },
};

}  // namespace

void useTestSystemCalls() { handheldSystem = refusingSystem; }
