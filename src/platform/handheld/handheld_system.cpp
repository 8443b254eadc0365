#include "platform/handheld/handheld_system.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int openReal(const char* path, int flags) { return ::open(path, flags); }
int execlReal(const char* path, const char* arg0) { return ::execl(path, arg0, static_cast<char*>(nullptr)); }
long readTextReal(const char* path, char* text, size_t size) {
    if (size == 0) return -1;
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) return -1;
    size_t count = 0;
    while (count + 1 < size) {
        const ssize_t got = ::read(fd, text + count, size - 1 - count);
        if (got <= 0) break;
        count += static_cast<size_t>(got);
    }
    ::close(fd);
    text[count] = '\0';
    return static_cast<long>(count);
}

}  // namespace

const HandheldSystem realHandheldSystem = {
    ::system, openReal, ::close, ::mmap, ::puts, ::chdir, execlReal, ::access, readTextReal,
};

HandheldSystem handheldSystem = realHandheldSystem;

bool onHandheld() {
    if (handheldSystem.access("/usr/gp2x/gp2xmenu", X_OK) != 0) return false;
    char cpuinfo[4096];
    if (handheldSystem.readText("/proc/cpuinfo", cpuinfo, sizeof cpuinfo) <= 0) return false;
    return std::strstr(cpuinfo, "ARM920T") != nullptr;
}
