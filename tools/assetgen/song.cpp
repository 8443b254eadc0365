/*
 * Composes the game's music in code and returns it as an xm::Module for xm::encode. Each section
 * function fills one PatternBuilder with 64 rows, four bars of sixteen, by calling helpers for
 * drums, bass, arpeggio, pads and melody. Those helpers take a Progression of one chord a bar and
 * write to fixed channels, so parts don't collide. compose() then lists the patterns and plays
 * them by index through the order list.
 */
#include "song.h"
#include <stdexcept>
#include <string>
#include "instruments.h"

namespace song {

namespace {

// The values index channelGain and the cells of each row, so a new channel needs a gain in the
// same place, and channelCount must stay last.
enum Channel {
    kickCh,
    snareCh,
    hatCh,
    crashCh,
    bassCh,
    pluckCh,
    leadCh,
    echoCh,
    padCh1,
    padCh2,
    channelCount
};

// The mixing desk, in percent of each part's written volume: the low end
// held back and the top brought up, so the mix stays bright on a desktop's
// speakers and leaves room for the effects.
const int channelGain[channelCount] = {36, 80, 190, 150, 30, 200, 125, 150, 100, 100};

// "A-4", "C#5": the tracker's note names, C-0 being note 1.
int note(const std::string& name) {
    static const std::string letters = "C-C#D-D#E-F-F#G-G#A-A#B-";
    // Each name takes two characters, so an even position is twice the semitone. An odd one means
    // the match straddles two names, as "-D" would, and is refused.
    size_t at = letters.find(name.substr(0, 2));
    if (at == std::string::npos || at % 2 || name.size() != 3)
        throw std::invalid_argument("bad note " + name);
    // "A-4" is found at 18, giving 4 * 12 + 9 + 1 = 58, the note that synth::noteFrequency puts at
    // 440 Hz.
    return int(name[2] - '0') * 12 + int(at / 2) + 1;
}

// Tones must run from low to high, as arpeggio() climbs them in order and then repeats them an
// octave up.
struct Chord {
    const char* bass;      // root, low
    const char* tones[3];  // for pads and arpeggios, close voiced
};

const Chord Am{"A-1", {"A-4", "C-5", "E-5"}}, F{"F-1", {"A-4", "C-5", "F-5"}},
    C{"C-2", {"G-4", "C-5", "E-5"}}, G{"G-1", {"G-4", "B-4", "D-5"}}, Dm{"D-2", {"A-4", "D-5", "F-5"}},
    E{"E-1", {"G#4", "B-4", "E-5"}};

// One chord for each bar of a pattern. The pointers refer to the constants above, which live as
// long as the program.
struct Progression {
    const Chord* bars[4];
};

const Progression verseChords{{&Am, &F, &C, &G}}, chorusChords{{&F, &G, &Am, &Am}},
    breakChords{{&Dm, &Am, &F, &E}};

// Row counts from the start of the pattern, and length is the number of rows until the key-off.
struct Note {
    int row;
    const char* name;
    int length;
};

// Collects the cells of one pattern. Parts may be added in any order so long as they use different
// channels; within a channel, a later note replaces an earlier one on the same row.
class PatternBuilder {
public:
    PatternBuilder() {
        // All cells start empty. Pattern::rows keeps its default of 64, which rowsPerPattern must
        // match, since the encoder reads rows * channels cells.
        result.cells.resize(size_t(rowsPerPattern) * channelCount);
        // Positions run from 0 at the left to 255 at the right: the pads sit wide apart, and the
        // echo answers from the far side of the lead. Setting them on row 0 of each pattern means
        // no pattern relies on the one before.
        pan(padCh1, 0, 32);
        pan(padCh2, 0, 224);
        pan(echoCh, 0, 236);
        pan(leadCh, 0, 104);
    }

