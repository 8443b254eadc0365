// System calls the Linux 2.4 way on the ARM: arguments in r0-r5, the call's
// number in the swi instruction itself (0x900000 + n), the result in r0, a
// failure as -errno. ARM code only: the handheld build's newlib layer.
#pragma once

#include "platform/handheld/runtime/kernel_abi.h"

namespace kernelCalls {

template <int number>
inline long call(long a = 0, long b = 0, long c = 0, long d = 0, long e = 0, long f = 0) {
    register long r0 asm("r0") = a;
    register long r1 asm("r1") = b;
    register long r2 asm("r2") = c;
    register long r3 asm("r3") = d;
    register long r4 asm("r4") = e;
    register long r5 asm("r5") = f;
    asm volatile("swi %[n]"
                 : "+r"(r0)
                 : [n] "i"(kernelAbi::swiBase + number), "r"(r1), "r"(r2), "r"(r3), "r"(r4), "r"(r5)
                 : "memory", "cc");
    return r0;
}

// A pointer as a call's argument.
inline long arg(const volatile void* p) { return reinterpret_cast<long>(p); }

// Whether a call's result is a failure, -4095..-1 by the kernel's convention.
inline bool failed(long result) {
    return static_cast<unsigned long>(result) > static_cast<unsigned long>(-4096L);
}

}  // namespace kernelCalls
