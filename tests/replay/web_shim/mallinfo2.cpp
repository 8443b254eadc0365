// Under node the harness's mallinfo2 is emscripten's dlmalloc mallinfo
// (malloc.h beside this file).
#include <malloc.h>

struct mallinfo2 mallinfo2() {
    const struct mallinfo m = mallinfo();
    struct mallinfo2 m2 {};
    m2.uordblks = m.uordblks;
    m2.hblkhd = m.hblkhd;
    return m2;
}
