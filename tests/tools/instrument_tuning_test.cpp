/*
 * Checks that four band instruments sound at the pitch their note asks for. Each case becomes a
 * one-note XM file in the temporary directory, which MixerSession renders for one second before
 * the file is deleted. The pitch is then read from the left channel by autocorrelation, starting
 * at the case's own settling time, and must lie within 12 cents of the expected frequency.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include "instruments.h"
#include "mixer_capture.h"
#include "xm_module.h"

namespace {

struct Tuning {
    const char* name;
    uint8_t instrument;
    int note;
    double hz;
    double fromSeconds;  // where the tone has settled
};

void PrintTo(const Tuning& t, std::ostream* out) { *out << t.name; }

// A module that holds one note of one instrument.
std::string writeSingleNote(const Tuning& t) {
    xm::Module m;
    m.channels = 2;
    m.instruments = band::instruments();
    xm::Pattern p;
    p.cells.resize(size_t(p.rows) * m.channels);
    p.cells[0] = {uint8_t(t.note), t.instrument, 0x50, 0, 0};
    m.patterns = {p};
    m.order = {0};
    std::string path =
        (std::filesystem::temp_directory_path() / (std::string("zqv-tuning-") + t.name + ".xm")).string();
    std::vector<uint8_t> bytes = xm::encode(m);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed by now; the caller deletes it.
    return path;
}

// The lag, near `periods` cycles of `hz`, at which the left channel best matches itself.
double measuredHz(const std::vector<int16_t>& s, size_t from, size_t length, double hz, int periods) {
    auto correlation = [&](size_t lag) {
        double sum = 0;
        for (size_t i = from; i < from + length; ++i) sum += double(s[2 * i]) * s[2 * (i + lag)];
        return sum;
    };
    double expected = periods * mixerRate / hz;
    // Only lags within about 5% are tried. The lead at 880 Hz uses 14 periods, so about 175.4
    // samples are expected and lags 166 to 185 searched, while 13 or 15 periods would peak 7%
    // away, out of reach.
    size_t lo = size_t(expected * 0.95), hi = size_t(expected * 1.05) + 1, best = lo;
    for (size_t lag = lo; lag <= hi; ++lag)
        if (correlation(lag) > correlation(best)) best = lag;
    // A parabola through the best lag and its neighbours places the peak between samples. Whole
    // lags near the bass's 100 are 17 cents apart, so rounding alone could use up over 8 of the 12
    // cents allowed.
    double a = correlation(best - 1), b = correlation(best), c = correlation(best + 1);
    double offset = (a - c) / (2 * (a - 2 * b + c));
    return periods * mixerRate / (best + offset);
}

class Instruments : public ::testing::TestWithParam<Tuning> {
protected:
    MixerSession mixer;
};

// Played through the module player, each instrument sounds the note it is given.
TEST_P(Instruments, PlayInTune) {
    ASSERT_TRUE(mixer.open()) << Mix_GetError();
    const Tuning& t = GetParam();
    std::string path = writeSingleNote(t);
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    std::vector<int16_t> s = mixer.captureMusic(music, mixerRate);
    Mix_FreeMusic(music);
    std::filesystem::remove(path);
    int periods = std::max(1, int(t.hz / 60));
    double hz = measuredHz(s, size_t(t.fromSeconds * mixerRate), mixerRate / 5, t.hz, periods);
    double cents = 1200 * std::log2(hz / t.hz);
    EXPECT_LT(std::abs(cents), 12.0) << hz << " Hz";
    RecordProperty("cents", int(std::lround(cents)));
}

INSTANTIATE_TEST_SUITE_P(Band, Instruments,
                         ::testing::Values(Tuning{"bass", band::bass, 34, 110.0, 0.3},
                                           Tuning{"pluck", band::pluck, 58, 440.0, 0.01},
                                           Tuning{"lead", band::lead, 70, 880.0, 0.2},
                                           Tuning{"pad", band::pad, 46, 220.0, 0.5}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
