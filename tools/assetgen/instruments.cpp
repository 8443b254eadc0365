/*
 * Synthesises the samples of the band and wraps them as module instruments. Drums and the pluck
 * are one-shots: a signal is computed sample by sample, then oneShot levels, fades, converts and
 * tunes it. Bass, lead and pad go through loopedSample, which builds an attack followed by a loop
 * that repeats exactly. The noise generators have fixed seeds, so each run gives the same sound.
 */
#include "instruments.h"
#include "prng.h"
#include "synth.h"

namespace band {

namespace {

using synth::mixRate;
using synth::pi;
using synth::Signal;

constexpr float headroom = 0.9f;

Signal seconds(double s) { return Signal(size_t(s * mixRate)); }

// Tunes for note 49, which suits the drums; a sound built at another pitch has to be tuned again
// afterwards, as pluckInstrument does.
xm::Sample oneShot(Signal s, int volume, int panning = 128) {
    synth::normalise(s, headroom);
    synth::fadeOut(s, 40);
    xm::Sample out;
    for (float v : s) out.data.push_back(synth::toPcm(v));
    out.volume = uint8_t(volume);
    out.panning = uint8_t(panning);
    xm::tune(out, mixRate, 49);
    return out;
}

// Drums are made at the mixing rate and played at C-4, which plays them unchanged.
xm::Instrument drum(const char* name, Signal s, int volume, int panning = 128) {
    xm::Instrument ins;
    ins.name = name;
    ins.sample = oneShot(std::move(s), volume, panning);
    return ins;
}

Signal kickSound() {
    Signal s = seconds(0.34);
    // The phase is accumulated because the frequency moves: it starts at 164 Hz and sinks towards
    // 44 Hz, passing about 88 Hz after 0.03 s. Multiplying the current frequency by t would bend
    // the pitch wrongly.
    double phase = 0;
    Prng random(11);
    synth::Filter click;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        phase += 2 * pi * (44 + 120 * std::exp(-t / 0.03)) / mixRate;
        float body = float(std::sin(phase) * std::exp(-t / 0.15));
        float snap = click.step(random.range(-1, 1), 2500).low * float(std::exp(-t / 0.004));
        s[i] = body + 0.6f * snap;
    }
    synth::softClip(s, 1.6f);
    return s;
}

Signal snareSound() {
    Signal s = seconds(0.24);
    Prng random(12);
    synth::Filter tone;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        // These two pitches are steady, so the phase comes straight from t. The body dies faster
        // than the hiss, which leaves noise as the tail.
        float body =
            float((std::sin(2 * pi * 190 * t) + 0.5 * std::sin(2 * pi * 330 * t)) * std::exp(-t / 0.045));
        float hiss = tone.step(random.range(-1, 1), 2800, 0.6f).band * float(std::exp(-t / 0.075));
        s[i] = 0.55f * body + 1.2f * hiss;
    }
    synth::softClip(s, 1.3f);
    return s;
}

// Closed and open hats share this recipe and differ in length, decay and seed.
Signal hatSound(double length, double decay, uint64_t seed) {
    Signal s = seconds(length);
    Prng random(seed);
    synth::Filter high;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        s[i] = high.step(random.range(-1, 1), 3600, 0.8f).high * float(std::exp(-t / decay));
    }
    return s;
}

Signal crashSound() {
    Signal s = seconds(1.5);
    Prng random(15);
    synth::Filter high, shimmer;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        // One noise value feeds both filters, so the two layers come from the same source; each
        // filter keeps state and has to be stepped once per sample.
        float n = random.range(-1, 1);
        float air = high.step(n, 2600, 0.7f).high + 0.5f * shimmer.step(n, 4300, 2.f).band;
        // The second factor starts at zero and rises within a few milliseconds, which avoids a
        // click at the start.
        s[i] = air * float(std::exp(-t / 0.5) * (1 - std::exp(-t / 0.003)));
    }
    return s;
}

// Sums band-limited harmonics; `shape` gives each harmonic's level.
template <typename Shape>
float additive(double phase, int harmonics, Shape shape) {
    double v = 0;
    // Counting starts at 1, so a shape may divide by h.
    for (int h = 1; h <= harmonics; ++h) v += shape(h) * std::sin(h * phase);
    return float(v);
}

// A looping tone: `voices` detuned copies, each a whole number of cycles in `cycles`
// periods of `period` samples, so the loop joins without a seam.
struct LoopedTone {
    // Keep harmonics below half of period, or the highest ones fold back as false tones: 17
    // samples allow 8, and the lead uses 6.
    int period, cycles, voices, harmonics;
    // Frequency at which a harmonic is cut to half of its 1 / sqrt(h) level.
    double rolloffHz;
};

