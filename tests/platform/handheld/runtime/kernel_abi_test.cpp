// The translation between the C library's values and the Linux 2.4 ARM
// kernel's. The kernel's numbers are written out here as the ABI documents
// them, so the test holds both natively (glibc) and in the handheld build
// (newlib, whose values differ).
#include "platform/handheld/runtime/kernel_abi.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cerrno>
#include <csignal>

#include <cstddef>
#include <cstring>

namespace k = kernelAbi;

// Checks the translation functions against known pairs, mostly in both directions: a library value
// must become the kernel's number, and that number must come back as the library's. Library values
// are written as the macros of whichever C library is in use, so the same tables fit libraries
// with different numbers. Structures get size or offset checks as well, because the kernel reads
// and writes them by position.
TEST(KernelOpenFlags, EachLibraryFlagReachesTheKernelAsItsOwnNumber) {
    struct Case {
        int library;
        uint32_t kernel;
    };
    // The kernel column is octal: O_RDWR | O_CREAT | O_TRUNC must give 01102, and 01102 must give
    // the same three flags back.
    const Case cases[] = {
        {O_RDONLY, 0},
        {O_WRONLY, 01},
        {O_RDWR, 02},
        {O_RDWR | O_CREAT | O_TRUNC, 02 | 0100 | 01000},
        {O_WRONLY | O_APPEND, 01 | 02000},
        {O_RDONLY | O_NONBLOCK, 04000},
        {O_RDWR | O_CREAT | O_EXCL, 02 | 0100 | 0200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(k::openFlags(c.library), c.kernel) << std::oct << c.library;
        EXPECT_EQ(k::libraryOpenFlags(c.kernel), c.library) << std::oct << c.kernel;
    }
}

TEST(KernelOpenFlags, NonBlockIsNeverTheKernelsDirectoryFlag) {
    EXPECT_EQ(k::openFlags(O_NONBLOCK) & k::openDirectory, 0u);
    EXPECT_EQ(k::openFlags(O_CREAT) & k::openAppend, 0u);
}

TEST(KernelStat, FieldsAndUnsignedTimesReachTheLibrarysStat) {
    k::KernelStat kernel{};
    kernel.dev = 0x0301;
    // 123456 is 0x1E240, too big for 16 bits; a 16-bit ino_t keeps 0xE240, which is 57920.
    kernel.ino = 123456;
    kernel.mode = 0100644;
    kernel.nlink = 2;
    kernel.uid = 500;
    kernel.gid = 100;
    kernel.size = 153600;
    kernel.blksize = 4096;
    kernel.blocks = 304;
    // One more than the largest signed 32-bit value: read as signed it would come out as
    // -2147483648.
    kernel.mtime = 0x80000000u;  // past 2038: unsigned in the kernel
    kernel.atime = 1;
    kernel.ctime = 1700000000u;
    struct stat status;
    // Filled with ones so that a checked field which is not written, or written only in its lower
    // half, shows up as a wrong value.
    std::memset(&status, 0xff, sizeof status);
    k::toLibraryStat(kernel, &status);
    EXPECT_EQ(status.st_dev, 0x0301u);
    // newlib's ino_t is 16 bits wide: the number is kept as far as it fits.
    EXPECT_EQ(status.st_ino, static_cast<ino_t>(123456u));
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_EQ(status.st_nlink, 2u);
    EXPECT_EQ(status.st_uid, 500u);
    EXPECT_EQ(status.st_gid, 100u);
    EXPECT_EQ(status.st_size, 153600);
    EXPECT_EQ(status.st_blksize, 4096);
    EXPECT_EQ(status.st_blocks, 304);
    EXPECT_EQ(static_cast<long long>(status.st_atime), 1);
    EXPECT_EQ(static_cast<long long>(status.st_ctime), 1700000000LL);
    // A 32-bit signed time_t cannot hold 2147483648, so the check is made where the type is wider.
    if (sizeof(time_t) > 4) {
        EXPECT_EQ(static_cast<long long>(status.st_mtime), 0x80000000LL);
    }
}

// The times lie 8 bytes apart although each value takes 4. A member added, dropped or resized
// ahead of one of these fields would shift it and make the kernel's data land in the wrong place.
TEST(KernelStat, LayoutIsTheKernels) {
    EXPECT_EQ(offsetof(k::KernelStat, ino), 4u);
    EXPECT_EQ(offsetof(k::KernelStat, mode), 8u);
    EXPECT_EQ(offsetof(k::KernelStat, size), 20u);
    EXPECT_EQ(offsetof(k::KernelStat, atime), 32u);
    EXPECT_EQ(offsetof(k::KernelStat, mtime), 40u);
    EXPECT_EQ(offsetof(k::KernelStat, ctime), 48u);
}

TEST(KernelTime, TimevalAndTimespecNarrowToThirtyTwoBits) {
    struct timeval tv {};
    tv.tv_sec = 1700000000;
    tv.tv_usec = 999999;
    const k::KernelTimeval kernel = k::toKernel(tv);
    EXPECT_EQ(kernel.seconds, 1700000000);
    EXPECT_EQ(kernel.microseconds, 999999);
    const struct timeval back = k::toLibrary(kernel);
    EXPECT_EQ(back.tv_sec, tv.tv_sec);
    EXPECT_EQ(back.tv_usec, tv.tv_usec);
    struct timespec ts {};
    ts.tv_sec = 0;
    ts.tv_nsec = 50000000;  // SDL_Delay(50)
    const k::KernelTimespec kts = k::toKernel(ts);
    EXPECT_EQ(kts.seconds, 0);
    EXPECT_EQ(kts.nanoseconds, 50000000);
    // Two 32-bit values make 8 bytes and two such pairs 16, whatever the width of the library's
    // own time_t.
    EXPECT_EQ(sizeof(k::KernelTimeval), 8u);
    EXPECT_EQ(sizeof(k::KernelItimerval), 16u);
}

TEST(KernelSignals, NumbersAndMasksBothWays) {
    struct Case {
        int library, kernel;
    };
    const Case cases[] = {{SIGHUP, 1},   {SIGINT, 2},   {SIGABRT, 6},  {SIGBUS, 7},   {SIGUSR1, 10},
                          {SIGSEGV, 11}, {SIGPIPE, 13}, {SIGALRM, 14}, {SIGTERM, 15}, {SIGCHLD, 17}};
    for (const Case& c : cases) {
        EXPECT_EQ(k::kernelSignal(c.library), c.kernel) << c.library;
        EXPECT_EQ(k::librarySignal(c.kernel), c.library) << c.kernel;
        // Signal n sits at bit n - 1 in both masks: the kernel's SIGCHLD, 17, is 1 << 16, or
        // 0x10000.
        const uint32_t libraryBit = 1u << (c.library - 1);
        EXPECT_EQ(k::kernelSignalMask(libraryBit), 1u << (c.kernel - 1)) << c.library;
        EXPECT_EQ(k::librarySignalMask(1u << (c.kernel - 1)), libraryBit) << c.kernel;
    }
    EXPECT_EQ(k::kernelSignal(0), 0);
    // A kernel number without a library counterpart gives 0, which is no signal, and not some
    // other signal's number.
    EXPECT_EQ(k::librarySignal(63), 0);
}

TEST(KernelErrno, KernelNumbersBecomeTheLibrarysNames) {
    struct Case {
        int kernel, library;
    };
    // 4000 stands for a number the translation does not know, which must come out as EIO.
    const Case cases[] = {{2, ENOENT},  {4, EINTR},       {11, EAGAIN},     {25, ENOTTY}, {36, ENAMETOOLONG},
                          {38, ENOSYS}, {95, EOPNOTSUPP}, {110, ETIMEDOUT}, {4000, EIO}};
    for (const Case& c : cases) EXPECT_EQ(k::libraryErrno(c.kernel), c.library) << c.kernel;
}

TEST(KernelSigaction, FlagsBothWays) {
    EXPECT_EQ(k::kernelSigactionFlags(SA_NOCLDSTOP), k::saNoCldStop);
    // The restorer flag belongs to the kernel's side and must be dropped on the way back.
    EXPECT_EQ(k::librarySigactionFlags(k::saNoCldStop | k::saRestorer), SA_NOCLDSTOP);
#ifdef SA_RESTART
    EXPECT_EQ(k::kernelSigactionFlags(SA_RESTART), k::saRestart);
#endif
    // 2.4 answers SA_SIGINFO with an rt frame, which the layer's sigreturn
    // restorer would misread: it never reaches the kernel.
#ifdef SA_SIGINFO
    EXPECT_EQ(k::kernelSigactionFlags(SA_SIGINFO | SA_NOCLDSTOP), k::saNoCldStop);
#endif
    // All bits set includes whichever bit the library uses for SA_SIGINFO, so this holds even
    // where that macro is not defined.
    EXPECT_EQ(k::kernelSigactionFlags(-1) & k::saSigInfo, 0u);
}
