// glibc's mallinfo2 for the harness under node: emscripten's dlmalloc has
// only mallinfo, which its C library declares nowhere.
#pragma once

#include <stddef.h>

struct mallinfo {
    size_t arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
};

struct mallinfo2 {
    size_t arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
};

extern "C" struct mallinfo mallinfo();
struct mallinfo2 mallinfo2();
