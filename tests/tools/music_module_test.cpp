/*
 * Reads the built song as an XM file and checks its structure rather than its sound: channel
 * count, order list, cell counts, length, and the effects it may use. The fixture parses the file
 * anew for each test, and each test stops first if the parse failed.
 */
#include <gtest/gtest.h>
#include "mixer_capture.h"
#include "xm_reader.h"

namespace {

double songSeconds(const XmFile& xm) {
    int rows = 0;
    for (int o : xm.order) rows += xm.patternRows.at(size_t(o));
    // A row lasts speed ticks of 2.5 / bpm seconds: 64 rows at speed 6 and 125 bpm take 7.68 s.
    return rows * 2.5 / xm.bpm * xm.speed;
}

class MusicModule : public ::testing::Test {
protected:
    XmFile xm = readXm(runPath("music/music.xm"));
};

TEST_F(MusicModule, IsAWellFormedModuleLongerThanAMinute) {
    ASSERT_TRUE(xm.valid) << xm.error;
    EXPECT_TRUE(xm.linearFrequencies);
    EXPECT_GE(xm.channels, 2);
    EXPECT_LE(xm.channels, 32);
    for (int o : xm.order) EXPECT_LT(o, int(xm.patternRows.size()));
    for (size_t p = 0; p < xm.patternCells.size(); ++p)
        EXPECT_EQ(xm.patternCells[p].size(), size_t(xm.patternRows[p] * xm.channels)) << "pattern " << p;
    EXPECT_GE(songSeconds(xm), 60.0);
}

// Random waveforms would draw on the game's rand() from the audio thread, and
// backward jumps are ignored by the player, so neither may appear.
TEST_F(MusicModule, UsesNoRandomWaveformsAndNoJumps) {
    ASSERT_TRUE(xm.valid) << xm.error;
    for (size_t p = 0; p < xm.patternCells.size(); ++p)
        for (const XmCell& c : xm.patternCells[p]) {
            EXPECT_NE(c.effect, 0x0B) << "position jump in pattern " << p;
            EXPECT_NE(c.effect, 0x0D) << "pattern break in pattern " << p;
            // Effect 0x0E keeps its sub-command in the parameter's high four bits, so 0x42 counts
            // as 4, a waveform change.
            bool waveform = c.effect == 0x0E && ((c.parameter >> 4) == 4 || (c.parameter >> 4) == 7);
            EXPECT_FALSE(waveform) << "waveform change in pattern " << p;
            EXPECT_TRUE(c.note <= 97) << "note " << int(c.note);
        }
    for (size_t i = 0; i < xm.vibratoTypes.size(); ++i)
        EXPECT_EQ(xm.vibratoTypes[i], 0) << "instrument " << i + 1;
}

}  // namespace
