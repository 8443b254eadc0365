#include "platform/handheld/handheld_system.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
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

// Whether text, up to end, begins with word, in any case.
const char* skipWord(const char* text, const char* end, const char* word) {
    for (; *word; ++word, ++text) {
        if (text == end || std::tolower(static_cast<unsigned char>(*text)) !=
                               std::tolower(static_cast<unsigned char>(*word)))
            return nullptr;
    }
    return text;
}

const char* skipBlanks(const char* text, const char* end) {
    while (text != end && (*text == ' ' || *text == '\t')) ++text;
    return text;
}

}  // namespace

bool namesArm920(const char* cpuinfo) {
    // The handheld's 2.4 kernels print "Processor\t: Arm920Tid(wb) rev 0 (v4l)":
    // the name in mixed case (arch/arm/mm/proc-arm920.S), the line by
    // c_show in arch/arm/kernel/setup.c. Newer kernels say "model name".
    for (const char* line = cpuinfo; line && *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        const char* at = skipWord(line, end, "Processor");
        if (at) at = skipBlanks(at, end);
        if (at && at != end && *at == ':' && skipWord(skipBlanks(at + 1, end), end, "Arm920T")) return true;
        line = *end ? end + 1 : end;
    }
    return false;
}

const HandheldSystem realHandheldSystem = {
    ::system, openReal, ::close, ::mmap, ::puts, ::chdir, execlReal, ::access, readTextReal,
};

HandheldSystem handheldSystem = realHandheldSystem;

bool onHandheld() {
    if (handheldSystem.access("/usr/gp2x/gp2xmenu", X_OK) != 0) return false;
    char cpuinfo[4096];
    if (handheldSystem.readText("/proc/cpuinfo", cpuinfo, sizeof cpuinfo) <= 0) return false;
    return namesArm920(cpuinfo);
}