    void play(int channel, int row, int xmNote, int instrument, int volume) {
        // Rows past the end are dropped rather than carried over, so melody() can let its echo run
        // off the pattern.
        if (row < 0 || row >= rowsPerPattern) return;
        xm::Cell& c = cell(channel, row);
        c.note = uint8_t(xmNote);
        c.instrument = uint8_t(instrument);
        // Volume column values 0x10 to 0x50 set volume 0 to 64. A kick written at 60 becomes 60 *
        // 36 / 100 = 21, stored as 0x25; a crash at 46 would reach 69 and is capped at 64. The
        // effect fields are left alone, so a pan on the same row survives.
        c.volume = uint8_t(0x10 + std::min(volume * channelGain[channel] / 100, 64));
    }
    // Panning (effect 8xx) is set on the channel, so one instrument can sit on both sides.
    void pan(int channel, int row, uint8_t position) {
        xm::Cell& c = cell(channel, row);
        c.effect = 0x08;
        c.parameter = position;
    }
    void off(int channel, int row) {
        // A key-off never replaces a note. When a note ends on the row where the next begins, the
        // new note wins whichever is written first.
        if (row < 0 || row >= rowsPerPattern || cell(channel, row).note) return;
        cell(channel, row).note = xm::keyOff;
    }
    xm::Pattern build() const { return result; }

private:
    // There is no range check here: play() and off() test the row beforehand, and pan() is called
    // with row 0 alone.
    xm::Cell& cell(int channel, int row) { return result.cells[size_t(row) * channelCount + channel]; }
    xm::Pattern result;
};

enum class Drums { sparse, intro, groove, drive, breakdown, build, ending };

// Writes the kick, snare and hat for four bars; crashes are added separately. Note 49 is C-4, used
// for every drum hit. With fill set, groove and drive end in a snare roll over rows 56 to 63.
void drums(PatternBuilder& p, Drums style, bool fill) {
    using namespace band;
    for (int row = 0; row < rowsPerPattern; ++row) {
        int bar = row / 16, step = row % 16;
        bool beat = step % 4 == 0, backbeat = step == 4 || step == 12, offbeat = step % 4 == 2;
        bool inFill = fill && bar == 3 && step >= 8;
        switch (style) {
            case Drums::sparse:
                if (offbeat) p.play(hatCh, row, 49, closedHat, 24);
                break;
            case Drums::intro:
                if (offbeat) p.play(hatCh, row, 49, closedHat, 28 + 2 * bar);
                if (bar >= 2 && beat) p.play(kickCh, row, 49, kick, 52);
                if (bar == 3 && step >= 12) p.play(snareCh, row, 49, snare, 24 + 8 * (step - 12));
                break;
            case Drums::groove:
            case Drums::drive:
                // During a fill the kick leaves out step 12, so the snare roll has that beat to
                // itself.
                if (beat && !(inFill && step == 12)) p.play(kickCh, row, 49, kick, 60);
                if (backbeat && !inFill) p.play(snareCh, row, 49, snare, 50);
                // The open hat comes at the end of bars 1 and 3. Offbeats are even steps and the
                // line below takes the odd ones, so the two never share a cell.
                if (offbeat) p.play(hatCh, row, 49, (step == 14 && bar % 2) ? openHat : closedHat, 34);
                if (step % 2) p.play(hatCh, row, 49, closedHat, style == Drums::drive ? 20 : 14);
                // The roll plays steps 8, 10, 12, 13, 14 and 15, rising from 28 to 49.
                if (inFill && (step % 2 == 0 || step >= 12))
                    p.play(snareCh, row, 49, snare, 28 + 3 * (step - 8));
                break;
            case Drums::breakdown:
                if (step == 0) p.play(kickCh, row, 49, kick, 50);
                if (offbeat) p.play(hatCh, row, 49, closedHat, 20);
                break;
            case Drums::build:
                if (beat) p.play(kickCh, row, 49, kick, 44 + 4 * bar);
                if (offbeat) p.play(hatCh, row, 49, closedHat, 24 + 2 * bar);
                // The roll doubles each bar: quarters, eighths, sixteenths.
                if (bar == 1 && beat) p.play(snareCh, row, 49, snare, 26);
                if (bar == 2 && step % 2 == 0) p.play(snareCh, row, 49, snare, 30 + step);
                if (bar == 3) p.play(snareCh, row, 49, snare, 34 + 2 * step);
                break;
            case Drums::ending:
                if (bar < 3 && beat) p.play(kickCh, row, 49, kick, 60);
                if (bar < 3 && backbeat) p.play(snareCh, row, 49, snare, 50);
                if (bar < 3 && offbeat) p.play(hatCh, row, 49, closedHat, 32);
                // This roll climbs through 34, 40, 46 and 52 into the final hit. On step 12 it
                // overwrites the backbeat written just above, so 46 is heard and not 50.
                if (bar == 2 && step >= 8 && step % 2 == 0)
                    p.play(snareCh, row, 49, snare, 34 + 3 * (step - 8));
                if (row == 48) p.play(kickCh, row, 49, kick, 64);
                break;
        }
    }
}

void crashAt(PatternBuilder& p, int row, int volume) { p.play(crashCh, row, 49, band::crash, volume); }

enum class Bass { none, octaves, held, stab };

// Bars before fromBar stay empty, which lets the intro bring the bass in with the kick at bar 2.
void bassLine(PatternBuilder& p, const Progression& chords, Bass style, int fromBar = 0) {
    // Semitones above the root, one for every second row: root, octave and, at the seventh place,
    // the fifth. For A-1, note 22, the bar plays 22, 22, 34, 22, 22, 34, 29, 34.
    static const int octaveSteps[8] = {0, 0, 12, 0, 0, 12, 7, 12};
    for (int bar = fromBar; bar < 4; ++bar) {
        int root = note(chords.bars[bar]->bass), row = bar * 16;
        switch (style) {
            case Bass::none: break;
            case Bass::octaves:
                for (int i = 0; i < 8; ++i)
                    p.play(bassCh, row + 2 * i, root + octaveSteps[i], band::bass, i % 2 ? 40 : 52);
                break;
            case Bass::held:
                p.play(bassCh, row, root, band::bass, 50);
                // No key-off is needed: the channel plays one note at a time, so the octave cuts
                // the root, and the next bar's root cuts the octave.
                p.play(bassCh, row + 10, root + 12, band::bass, 34);
                break;
            case Bass::stab:
                if (bar == 3) {
                    // The last bar is a single root held for twelve rows and released on row 60.
                    p.play(bassCh, row, root, band::bass, 56);
                    p.off(bassCh, row + 12);
                } else {
                    for (int i = 0; i < 8; ++i)
                        p.play(bassCh, row + 2 * i, root + octaveSteps[i], band::bass, i % 2 ? 40 : 52);
                }
                break;
        }
    }
}

// Up and down the chord, two octaves wide, accented on the beat.
void arpeggio(PatternBuilder& p, const Progression& chords, int stepRows, int volume, int bars = 4) {
    static const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = *chords.bars[bar];
        for (int i = 0; i * stepRows < 16; ++i) {
            int k = order[i % 8];
            // k / 3 lifts the tones by an octave once the chord is used up. Over Am, k from 0 to 4
            // gives A-4, C-5, E-5, A-5, C-6, then the line turns back. At one row a step a bar
            // holds two such rounds, at two rows just one.
            int n = note(chord.tones[k % 3]) + 12 * (k / 3);
            int row = bar * 16 + i * stepRows;
            p.play(pluckCh, row, n, band::pluck, (row % 4 == 0) ? volume : volume * 3 / 4);
        }
    }
}

void pads(PatternBuilder& p, const Progression& chords, int volume, int bars = 4) {
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = *chords.bars[bar];
        // Only the upper two tones sound, an octave down, so Am becomes C-4 and E-4 and the root
        // is left to the bass. Each pad rings until the next bar replaces it.
        p.play(padCh1, bar * 16, note(chord.tones[1]) - 12, band::pad, volume);
        p.play(padCh2, bar * 16, note(chord.tones[2]) - 12, band::pad, volume);
    }
}

