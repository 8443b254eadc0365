// The song as a desktop plays it (44,100 Hz): bright enough and wide enough
// for a desktop's speakers. Its spectrum is averaged over Hann-windowed
// stretches of the mono sum; the width is the left/right correlation.
#include "mixer_capture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <cstdio>

namespace {

using Complex = std::complex<double>;

// In-place radix-2 transform, unscaled; the length must be a power of two, as the bit reversal and
// the doubling butterflies assume.
void fft(std::vector<Complex>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // j is i with its bits reversed: for 8 entries, 1 pairs with 4 and 3 with 6. Swapping only
        // when i < j keeps a pair from being swapped back.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const Complex step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            Complex w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

struct Figures {
    double centroidHz = 0, shareAbove2k = 0, correlation = 0;
};

Figures measure(const std::vector<int16_t>& s, int rate) {
    const size_t window = 4096, frames = s.size() / 2;
    std::vector<double> power(window / 2, 0.0);
    std::vector<Complex> a(window);
    // Only whole windows count towards the spectrum: 90 s at 44,100 Hz gives 968 of them, and the
    // last 4,072 frames enter the correlation alone.
    for (size_t start = 0; start + window <= frames; start += window) {
        for (size_t i = 0; i < window; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(window));
            a[i] = hann * (double(s[2 * (start + i)]) + s[2 * (start + i) + 1]) / 2;
        }
        fft(a);
        for (size_t k = 0; k < window / 2; ++k) power[k] += std::norm(a[k]);
    }
    double total = 0, weighted = 0, above = 0;
    // Bin 0 is left out, as a constant offset is not brightness. Bins are 10.77 Hz apart at 44,100
    // Hz, so the share above 2 kHz starts at bin 186.
    for (size_t k = 1; k < window / 2; ++k) {
        double hz = double(k) * rate / double(window);
        total += power[k];
        weighted += power[k] * hz;
        if (hz > 2000) above += power[k];
    }
    // The means are taken off first, so a constant offset in the channels cannot pass for
    // likeness; 1 means equal channels up to gain, 0 uncorrelated ones.
    double ll = 0, rr = 0, lr = 0, ml = 0, mr = 0;
    for (size_t i = 0; i < frames; ++i) ml += s[2 * i], mr += s[2 * i + 1];
    ml /= double(frames), mr /= double(frames);
    for (size_t i = 0; i < frames; ++i) {
        double l = s[2 * i] - ml, r = s[2 * i + 1] - mr;
        ll += l * l, rr += r * r, lr += l * r;
    }
    // Silence makes these ratios 0/0, and the resulting NaN fails all three limits in the test.
    return {weighted / total, above / total, lr / std::sqrt(ll * rr)};
}

TEST(MusicMix, IsBrightAndWideAtTheDesktopsRate) {
    const int rate = 44100;
    MixerSession mixer(rate, 1024);
    ASSERT_TRUE(mixer.open()) << Mix_GetError();
    Mix_Music* music = Mix_LoadMUS(runPath("music/music.xm").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    std::vector<int16_t> s = mixer.captureMusic(music, size_t(90) * rate);
    Mix_FreeMusic(music);
    // captureMusic returns fewer samples if its wait times out, so this holds the figures to a
    // full 90 s.
    ASSERT_EQ(s.size(), size_t(90) * rate * 2);
    Figures f = measure(s, rate);
    std::printf(
        "music at %d Hz over 90 s: spectral centroid %.0f Hz, %.1f%% of the energy above 2 kHz, "
        "left/right correlation %.3f\n",
        rate, f.centroidHz, 100 * f.shareAbove2k, f.correlation);
    EXPECT_GE(f.centroidHz, 1000);
    EXPECT_GE(f.shareAbove2k, 0.10);
    EXPECT_LE(f.correlation, 0.8);
}

}  // namespace