xm::Sample loopedSample(const LoopedTone& tone, int baseNote, double attackSeconds, int volume, int panning) {
    // Every voice turns a whole number of times in this many samples, so the sample after the
    // loop's end equals the one at its start.
    int loopLength = tone.period * tone.cycles;
    int attack = int(attackSeconds * mixRate);
    double cycleHz = double(mixRate) / tone.period;
    Signal s(size_t(attack + loopLength));
    for (size_t i = 0; i < s.size(); ++i) {
        // The extra brightness is 3 at the first sample and is faded linearly to nothing at the
        // loop start, so the timbre does not jump there. With no attack, as in the pad, the
        // division by attack is not reached.
        double t = double(i) / mixRate;
        // The attack is brighter; the loop holds the settled timbre.
        double bright = i < size_t(attack) ? 1 + 3 * std::exp(-t / 0.03) * (1 - double(i) / attack) : 1;
        double v = 0;
        for (int k = 0; k < tone.voices; ++k) {
            // One voice gives offset 0, two give -1 and 0, three give -1, 0 and 1.
            int offset = k - tone.voices / 2;
            double phase = 2 * pi * double(tone.cycles + offset) * double(i) / loopLength;
            v += additive(phase, tone.harmonics, [&](int h) {
                double f = h * cycleHz / (bright * tone.rolloffHz);
                return (1.0 / std::sqrt(h)) / (1 + f * f);
            });
        }
        s[i] = float(v);
    }
    synth::normalise(s, headroom);
    xm::Sample out;
    for (float v : s) out.data.push_back(synth::toPcm(v));
    out.loopStart = uint32_t(attack);
    out.loopLength = uint32_t(loopLength);
    out.volume = uint8_t(volume);
    out.panning = uint8_t(panning);
    // Tuned to the voices' mean pitch.
    double meanCycles = tone.cycles + (tone.voices % 2 ? 0.0 : -0.5);
    double heardHz = mixRate * meanCycles / loopLength;
    // The rate is scaled by wanted over heard pitch, so the base note sounds at its true frequency
    // although the period is a whole number of samples.
    xm::tune(out, mixRate * synth::noteFrequency(baseNote) / heardHz, baseNote);
    return out;
}

xm::Instrument bassInstrument() {
    xm::Instrument ins;
    ins.name = "bass";
    // A single voice, because with only 2 cycles an offset of one would be an octave down rather
    // than a slight detune.
    ins.sample = loopedSample({200, 2, 1, 40, 1400}, bassBase, 0.12, 34, 128);
    ins.volume = {{{0, 64}, {3, 56}, {14, 40}, {40, 34}}, 3};
    ins.fadeout = 0x800;
    return ins;
}

xm::Instrument leadInstrument() {
    xm::Instrument ins;
    ins.name = "lead";
    // With 100 cycles an offset of one is a detune of about 1 percent, and the two voices beat
    // once per pass of the loop.
    ins.sample = loopedSample({17, 100, 2, 6, 4500}, leadBase, 0.05, 44, 128);
    ins.volume = {{{0, 0}, {2, 64}, {12, 48}}, 2};
    ins.fadeout = 0x500;
    ins.vibratoSweep = 40;
    ins.vibratoDepth = 3;
    ins.vibratoRate = 14;
    return ins;
}

xm::Instrument padInstrument() {
    xm::Instrument ins;
    ins.name = "pad";
    ins.sample = loopedSample({42, 100, 3, 12, 3000}, padBase, 0.0, 40, 128);
    ins.volume = {{{0, 0}, {24, 64}, {60, 52}}, 2};
    ins.fadeout = 0x180;
    return ins;
}

// A short square-ish pluck whose upper harmonics die first.
xm::Instrument pluckInstrument() {
    Signal s = seconds(0.36);
    // Even harmonics are weaker, and the decay rate grows from 8 per second for the first to 30
    // for the twelfth.
    double f = synth::noteFrequency(pluckBase);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / mixRate;
        s[i] = additive(
                   2 * pi * f * t, 12,
                   [&](int h) { return (h % 2 ? 1.0 : 0.35) / std::sqrt(h) * std::exp(-t * (6 + 2 * h)); }) *
               float(1 - std::exp(-t / 0.002));
    }
    xm::Instrument ins;
    ins.name = "pluck";
    ins.sample = oneShot(std::move(s), 34, 36);
    // Replaces the tuning for note 49 that oneShot made, since this wave was computed at the pitch
    // of pluckBase.
    xm::tune(ins.sample, mixRate, pluckBase);
    return ins;
}

}  // namespace

// The order must match the Instrument enum, whose values are positions in this list counted from
// 1.
std::vector<xm::Instrument> instruments() {
    return {
        drum("kick", kickSound(), 40),
        drum("snare", snareSound(), 46),
        drum("closed hat", hatSound(0.06, 0.014, 13), 56, 208),
        drum("open hat", hatSound(0.32, 0.09, 14), 44, 208),
        drum("crash", crashSound(), 48, 56),
        bassInstrument(),
        pluckInstrument(),
        leadInstrument(),
        padInstrument(),
    };
}

}  // namespace band