// The lead, with a quieter copy three rows behind it as an echo.
void melody(PatternBuilder& p, const std::vector<Note>& notes, int volume) {
    for (const Note& n : notes) {
        p.play(leadCh, n.row, note(n.name), band::lead, volume);
        p.off(leadCh, n.row + n.length);
        // Three rows is off the beat, so the echo falls between the lead's main accents. At volume
        // 50 the lead ends up at 62 after its gain and the echo at 30.
        p.play(echoCh, n.row + 3, note(n.name), band::lead, volume * 2 / 5);
        p.off(echoCh, n.row + 3 + n.length);
    }
}

const std::vector<Note> verseTune = {
    {0, "E-5", 3},  {3, "A-4", 3},  {6, "C-5", 2},  {8, "E-5", 4},  {12, "D-5", 2}, {14, "C-5", 2},
    {16, "C-5", 3}, {19, "A-4", 3}, {22, "F-4", 2}, {24, "A-4", 4}, {28, "C-5", 4}, {32, "G-5", 3},
    {35, "E-5", 3}, {38, "C-5", 2}, {40, "E-5", 4}, {44, "G-5", 2}, {46, "E-5", 2}, {48, "D-5", 6},
    {54, "B-4", 2}, {56, "G-4", 4}, {60, "B-4", 2}, {62, "D-5", 2},
};

