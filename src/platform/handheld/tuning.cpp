// The handheld's speed tuning: the MMU hack module through the shell, the
// processor clock through the MMSP2's registers in /dev/mem, then the launcher.
#include "platform/handheld/clock_registers.h"
#include "platform/handheld/handheld_system.h"
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void loadMmuHack() {
    if (!onHandheld()) return;
    // Unload first, also when nothing is loaded, so a stale module never stays.
    handheldSystem.system("/sbin/rmmod mmuhack");
    handheldSystem.system("/sbin/insmod mmuhack.o");
    const int fd = handheldSystem.open("/dev/mmuhack", O_RDWR);
    if (fd >= 0) handheldSystem.close(fd);
}

void unloadMmuHack() {
    if (!onHandheld()) return;
    handheldSystem.system("/sbin/rmmod mmuhack");
}

void setCpuClock(uint32_t mhz) {
    if (!onHandheld()) return;
    const int memDevice = handheldSystem.open("/dev/mem", O_RDWR);
    if (memDevice < 0) {
        handheldSystem.puts("Open failed for /dev/mem");
        return;
    }
    // 0xC0000000 does not fit a 32-bit off_t; the C library passes the
    // offset on to the kernel as unsigned, so the wrapped value is the address.
    void* block = handheldSystem.mmap(nullptr, clockRegisters::blockBytes, PROT_READ | PROT_WRITE, MAP_SHARED,
                                      memDevice, static_cast<off_t>(clockRegisters::physicalBase));
    if (block == MAP_FAILED) {
        handheldSystem.close(memDevice);
        return;
    }
    // The mapping is never released: it lasts until the process ends or
    // becomes the launcher.
    clockRegisters::MappedRegisters regs{static_cast<volatile uint8_t*>(block)};
    clockRegisters::changeCpuClock(regs, mhz);
    handheldSystem.close(memDevice);
}

void startLauncher() {
    if (!onHandheld()) return;
    // A failed chdir changes nothing; the exec is tried anyway.
    handheldSystem.chdir("/usr/gp2x");
    // The exec drops whatever stdio still buffers, and into a file or a pipe
    // that is every line written so far.
    std::fflush(stdout);
    handheldSystem.execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu");
}
