// The operating-system calls the handheld's tuning makes, behind one table so
// that tests can run the handheld logic against fakes: a test must never run a
// module command, open /dev/mem or map physical memory on the machine it runs on.
#pragma once

#include <sys/types.h>

#include <cstddef>

struct HandheldSystem {
    int (*system)(const char* command);
    int (*open)(const char* path, int flags);
    int (*close)(int fd);
    void* (*mmap)(void* addr, size_t length, int prot, int flags, int fd, off_t offset);
    int (*puts)(const char* line);
    int (*chdir)(const char* path);
    // execl(path, arg0, NULL); returns only on failure.
    int (*execl)(const char* path, const char* arg0);
    // Whether the tuning is on the handheld itself (see onHandheld).
    int (*access)(const char* path, int mode);
    // Up to size - 1 bytes of a file into text, zero-terminated: the count,
    // or -1 when it cannot be read.
    long (*readText)(const char* path, char* text, size_t size);
};

// The real calls.
extern const HandheldSystem realHandheldSystem;

// The table the tuning calls through; realHandheldSystem unless a test swaps it.
extern HandheldSystem handheldSystem;

// The handheld's own files, never a build machine's: its launcher is there
// and /proc/cpuinfo names the ARM920T. Anywhere else (a PC running this build
// under qemu-arm, an ARMv7 board, a handheld without /proc) every
// handheld-only operation does nothing.
bool onHandheld();

// Whether /proc/cpuinfo's text has a "Processor" line naming an ARM920T,
// in any case, as the handheld's kernels print it.
bool namesArm920(const char* cpuinfo);
