#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Small signal-processing helpers shared by the instruments and the effects.
namespace synth {

constexpr double pi = 3.14159265358979323846;
// The game mixes at this rate; sounds made for it are never resampled on the way out.
constexpr int mixRate = 11025;

using Signal = std::vector<float>;

inline double noteFrequency(int xmNote) { return 440.0 * std::pow(2.0, (xmNote - 58) / 12.0); }

// A state-variable filter in trapezoidal form: stable at any cutoff below half the rate.
class Filter {
public:
    struct Out {
        float low, band, high;
    };
    Out step(float in, float cutoffHz, float q = 0.7f, int rate = mixRate) {
        double g = std::tan(pi * std::min(double(cutoffHz), 0.45 * rate) / rate), k = 1.0 / q;
        double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = in - state2, v1 = a1 * state1 + a2 * v3, v2 = state2 + a2 * state1 + a3 * v3;
        state1 = 2 * v1 - state1;
        state2 = 2 * v2 - state2;
        return {float(v2), float(v1), float(in - k * v1 - v2)};
    }

private:
    double state1 = 0, state2 = 0;
};

inline float peak(const Signal& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

inline void normalise(Signal& s, float target) {
    float p = peak(s);
    if (p > 0)
        for (float& v : s) v *= target / p;
}

// Ramps the last samples to zero so a cut-off tail does not click.
inline void fadeOut(Signal& s, int samples) {
    int n = int(s.size());
    for (int i = std::max(0, n - samples); i < n; ++i) s[size_t(i)] *= float(n - 1 - i) / samples;
}

inline void softClip(Signal& s, float drive) {
    for (float& v : s) v = std::tanh(drive * v) / std::tanh(drive);
}

inline int16_t toPcm(float v) { return int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

}  // namespace synth
