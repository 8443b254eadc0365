// The handheld's own memcpy (src/platform/handheld/runtime/word_copy.S), against the
// byte-by-byte copy, at every alignment of both pointers: under qemu-arm
// -cpu ti925t with the kernel layer's tests (scripts/arm-platform-tests.sh).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Through a pointer the compiler cannot see through: a copy of a known size
// is otherwise inlined and never reaches the library's memcpy.
void* (*volatile copy)(void*, const void*, size_t) = std::memcpy;

// Every length up to past two of the copy's 32-byte blocks with their
// tails, and the screen's rows: 640 bytes, a row less a pixel, and more.
std::vector<size_t> lengths() {
    std::vector<size_t> out;
    for (size_t n = 0; n <= 72; ++n) out.push_back(n);
    for (size_t n :
         {95u, 96u, 97u, 127u, 128u, 129u, 255u, 256u, 318u, 320u, 636u, 638u, 640u, 642u, 1279u, 1280u})
        out.push_back(n);
    return out;
}

TEST(WordCopy, EveryAlignmentCopiesExactlyTheBytes) {
    const size_t most = 1280, guard = 8;
    std::vector<unsigned char> from(most + 2 * guard), to(most + 2 * guard);
    for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<unsigned char>(i * 97 + 13 + (i >> 8));
    for (size_t n : lengths()) {
        for (size_t srcOff = 0; srcOff < 4; ++srcOff) {
            for (size_t dstOff = 0; dstOff < 4; ++dstOff) {
                std::fill(to.begin(), to.end(), 0xa5);
                unsigned char* dst = to.data() + guard + dstOff;
                const unsigned char* src = from.data() + guard + srcOff;
                ASSERT_EQ(reinterpret_cast<uintptr_t>(to.data() + guard) % 4, 0u);
                ASSERT_EQ(copy(dst, src, n), dst);
                for (size_t i = 0; i < to.size(); ++i) {
                    const unsigned char* at = to.data() + i;
                    const bool inside = at >= dst && at < dst + n;
                    const unsigned char want = inside ? src[at - dst] : 0xa5;
                    ASSERT_EQ(to[i], want) << "length " << n << ", source " << srcOff << " and destination "
                                           << dstOff << " past a word, byte " << i;
                }
            }
        }
    }
}

TEST(WordCopy, SourceBytesAreNotDisturbed) {
    std::vector<unsigned char> from(700), before, to(700);
    for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<unsigned char>(255 - i);
    before = from;
    copy(to.data() + 1, from.data() + 2, 640);
    EXPECT_EQ(from, before);
}

}  // namespace
