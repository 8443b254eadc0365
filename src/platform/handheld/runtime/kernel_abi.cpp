#include "platform/handheld/runtime/kernel_abi.h"

#include <fcntl.h>
#include <cerrno>
#include <csignal>

namespace kernelAbi {

namespace {

struct Pair {
    int library;
    uint32_t kernel;
};

// The C library's open flags and the kernel's, one by one: newlib's values
// are not the kernel's (its O_NONBLOCK is the kernel's O_DIRECTORY).
const Pair openPairs[] = {
    {O_CREAT, openCreate},        {O_EXCL, openExclusive},    {O_NOCTTY, openNoCtty}, {O_TRUNC, openTruncate},
    {O_APPEND, openAppend},       {O_NONBLOCK, openNonBlock}, {O_SYNC, openSync},
#ifdef O_DIRECTORY
    {O_DIRECTORY, openDirectory},
#endif
};

// Signal numbers agree up to 15 only for some; each is named.
const Pair signalPairs[] = {
    {SIGHUP, 1},     {SIGINT, 2},   {SIGQUIT, 3},   {SIGILL, 4},   {SIGTRAP, 5},  {SIGABRT, 6},
    {SIGBUS, 7},     {SIGFPE, 8},   {SIGKILL, 9},   {SIGUSR1, 10}, {SIGSEGV, 11}, {SIGUSR2, 12},
    {SIGPIPE, 13},   {SIGALRM, 14}, {SIGTERM, 15},  {SIGCHLD, 17}, {SIGCONT, 18}, {SIGSTOP, 19},
    {SIGTSTP, 20},   {SIGTTIN, 21}, {SIGTTOU, 22},  {SIGURG, 23},  {SIGXCPU, 24}, {SIGXFSZ, 25},
    {SIGVTALRM, 26}, {SIGPROF, 27}, {SIGWINCH, 28}, {SIGSYS, 31},
};

// Kernel error numbers past the classic 1-34, which newlib numbers otherwise.
const Pair errnoPairs[] = {
    {EDEADLK, 35},       {ENAMETOOLONG, 36},  {ENOLCK, 37},        {ENOSYS, 38},          {ENOTEMPTY, 39},
    {ELOOP, 40},         {ENOMSG, 42},        {EIDRM, 43},         {ENOSTR, 60},          {ENODATA, 61},
    {ETIME, 62},         {ENOSR, 63},         {ENOLINK, 67},       {EPROTO, 71},          {EMULTIHOP, 72},
    {EBADMSG, 74},       {EOVERFLOW, 75},     {EILSEQ, 84},        {ENOTSOCK, 88},        {EDESTADDRREQ, 89},
    {EMSGSIZE, 90},      {EPROTOTYPE, 91},    {ENOPROTOOPT, 92},   {EPROTONOSUPPORT, 93}, {EOPNOTSUPP, 95},
    {EAFNOSUPPORT, 97},  {EADDRINUSE, 98},    {EADDRNOTAVAIL, 99}, {ENETDOWN, 100},       {ENETUNREACH, 101},
    {ECONNABORTED, 103}, {ECONNRESET, 104},   {ENOBUFS, 105},      {EISCONN, 106},        {ENOTCONN, 107},
    {ETIMEDOUT, 110},    {ECONNREFUSED, 111}, {EHOSTUNREACH, 113}, {EALREADY, 114},       {EINPROGRESS, 115},
    {ESTALE, 116},       {EDQUOT, 122},       {ECANCELED, 125},
};

struct FlagPair {
    uint32_t library;
    uint32_t kernel;
};
// No SA_SIGINFO: for it 2.4 builds an rt frame (handle_signal in
// arch/arm/kernel/signal.c), which only rt_sigreturn reads back, and the
// kernel layer's restorer returns through sigreturn; its handlers take one
// argument anyway.
const FlagPair sigactionPairs[] = {
    {SA_NOCLDSTOP, saNoCldStop},
#ifdef SA_ONSTACK
    {SA_ONSTACK, saOnStack},
#endif
#ifdef SA_RESTART
    {SA_RESTART, saRestart},
#endif
#ifdef SA_NODEFER
    {SA_NODEFER, saNoDefer},
#endif
#ifdef SA_RESETHAND
    {SA_RESETHAND, saResetHand},
#endif
};

}  // namespace

uint32_t openFlags(int libraryFlags) {
    uint32_t flags = static_cast<uint32_t>(libraryFlags & O_ACCMODE);
    for (const Pair& p : openPairs)
        if (libraryFlags & p.library) flags |= p.kernel;
    return flags;
}

int libraryOpenFlags(uint32_t kernelFlags) {
    int flags = static_cast<int>(kernelFlags & 3u);
    for (const Pair& p : openPairs)
        if (kernelFlags & p.kernel) flags |= p.library;
    return flags;
}

void toLibraryStat(const KernelStat& from, struct stat* to) {
    *to = {};
    to->st_dev = from.dev;
    to->st_ino = from.ino;
    to->st_mode = from.mode;
    to->st_nlink = from.nlink;
    to->st_uid = from.uid;
    to->st_gid = from.gid;
    to->st_rdev = from.rdev;
    to->st_size = static_cast<off_t>(from.size);
    to->st_blksize = static_cast<blksize_t>(from.blksize);
    to->st_blocks = static_cast<blkcnt_t>(from.blocks);
    // The kernel's times are unsigned 32-bit seconds.
    to->st_atime = static_cast<time_t>(from.atime);
    to->st_mtime = static_cast<time_t>(from.mtime);
    to->st_ctime = static_cast<time_t>(from.ctime);
}

KernelTimeval toKernel(const struct timeval& from) {
    return {static_cast<int32_t>(from.tv_sec), static_cast<int32_t>(from.tv_usec)};
}

struct timeval toLibrary(const KernelTimeval& from) {
    struct timeval to {};
    to.tv_sec = from.seconds;
    to.tv_usec = from.microseconds;
    return to;
}

KernelTimespec toKernel(const struct timespec& from) {
    return {static_cast<int32_t>(from.tv_sec), static_cast<int32_t>(from.tv_nsec)};
}

int libraryErrno(int kernelError) {
    if (kernelError <= 34) return kernelError;
    for (const Pair& p : errnoPairs)
        if (p.kernel == static_cast<uint32_t>(kernelError)) return p.library;
    return EIO;
}

int kernelSignal(int librarySignal) {
    for (const Pair& p : signalPairs)
        if (p.library == librarySignal) return static_cast<int>(p.kernel);
    return 0;
}

int librarySignal(int kernelSignal) {
    for (const Pair& p : signalPairs)
        if (static_cast<int>(p.kernel) == kernelSignal) return p.library;
    return 0;
}

uint32_t kernelSignalMask(uint32_t libraryMask) {
    uint32_t mask = 0;
    for (const Pair& p : signalPairs)
        if (p.library >= 1 && p.library <= 32 && (libraryMask & (1u << (p.library - 1))))
            mask |= 1u << (p.kernel - 1);
    return mask;
}

uint32_t librarySignalMask(uint32_t kernelMask) {
    uint32_t mask = 0;
    for (const Pair& p : signalPairs)
        if (p.library >= 1 && p.library <= 32 && (kernelMask & (1u << (p.kernel - 1))))
            mask |= 1u << (p.library - 1);
    return mask;
}

uint32_t kernelSigactionFlags(int libraryFlags) {
    uint32_t flags = 0;
    for (const FlagPair& p : sigactionPairs)
        if (static_cast<uint32_t>(libraryFlags) & p.library) flags |= p.kernel;
    return flags;
}

int librarySigactionFlags(uint32_t kernelFlags) {
    uint32_t flags = 0;
    for (const FlagPair& p : sigactionPairs)
        if (kernelFlags & p.kernel) flags |= p.library;
    return static_cast<int>(flags);
}

}  // namespace kernelAbi