std::vector<Note> verseAnswer() {
    // The first eleven notes are bars 0 and 1, ending with the one on row 28. If notes are added
    // to or taken from that half of verseTune, this count must follow.
    std::vector<Note> tune(verseTune.begin(), verseTune.begin() + 11);
    tune.insert(tune.end(), {{32, "G-5", 3},
                             {35, "A-5", 3},
                             {38, "G-5", 2},
                             {40, "E-5", 4},
                             {44, "C-5", 4},
                             {48, "D-5", 4},
                             {52, "E-5", 2},
                             {54, "D-5", 2},
                             {56, "B-4", 8}});
    return tune;
}

const std::vector<Note> chorusOpening = {
    {0, "A-5", 6},  {6, "G-5", 2},  {8, "F-5", 4},  {12, "E-5", 2}, {14, "F-5", 2},
    {16, "G-5", 6}, {22, "D-5", 2}, {24, "B-4", 4}, {28, "D-5", 4},
};

// The opening fills rows 0 to 31, so endings start at row 32. The copy taken by value leaves the
// shared opening untouched.
std::vector<Note> withEnding(std::vector<Note> start, std::initializer_list<Note> ending) {
    start.insert(start.end(), ending);
    return start;
}

xm::Pattern intro() {
    PatternBuilder p;
    drums(p, Drums::intro, false);
    pads(p, verseChords, 34);
    arpeggio(p, verseChords, 1, 30);
    bassLine(p, verseChords, Bass::held, 2);
    return p.build();
}

// The first verse opens with a crash; the answer has none but closes with a drum fill that leads
// onward.
xm::Pattern verse(bool answer) {
    PatternBuilder p;
    drums(p, Drums::groove, answer);
    if (!answer) crashAt(p, 0, 40);
    bassLine(p, verseChords, Bass::octaves);
    arpeggio(p, verseChords, 1, 26);
    pads(p, verseChords, 26);
    melody(p, answer ? verseAnswer() : verseTune, 50);
    return p.build();
}

xm::Pattern chorus(bool answer) {
    PatternBuilder p;
    drums(p, Drums::drive, answer);
    crashAt(p, 0, 46);
    if (!answer) crashAt(p, 32, 30);
    bassLine(p, chorusChords, Bass::octaves);
    arpeggio(p, chorusChords, 1, 28);
    pads(p, chorusChords, 30);
    melody(p,
           answer ? withEnding(chorusOpening, {{32, "C-6", 4},
                                               {36, "B-5", 2},
                                               {38, "A-5", 2},
                                               {40, "E-6", 6},
                                               {46, "D-6", 2},
                                               {48, "C-6", 4},
                                               {52, "B-5", 4},
                                               {56, "A-5", 8}})
                  : withEnding(chorusOpening, {{32, "E-5", 3},
                                               {35, "A-5", 3},
                                               {38, "B-5", 2},
                                               {40, "C-6", 6},
                                               {46, "B-5", 2},
                                               {48, "A-5", 8},
                                               {56, "E-5", 4},
                                               {60, "G-5", 4}}),
           52);
    return p.build();
}

