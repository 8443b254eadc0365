// What the handheld's kernels show a program, as their sources write it
// (docs/handheld-kernel.md names the file and lines of each), for every fake
// that stands in for the device. A fake in the project's own words would
// only test the code against itself.
#pragma once

namespace gp2xKernel {

// /proc/cpuinfo as c_show prints it (arch/arm/kernel/setup.c, the same file
// in both trees): the name from arch/arm/mm/proc-arm920.S with the caches on
// and write-back, as both trees' configurations have them; "v4" and the
// endianness 'l'; the features of __arm920mmsp2_proc_info; the machine's name
// from arch/arm/mach-mmsp2/mdk.c. The revision nibble, BogoMIPS, the board
// revision and the serial come from the chip and the boot loader, not the
// sources: they are a plausible reading.
const char* const cpuinfoFirmware =
    "Processor\t: Arm920Tid(wb) rev 0 (v4l)\n"
    "BogoMIPS\t: 99.73\n"
    "Features\t: swp half thumb \n"
    "\n"
    "Hardware\t: MagicEye-MDK\n"
    "Revision\t: 0000\n"
    "Serial\t\t: 0000000000000000\n";
const char* const cpuinfoOpen2x =
    "Processor\t: Arm920Tid(wb) rev 0 (v4l)\n"
    "BogoMIPS\t: 99.73\n"
    "Features\t: swp half thumb \n"
    "\n"
    "Hardware\t: GP2X\n"
    "Revision\t: 0000\n"
    "Serial\t\t: 0000000000000000\n";

// Not the handheld: an ARMv7 board (a Cortex-A7) as today's ARM kernels
// print it ("model name", arch/arm/kernel/setup.c; "ARMv7 Processor",
// arch/arm/mm/proc-v7.S), and as 3.x kernels did, with a "Processor" line.
const char* const cpuinfoArmv7 =
    "processor\t: 0\n"
    "model name\t: ARMv7 Processor rev 5 (v7l)\n"
    "BogoMIPS\t: 38.40\n"
    "Features\t: half thumb fastmult vfp edsp neon vfpv3 tls vfpv4 idiva idivt vfpd32 lpae evtstrm \n"
    "CPU implementer\t: 0x41\n"
    "CPU architecture: 7\n"
    "CPU variant\t: 0x0\n"
    "CPU part\t: 0xc07\n"
    "CPU revision\t: 5\n"
    "\n"
    "Hardware\t: BCM2835\n"
    "Revision\t: a01041\n"
    "Serial\t\t: 00000000d2e5a7c1\n";
const char* const cpuinfoArmv7Old =
    "Processor\t: ARMv7 Processor rev 10 (v7l)\n"
    "processor\t: 0\n"
    "BogoMIPS\t: 790.52\n"
    "\n"
    "Features\t: swp half thumb fastmult vfp edsp neon vfpv3 tls \n"
    "CPU implementer\t: 0x41\n"
    "CPU architecture: 7\n"
    "CPU variant\t: 0x2\n"
    "CPU part\t: 0xc09\n"
    "CPU revision\t: 10\n"
    "\n"
    "Hardware\t: Freescale i.MX 6Quad/DualLite (Device Tree)\n"
    "Revision\t: 0000\n"
    "Serial\t\t: 0000000000000000\n";

}  // namespace gp2xKernel
