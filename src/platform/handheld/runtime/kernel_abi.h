// The Linux 2.4 kernel's side of the system calls, as its ARM interface
// documents them (the old ABI: number in the swi, 32-bit time, its own flag
// values), and the translation from and to the C library's values. Plain
// data and arithmetic: it builds and is tested on any machine.
#pragma once

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdint>
#include <ctime>

namespace kernelAbi {

// Numbers from the kernel's ARM system-call table; each call is made as
// swi 0x900000 + number.
enum SystemCall : int {
    sysExit = 1,
    sysFork = 2,
    sysRead = 3,
    sysWrite = 4,
    sysOpen = 5,
    sysClose = 6,
    sysUnlink = 10,
    sysExecve = 11,
    sysChdir = 12,
    sysLseek = 19,

    sysGetpid = 20,
    sysAccess = 33,
    sysKill = 37,
    sysRename = 38,
    sysMkdir = 39,
    sysRmdir = 40,
    sysDup = 41,
    sysPipe = 42,
    sysTimes = 43,
    sysBrk = 45,
    sysIoctl = 54,
    sysFcntl = 55,
    sysDup2 = 63,
    sysGetppid = 64,
    sysSigaction = 67,
    sysGettimeofday = 78,
    sysMunmap = 91,
    sysSetitimer = 104,
    sysGetitimer = 105,
    sysStat = 106,
    sysFstat = 108,
    sysWait4 = 114,
    sysSigreturn = 119,
    sysMprotect = 125,
    sysSigprocmask = 126,
    sysNewselect = 142,
    sysNanosleep = 162,
    sysGetcwd = 183,
    sysMmap2 = 192,
};
constexpr uint32_t swiBase = 0x900000;

// Open flags (octal, as the kernel's ARM headers spell them).
constexpr uint32_t openReadOnly = 0, openWriteOnly = 01, openReadWrite = 02, openCreate = 0100,
                   openExclusive = 0200, openNoCtty = 0400, openTruncate = 01000, openAppend = 02000,
                   openNonBlock = 04000, openSync = 010000, openDirectory = 040000;

// The kernel's struct stat for the ARM (newstat and newfstat): 64 bytes,
// 16-bit ids and 32-bit times.
struct KernelStat {
    uint16_t dev, pad1;
    uint32_t ino;
    uint16_t mode, nlink, uid, gid, rdev, pad2;
    uint32_t size, blksize, blocks;
    uint32_t atime, atimeNs, mtime, mtimeNs, ctime, ctimeNs;
    uint32_t unused4, unused5;
};
static_assert(sizeof(KernelStat) == 64, "the kernel's ARM struct stat is 64 bytes");

// 2.4's time_t and suseconds_t are 32 bits wide.
struct KernelTimeval {
    int32_t seconds, microseconds;
};
struct KernelTimespec {
    int32_t seconds, nanoseconds;
};
struct KernelItimerval {
    KernelTimeval interval, value;
};

// The old sigaction (call 67): a one-word mask, and the restorer the kernel
// returns through when SA_RESTORER is set.
struct KernelSigaction {
    uint32_t handler;
    uint32_t mask;
    uint32_t flags;
    uint32_t restorer;
};
constexpr uint32_t saNoCldStop = 0x00000001, saSigInfo = 0x00000004, saRestorer = 0x04000000,
                   saOnStack = 0x08000000, saRestart = 0x10000000, saNoDefer = 0x40000000,
                   saResetHand = 0x80000000;

uint32_t openFlags(int libraryFlags);
int libraryOpenFlags(uint32_t kernelFlags);
void toLibraryStat(const KernelStat& from, struct stat* to);
KernelTimeval toKernel(const struct timeval& from);
struct timeval toLibrary(const KernelTimeval& from);
KernelTimespec toKernel(const struct timespec& from);
// The C library's errno for a kernel error number (the positive value of
// what a failed call returns).
int libraryErrno(int kernelError);
// Signal numbers both ways; 0 for a signal the other side does not have.
int kernelSignal(int librarySignal);
int librarySignal(int kernelSignal);
// A mask of the C library's signals (bit n-1 for signal n) as the kernel's.
uint32_t kernelSignalMask(uint32_t libraryMask);
uint32_t librarySignalMask(uint32_t kernelMask);
uint32_t kernelSigactionFlags(int libraryFlags);
int librarySigactionFlags(uint32_t kernelFlags);

}  // namespace kernelAbi
