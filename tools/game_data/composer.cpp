/*
 * Turns a plan into a piece by rule and chance, then into the bytes of a MIDI file. Compose walks
 * the sections in order with one running tick: it builds or recalls a theme, lets AddMelody fit it
 * to the section's chords, and hands the same section to the pad, bass, arpeggio and drum writers.
 * The last melody step and the pad voicing pass from section to section, so the order of the calls
 * matters. Themes and melody draw only on seeds derived from the plan, so they come out the same
 * on every run. EncodePiece then sorts the notes into one track per part.
 */
#include "tools/game_data/composer.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tools/game_data/midi_writer.h"

namespace {

// Rounds towards minus infinity, where plain division rounds towards zero, so that steps below the
// tonic fall in the octave beneath: FloorDiv(-3, 7) is -((3 + 6) / 7) = -1. The divisor must be
// positive.
int FloorDiv(int a, int b)
{
    return (a >= 0) ? a / b : -((-a + b - 1) / b);
}

// The remainder that goes with FloorDiv, from 0 to b - 1 even for a negative a: Mod(-3, 7) is -3 +
// 7 = 4.
int Mod(int a, int b)
{
    return a - b * FloorDiv(a, b);
}

// Repeatable dice for the composer.
class Dice {
public:
    // The multiplier sets neighbouring seeds far apart, and the + 1 gives seed 0 the state 1; from
    // a state of zero the shifts in Next would yield zero for ever.
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // n must be above zero. Every call uses up one value, so an added or dropped draw changes all
    // later ones from the same seed.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint32_t state_;
};

// One note of a rhythm cell, in sixteenths within its bar.
struct Beat {
    int start;
    int length;
};
using Cell = std::vector<Beat>;

// Here and in the driving cells the starts rise, and each note ends before or as the next begins
// and by sixteenth 16. A cell may open with a rest, as the fourth does by starting at 2.
const std::vector<Cell>& CalmCells()
{
    static const std::vector<Cell> cells = {
        {{0, 6}, {6, 2}, {8, 4}, {12, 4}},
        {{0, 4}, {4, 4}, {8, 8}},
        {{0, 8}, {8, 4}, {12, 2}, {14, 2}},
        {{2, 2}, {4, 4}, {8, 4}, {12, 4}},
        {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
        {{0, 6}, {6, 6}, {12, 4}},
    };
    return cells;
}

const std::vector<Cell>& DrivingCells()
{
    static const std::vector<Cell> cells = {
        {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
        {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
        {{0, 4}, {6, 2}, {8, 2}, {10, 4}, {14, 2}},
        {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}},
        {{0, 3}, {3, 3}, {6, 4}, {10, 2}, {12, 4}},
        {{2, 2}, {4, 2}, {6, 2}, {8, 3}, {11, 3}, {14, 2}},
    };
    return cells;
}

// The last bar of a phrase: the melody comes to rest on a long note.
const std::vector<Cell>& CadenceCells(Feel feel)
{
    static const std::vector<Cell> calm = {{{0, 12}}, {{0, 4}, {4, 12}}, {{0, 2}, {2, 2}, {4, 12}}};
    static const std::vector<Cell> driving = {{{0, 4}, {4, 4}, {8, 8}}, {{0, 2}, {2, 2}, {4, 10}}, {{0, 12}}};
    return feel == Feel::Calm ? calm : driving;
}

// `cell` and `contour` run in parallel: entry j of the contour leads to note j of the cell, so a
// note added to one needs an entry in the other. `fullCadence` narrows the closing note from any
// chord tone to the root.
struct ThemeBar {
    Cell cell;
    std::vector<int> contour;   // the step from the note before, for each note
    bool cadence = false;
    bool fullCadence = false;
};
using Theme = std::vector<ThemeBar>;

std::vector<int> MakeContour(Dice& dice, size_t notes)
{
    // Repeated entries act as weights: of the 14, seven are single steps, four are moves of two,
    // two are leaps of three and one stays put.
    static const int steps[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 2, -3, 3, -2, 1};
    std::vector<int> contour;
    for (size_t i = 0; i < notes; ++i)
        contour.push_back(steps[dice.Below(static_cast<int>(std::size(steps)))]);
    return contour;
}

// A theme of `bars` bars built the way a tune is: a motif, its answer, the
// motif again, a half close; the motif, the answer, something new, a full
// close.
Theme MakeTheme(Feel feel, uint32_t seed, int bars)
{
    Dice dice(seed);
    const auto& cells = feel == Feel::Calm ? CalmCells() : DrivingCells();
    const auto& cadences = CadenceCells(feel);
    const int n = static_cast<int>(cells.size());
    const int motif = dice.Below(n);
    // Reaches every cell but the motif's own: with 6 cells, motif 4 and a draw of 3, the answer is
    // (4 + 1 + 3) % 6 = 2.
    const int answer = (motif + 1 + dice.Below(n - 1)) % n;
    int fresh = dice.Below(n);
    // The new bar must not fall back on the motif's rhythm. It may share the answer's, but its
    // contour is drawn separately.
    if (fresh == motif)
        fresh = (fresh + 2) % n;
    ThemeBar motifBar{cells[motif], MakeContour(dice, cells[motif].size())};
    ThemeBar answerBar{cells[answer], MakeContour(dice, cells[answer].size())};
    ThemeBar freshBar{cells[fresh], MakeContour(dice, cells[fresh].size())};
    const Cell& halfClose = cadences[dice.Below(static_cast<int>(cadences.size()))];
    const Cell& fullClose = cadences[dice.Below(static_cast<int>(cadences.size()))];
    ThemeBar halfBar{halfClose, MakeContour(dice, halfClose.size()), true, false};
    ThemeBar fullBar{fullClose, MakeContour(dice, fullClose.size()), true, true};

    Theme theme;
    for (int b = 0; b < bars; ++b) {
        const int inPhrase = b % 8;
        // Tested first, so that a theme whose length is no multiple of 8 still ends on the full
        // close.
        if (b == bars - 1 || inPhrase == 7)
            theme.push_back(fullBar);
        else if (inPhrase == 3)
            theme.push_back(halfBar);
        else if (inPhrase == 6)
            theme.push_back(freshBar);
        else if (inPhrase % 2 == 1)
            theme.push_back(answerBar);
        else
            theme.push_back(motifBar);
    }
    return theme;
}

// A varied repeat: some bars get another rhythm and shape, and a long note
// here and there is broken into two.
Theme VaryTheme(const Theme& theme, Feel feel, uint32_t seed)
{
    Dice dice(seed);
    const auto& cells = feel == Feel::Calm ? CalmCells() : DrivingCells();
    Theme varied = theme;
    for (size_t b = 0; b < varied.size(); ++b) {
        ThemeBar& bar = varied[b];
        // The closes stay as they are, so that the varied repeat comes to rest in the same places
        // as the theme.
        if (bar.cadence)
            continue;
        // This picks the motif's return and the new bar, bars 2 and 6. When the 60 percent draw
        // fails, they still have the even chance of a split below.
        if (b % 4 == 2 && dice.Chance(60)) {
            const Cell& cell = cells[dice.Below(static_cast<int>(cells.size()))];
            bar = ThemeBar{cell, MakeContour(dice, cell.size())};
        } else if (dice.Chance(50)) {
            auto longest = std::max_element(bar.cell.begin(), bar.cell.end(),
                                            [](const Beat& a, const Beat& c) { return a.length < c.length; });
            // The first of equally long notes is split: 6 sixteenths at 0 become 3 at 0 and 3 at
            // 3. A cell with nothing longer than 3, such as the last driving one, stays whole.
            if (longest->length >= 4) {
                // Kept as a number because the insert may move the notes in memory and leave
                // `longest` dangling, and because the contour needs its new entry at the same
                // place.
                const auto index = static_cast<size_t>(longest - bar.cell.begin());
                const int half = longest->length / 2;
                const Beat second{longest->start + half, longest->length - half};
                longest->length = half;
                bar.cell.insert(bar.cell.begin() + static_cast<long>(index) + 1, second);
                bar.contour.insert(bar.contour.begin() + static_cast<long>(index) + 1, dice.Chance(50) ? 1 : -1);
            }
        }
    }
    return varied;
}

// The chord tone nearest to `target`, preferring the side the melody is
// heading for, and never outside [low, high].
int NearestChordStep(int target, int direction, int previous, const Chord& chord, int low, int high, bool rootOnly)
{
    int best = target;
    int bestCost = 1 << 20;
    for (int step = low; step <= high; ++step) {
        const bool fits = rootOnly ? Mod(step - chord.degree, 7) == 0 : IsChordStep(step, chord);
        if (!fits)
            continue;
        // Distance counts 4 a step, so the smaller charges below mostly settle near ties. Over the
        // tonic chord, from step 4 with a move of +1, the target is 5: tone 4 costs 4 + 1 + 5 = 10
        // and tone 7 costs 8, so the melody rises to 7.
        int cost = 4 * std::abs(step - target);
        if ((step - target) * direction < 0)
            cost += 1;
        if (step == previous && direction != 0)
            cost += 5;   // the contour asked for movement
        // Strictly less, so that of two equal costs the lower step wins.
        if (cost < bestCost) {
            bestCost = cost;
            best = step;
        }
    }
    return best;
}

// One state serves the whole piece, so that a section with a melody goes on from where the last
// one stopped.
struct MelodyState {
    int previous = 2;   // the melody starts around the third
};

// A longer note a semitone above a chord tone grinds against the harmony;
// such a note moves on by a step.
bool GrindsAgainst(int key, const std::vector<int>& chordClasses)
{
    // Over pitch classes 0, 4 and 7, key 65 grinds: 65 - 4 = 61, which leaves 1 when divided by
    // 12. Octaves make no difference.
    for (int pc : chordClasses) {
        if (Mod(key - pc, 12) == 1)
            return true;
    }
    return false;
}

std::vector<int> ChordPitchClasses(const PiecePlan& plan, const Chord& chord);

// Goes through chords and theme bars side by side and stops at the shorter list. Each contour
// entry is added to the last melody step, bent to fit the chord, remembered as the new last step
// and turned into a key with a start, a length and a velocity.
void AddMelody(ComposedPiece& piece, const PiecePlan& plan, const SectionPlan& section, const Theme& theme,
               uint32_t start, MelodyState& state, uint32_t seed)
{
    Dice dice(seed);
    constexpr int Low = -3;
    constexpr int High = 8;
    constexpr int Middle = 2;
    const bool calm = plan.feel == Feel::Calm;
    for (size_t b = 0; b < section.chords.size() && b < theme.size(); ++b) {
        const Chord& chord = section.chords[b];
        const ThemeBar& bar = theme[b];
        for (size_t j = 0; j < bar.cell.size(); ++j) {
            const Beat& beat = bar.cell[j];
            // With these limits a rising move is turned round from steps 7 and 8, and a falling
            // one from step -3.
            int step = bar.contour[j];
            // Drift back towards the middle of the range rather than away.
            if ((state.previous > Middle + 4 && step > 0) || (state.previous < Middle - 4 && step < 0))
                step = -step;
            int target = std::clamp(state.previous + step, Low, High);
            const bool last = j + 1 == bar.cell.size();
            // Notes on the first and third beat, and every long note, are
            // tones of the chord; the others may pass between them.
            const bool strong = beat.start % 8 == 0 || beat.length >= 6;
            if (bar.cadence && last) {
                target = NearestChordStep(target, step, state.previous, chord, Low, High, bar.fullCadence);
            } else if (strong) {
                target = NearestChordStep(target, step, state.previous, chord, Low, High, false);
            } else if (std::abs(target - state.previous) > 1) {
                // A leap lands on a chord tone; only steps may pass.
                target = NearestChordStep(target, step, state.previous, chord, Low, High, false);
            } else {
                if (target == state.previous)
                    target += dice.Chance(50) ? 1 : -1;   // a neighbour note instead of a repeat
                // Grinding is a matter of semitones, so the step has to become a key first, with
                // the chord's altered third included.
                const int key = KeyOfStep(plan, plan.melodyTonic, target + section.octaveShift, chord);
                if (beat.length >= 3 && GrindsAgainst(key, ChordPitchClasses(plan, chord)))
                    target += step >= 0 ? 1 : -1;
                // A neighbour note can leave the range, as 8 + 1 = 9 does; it is brought back to
                // 8.
                target = std::clamp(target, Low, High);
            }
            // Remembered without the section's octave shift, so that the range limits mean the
            // same in every register.
            state.previous = target;

            const uint32_t length = static_cast<uint32_t>(beat.length) * TicksPerSixteenth;
            // Notes stop early to stay apart. Two sixteenths are 240 ticks and sound for 220 in a
            // calm piece, 168 in a driving one, where four sixteenths sound for 440. No cell note
            // is shorter than two sixteenths, so the subtraction cannot wrap.
            const uint32_t sounding = calm ? length - 20 : (beat.length <= 2 ? length * 7 / 10 : length - 40);
            // With the accent, the draw of -4 to 4 and the softer close, this stays between 78 and
            // 108, inside MIDI's limit of 127.
            int velocity = (calm ? 88 : 94) + (beat.start % 8 == 0 ? 10 : 0) + dice.Below(9) - 4;
            if (bar.cadence && last)
                velocity -= 6;
            piece.notes.push_back(NoteEvent{MelodyChannel,
                                            start + static_cast<uint32_t>(b) * TicksPerBar +
                                                static_cast<uint32_t>(beat.start) * TicksPerSixteenth,
                                            sounding,
                                            KeyOfStep(plan, plan.melodyTonic, target + section.octaveShift, chord),
                                            velocity});
        }
    }
}

// Going through KeyOfStep brings in the altered third. With tonic 60 and a major scale, degree 4
// gives steps 4, 6 and 8, keys 67, 71 and 74, and so classes 7, 11 and 2.
std::vector<int> ChordPitchClasses(const PiecePlan& plan, const Chord& chord)
{
    std::vector<int> classes;
    for (int i : {0, 2, 4})
        classes.push_back(Mod(KeyOfStep(plan, plan.tonic, chord.degree + i, chord), 12));
    return classes;
}

}  // namespace

int KeyOfStep(const PiecePlan& plan, int base, int step, const Chord& chord)
{
    // The floor keeps the scale index from 0 to 6: step -1 from base 72 in a major scale is octave
    // -1, index 6, and so 72 - 12 + 11 = 71. The scale must hold seven entries.
    const int octave = FloorDiv(step, 7);
    int key = base + 12 * octave + plan.scale[static_cast<size_t>(step - 7 * octave)];
    // Two steps above the root is the chord's third, in whichever octave. The shift applies to any
    // part that asks for this step, so melody and harmony agree on it.
    if (Mod(step - chord.degree, 7) == 2)
        key += chord.thirdShift;
    return key;
}

bool IsChordStep(int step, const Chord& chord)
{
    const int interval = Mod(step - chord.degree, 7);
    return interval == 0 || interval == 2 || interval == 4;
}

ComposedPiece Compose(const PiecePlan& plan)
{
    ComposedPiece piece;
    piece.title = plan.title;
    piece.beatsPerMinute = plan.beatsPerMinute;

    // The first section that names a lead program sets it from tick 0, even if earlier sections
    // name none; 73 serves when no section does.
    int lead = 73;
    for (const SectionPlan& s : plan.sections) {
        if (s.leadProgram >= 0) {
            lead = s.leadProgram;
            break;
        }
    }
    piece.programs = {{MelodyChannel, 0, lead},
                      {PadChannel, 0, plan.padProgram},
                      {BassChannel, 0, plan.bassProgram},
                      {ArpChannel, 0, plan.arpProgram}};

    // Themes are kept by letter, so that sections with the same letter share one tune.
    std::map<char, Theme> themes;
    MelodyState melody;
    std::vector<int> voicing;
    uint32_t tick = 0;
    for (size_t s = 0; s < plan.sections.size(); ++s) {
        const SectionPlan& section = plan.sections[s];
        const auto bars = static_cast<int>(section.chords.size());
        piece.sectionStarts.push_back(tick);
        for (int b = 0; b < bars; ++b) {
            const uint32_t barStart = tick + static_cast<uint32_t>(b) * TicksPerBar;
            piece.chords.push_back({barStart, barStart + TicksPerBar, ChordPitchClasses(plan, section.chords[b])});
        }
        if (section.leadProgram >= 0 && section.leadProgram != lead) {
            lead = section.leadProgram;
            piece.programs.push_back({MelodyChannel, tick, lead});
        }
        // The section number makes each section's draws its own. The melody takes this seed + 1
        // and the drums + 2, so that they do not run through the same values.
        const uint32_t sectionSeed = plan.seed * 7919u + static_cast<uint32_t>(s) * 104729u;
        if (section.theme != '-') {
            if (!themes.count(section.theme))
                themes[section.theme] = MakeTheme(plan.feel, plan.seed * 31u + static_cast<uint32_t>(section.theme), 8);
            // A copy, so that lengthening or varying it leaves the stored theme as it was for
            // later sections.
            Theme theme = themes[section.theme];
            // Longer sections go round the eight bars again: bar 8 repeats bar 0, so a section of
            // 12 bars ends on the half close.
            while (static_cast<int>(theme.size()) < bars)
                theme.push_back(theme[theme.size() % 8]);
            if (section.variation)
                theme = VaryTheme(theme, plan.feel, sectionSeed);
            AddMelody(piece, plan, section, theme, tick, melody, sectionSeed + 1);
        }
        const SectionContext context{plan, section, static_cast<int>(s), tick, s == 0};
        // The bass is given the chord that follows the section, or null after the last. Taking the
        // front means that a following section must have at least one chord.
        const Chord* next = s + 1 < plan.sections.size() ? &plan.sections[s + 1].chords.front() : nullptr;
        if (section.pad)
            AddPad(piece, context, voicing);
        if (section.bass)
            AddBass(piece, context, next);
        if (section.arp)
            AddArpeggio(piece, context);
        AddDrums(piece, context, sectionSeed + 2);
        tick += static_cast<uint32_t>(bars) * TicksPerBar;
    }

    // The last chord: the tonic, held for a bar, with a cymbal to close.
    SectionPlan ending;
    // The closing bar is not listed in `sectionStarts`, and its notes are added here directly,
    // except for the pad, which needs a section to work from.
    ending.chords = {Chord{0, 0}};
    ending.drums = Drums::None;
    ending.fill = false;
    const SectionContext close{plan, ending, static_cast<int>(plan.sections.size()), tick, false};
    piece.chords.push_back({tick, tick + TicksPerBar, ChordPitchClasses(plan, ending.chords[0])});
    AddPad(piece, close, voicing);
    piece.notes.push_back({BassChannel, tick, TicksPerBar, KeyOfStep(plan, plan.bassTonic, 0, ending.chords[0]), 90});
    piece.notes.push_back({MelodyChannel, tick, TicksPerBar, KeyOfStep(plan, plan.melodyTonic, 0, ending.chords[0]), 80});
    piece.notes.push_back({DrumChannel, tick, TicksPerQuarter, 49, 100});
    piece.notes.push_back({DrumChannel, tick, TicksPerQuarter, 36, 100});
    // Half a bar more than the last chord, 1920 + 960 ticks, leaves time for it to die away.
    piece.endTick = tick + TicksPerBar + TicksPerBar / 2;
    return piece;
}

Bytes EncodePiece(const ComposedPiece& piece)
{
    // Track 0 carries the title, the tempo and the metre; then one track per
    // part.
    MidiTrack conductor;
    conductor.TrackName(0, piece.title);
    // MIDI gives the lower figure of a metre as a power of two, so 4 and 2 mean 4/4.
    conductor.TimeSignature(0, 4, 2);
    conductor.Tempo(0, piece.beatsPerMinute);

    struct PartTrack {
        int channel;
        const char* name;
        int volume;
        int pan;
        int reverb;
    };
    // A note or program on a channel absent from this table would reach no track. Pan 64 is the
    // centre; the harmony sits to one side of it and the arpeggio to the other.
    const PartTrack parts[] = {{MelodyChannel, "Melody", 104, 64, 50},
                               {PadChannel, "Harmony", 80, 44, 70},
                               {BassChannel, "Bass", 100, 64, 20},
                               {ArpChannel, "Arpeggio", 76, 88, 60},
                               {DrumChannel, "Drums", 96, 64, 35}};
    std::vector<MidiTrack> tracks{conductor};
    for (const PartTrack& part : parts) {
        MidiTrack track;
        track.TrackName(0, part.name);
        track.ControlChange(0, part.channel, 7, part.volume);
        track.ControlChange(0, part.channel, 10, part.pan);
        track.ControlChange(0, part.channel, 91, part.reverb);
        for (const ProgramEvent& p : piece.programs) {
            if (p.channel == part.channel)
                track.ProgramChange(p.tick, p.channel, p.program);
        }
        if (part.channel == DrumChannel)
            track.ProgramChange(0, DrumChannel, 0);   // the standard kit
        for (const NoteEvent& n : piece.notes) {
            if (n.channel == part.channel)
                track.Note(n.start, n.length, n.channel, n.key, n.velocity);
        }
        // Every track runs to the end, so that the piece keeps its last
        // chord ringing before it stops.
        track.ControlChange(piece.endTick, part.channel, 64, 0);
        tracks.push_back(track);
    }
    return EncodeMidiFile(tracks, static_cast<uint16_t>(TicksPerQuarter));
}
