#include "effects.h"
#include "prng.h"

namespace effects {

namespace {

using synth::mixRate;
using synth::pi;
using synth::Signal;

Signal seconds(double s) { return Signal(size_t(s * mixRate)); }

float attack(double t, double time) { return float(1 - std::exp(-t / time)); }

// A square wave with only the harmonics the mixing rate can carry.
float bandLimitedSquare(double phase, double hz) {
    double v = 0;
    for (int h = 1; h * hz < 0.42 * mixRate; h += 2) v += std::sin(h * phase) / h;
    return float(v);
}

void finish(Signal& s, float drive, float level) {
    synth::softClip(s, drive);
    synth::normalise(s, level);
    synth::fadeOut(s, mixRate / 100);
}

}  // namespace

Signal playerFire() {
    Signal s = seconds(0.13);
    Prng random(21);
    synth::Filter hiss;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        double hz = 360 + 1500 * std::exp(-t / 0.022);
        phase += 2 * pi * hz / mixRate;
        float tone = bandLimitedSquare(phase, hz) * float(std::exp(-t / 0.05));
        float click = hiss.step(random.range(-1, 1), 3000, 0.8f).band * float(std::exp(-t / 0.006));
        s[i] = (tone + 0.8f * click) * attack(t, 0.0008);
    }
    finish(s, 1.4f, 0.72f);
    return s;
}

// Softer and shorter than the player's own shot: enemies fire often, on a
// channel at full volume, and must neither drown the player's fire nor clip
// the mix.
Signal enemyFire() {
    Signal s = seconds(0.12);
    double carrier = 0, modulator = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        double hz = 260 + 620 * std::exp(-t / 0.03);
        carrier += 2 * pi * hz / mixRate;
        modulator += 2 * pi * hz * 0.5 / mixRate;
        double index = 0.6 + 1.8 * std::exp(-t / 0.03);
        float fm = float(std::sin(carrier + index * std::sin(modulator)));
        s[i] = fm * float(std::exp(-t / 0.035)) * attack(t, 0.001);
    }
    finish(s, 1.2f, 0.26f);
    return s;
}

Signal explosion() {
    Signal s = seconds(0.85);
    Prng random(23);
    synth::Filter roar;
    double phase = 0, crackle = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        phase += 2 * pi * (38 + 90 * std::exp(-t / 0.07)) / mixRate;
        float thump = float(std::sin(phase) * std::exp(-t / 0.22));
        double cutoff = 250 + 3600 * std::exp(-t / 0.13);
        float noise = roar.step(random.range(-1, 1), float(cutoff), 0.9f).low * float(std::exp(-t / 0.28));
        // Sparse pops that thin out as the fire dies.
        if (random.uniform() < 0.012 * std::exp(-t / 0.3)) crackle = random.range(-1, 1);
        crackle *= 0.93;
        s[i] = (0.9f * thump + 1.1f * noise + 0.5f * float(crackle)) * attack(t, 0.002);
    }
    finish(s, 1.8f, 0.85f);
    return s;
}

}  // namespace effects