// Both halves share chords and bass. The build doubles the arpeggio's speed and adds the snare
// roll to push back into the chorus.
xm::Pattern breakdown(bool build) {
    PatternBuilder p;
    drums(p, build ? Drums::build : Drums::breakdown, false);
    if (!build) crashAt(p, 0, 40);
    bassLine(p, breakChords, Bass::held);
    arpeggio(p, breakChords, build ? 1 : 2, build ? 26 : 30);
    pads(p, breakChords, 36);
    if (build)
        melody(p,
               {{0, "D-5", 4},
                {4, "F-5", 4},
                {8, "A-5", 8},
                {16, "C-5", 4},
                {20, "E-5", 4},
                {24, "A-5", 8},
                {32, "C-5", 4},
                {36, "F-5", 4},
                {40, "A-5", 8},
                {48, "B-5", 4},
                {52, "G#5", 4},
                {56, "E-5", 8}},
               46);
    else
        melody(p,
               {{0, "F-5", 8},
                {8, "E-5", 8},
                {16, "E-5", 12},
                {28, "C-5", 4},
                {32, "A-4", 8},
                {40, "C-5", 8},
                {48, "B-4", 12},
                {60, "G#4", 4}},
               46);
    return p.build();
}

// Ends on a held A minor chord that rings out, so the return to the quiet intro sounds meant.
xm::Pattern outro() {
    PatternBuilder p;
    drums(p, Drums::ending, false);
    crashAt(p, 0, 40);
    crashAt(p, 48, 48);
    bassLine(p, chorusChords, Bass::stab);
    // Three bars only, so nothing moves over the closing chord, whose bass and drums also stop at
    // one hit on row 48.
    arpeggio(p, chorusChords, 1, 26, 3);
    pads(p, chorusChords, 32);
    melody(p,
           withEnding(chorusOpening,
                      {{32, "E-5", 4}, {36, "C-5", 4}, {40, "B-4", 4}, {44, "C-5", 4}, {48, "A-4", 12}}),
           50);
    // Pads and pluck have no later note to cut them, so they are released here. The lead follows
    // on row 60 and its echo on row 63, the pattern's last, so no key-off is lost before the song
    // loops.
    for (int ch : {padCh1, padCh2, pluckCh}) p.off(ch, 58);
    return p.build();
}

}  // namespace

xm::Module compose() {
    xm::Module m;
    m.name = "Z.Q.V";
    m.channels = channelCount;
    m.speed = speed;
    m.bpm = bpm;
    m.instruments = band::instruments();
    // The order list refers to these by position, so inserting a pattern in the middle means
    // renumbering it.
    m.patterns = {intro(),      verse(false),     verse(true),     chorus(false),
                  chorus(true), breakdown(false), breakdown(true), outro()};
    // Intro, verse twice, chorus twice, breakdown and build, chorus twice, verse, ending.
    m.order = {0, 1, 2, 3, 4, 5, 6, 3, 4, 2, 7};
    return m;
}

double lengthSeconds(const xm::Module& m) {
    // A tick lasts 2.5 / bpm seconds: 2.5 / 136 * 6 is about 0.11 seconds a row, and 11 patterns
    // of 64 rows make about 77.6 seconds. This holds because the patterns contain no tempo
    // effects.
    double rowSeconds = 2.5 / m.bpm * m.speed;
    int rows = 0;
    for (uint8_t index : m.order) rows += m.patterns[index].rows;
    return rows * rowSeconds;
}

}  // namespace song
