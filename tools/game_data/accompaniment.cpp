#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "tools/game_data/composer.h"

// The parts under the melody: a pad that moves smoothly from chord to
// chord, a bass line, an arpeggio and the drums.

namespace {

uint32_t At(const SectionContext& c, int bar, int sixteenth)
{
    return c.start + static_cast<uint32_t>(bar) * TicksPerBar + static_cast<uint32_t>(sixteenth) * TicksPerSixteenth;
}

uint32_t Sixteenths(int n)
{
    return static_cast<uint32_t>(n) * TicksPerSixteenth;
}

// Keys of the three chord tones in close position, as near as possible to
// the voicing before (or, for the first chord, to the middle of the pad).
std::vector<int> VoiceChord(const PiecePlan& plan, const Chord& chord, const std::vector<int>& previous)
{
    std::vector<int> best;
    int bestCost = INT_MAX;
    for (int lowest = 0; lowest < 3; ++lowest) {
        for (int octave = -1; octave <= 1; ++octave) {
            std::vector<int> keys;
            for (int i = 0; i < 3; ++i) {
                const int tone = (lowest + i) % 3;
                int key = KeyOfStep(plan, plan.tonic, chord.degree + 2 * tone, chord) + 12 * octave;
                while (!keys.empty() && key <= keys.back())
                    key += 12;
                while (!keys.empty() && key - keys.back() > 12)
                    key -= 12;
                keys.push_back(key);
            }
            if (keys.front() < plan.tonic - 8 || keys.back() > plan.tonic + 14)
                continue;
            int cost = 0;
            if (previous.empty()) {
                cost = std::abs(keys[1] - (plan.tonic + 4));
            } else {
                for (size_t i = 0; i < keys.size(); ++i)
                    cost += std::abs(keys[i] - previous[i]);
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = keys;
            }
        }
    }
    return best;
}

void Note(ComposedPiece& piece, int channel, uint32_t start, uint32_t length, int key, int velocity)
{
    piece.notes.push_back(NoteEvent{channel, start, length, key, std::clamp(velocity, 1, 127)});
}

// A little spread in loudness, the same on every build.
int Humanise(uint32_t& seed, int spread)
{
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(2 * spread + 1)) - spread;
}

}  // namespace

void AddPad(ComposedPiece& piece, const SectionContext& c, std::vector<int>& voicing)
{
    const bool calm = c.plan.feel == Feel::Calm;
    for (size_t b = 0; b < c.section.chords.size(); ++b) {
        voicing = VoiceChord(c.plan, c.section.chords[b], voicing);
        for (int key : voicing)
            Note(piece, PadChannel, At(c, static_cast<int>(b), 0), TicksPerBar - 10, key, calm ? 44 : 50);
    }
}

void AddBass(ComposedPiece& piece, const SectionContext& c, const Chord* nextChord)
{
    const PiecePlan& plan = c.plan;
    const int base = plan.bassTonic;
    const auto bars = static_cast<int>(c.section.chords.size());
    uint32_t seed = static_cast<uint32_t>(c.sectionIndex) * 977u + 5u;
    for (int b = 0; b < bars; ++b) {
        const Chord& chord = c.section.chords[static_cast<size_t>(b)];
        const Chord& next = b + 1 < bars ? c.section.chords[static_cast<size_t>(b + 1)] : (nextChord ? *nextChord : Chord{});
        // Roots stay within a fifth of the tonic, so the line does not wander off.
        const int root = chord.degree > 4 ? chord.degree - 7 : chord.degree;
        const int nextRoot = next.degree > 4 ? next.degree - 7 : next.degree;
        const auto key = [&](int step) { return KeyOfStep(plan, base, step, chord); };

        if (c.section.drums == Drums::Breakdown) {
            Note(piece, BassChannel, At(c, b, 0), TicksPerBar - 40, key(root), 88);
            continue;
        }
        if (plan.feel == Feel::Calm) {
            // Root, its echo, the fifth, then a step into the next chord.
            const int approach = nextRoot == root ? root + 2 : nextRoot + (nextRoot > root ? -1 : 1);
            Note(piece, BassChannel, At(c, b, 0), Sixteenths(6) - 20, key(root), 88 + Humanise(seed, 4));
            Note(piece, BassChannel, At(c, b, 6), Sixteenths(2) - 20, key(root), 70 + Humanise(seed, 4));
            Note(piece, BassChannel, At(c, b, 8), Sixteenths(4) - 20, key(root + 4), 80 + Humanise(seed, 4));
            Note(piece, BassChannel, At(c, b, 12), Sixteenths(4) - 20, key(approach), 76 + Humanise(seed, 4));
            continue;
        }
        // Driving eighths: a rock figure and an octave figure, section by section.
        static const int rock[8] = {0, 0, 7, 0, 0, 0, 4, 7};
        static const int octaves[8] = {0, 7, 0, 7, 0, 7, 0, 7};
        const int* figure = (c.sectionIndex + plan.grooveOffset) % 2 == 0 ? rock : octaves;
        for (int i = 0; i < 8; ++i) {
            const int velocity = (i % 2 == 0 ? 100 : 84) + Humanise(seed, 4);
            Note(piece, BassChannel, At(c, b, 2 * i), Sixteenths(2) - 50, key(root + figure[i]), velocity);
        }
    }
}

void AddArpeggio(ComposedPiece& piece, const SectionContext& c)
{
    const PiecePlan& plan = c.plan;
    uint32_t seed = static_cast<uint32_t>(c.sectionIndex) * 131u + 17u;
    for (size_t b = 0; b < c.section.chords.size(); ++b) {
        const Chord& chord = c.section.chords[b];
        const int root = chord.degree > 4 ? chord.degree - 7 : chord.degree;
        const auto key = [&](int step) { return KeyOfStep(plan, plan.tonic, root + step, chord); };
        if (plan.feel == Feel::Calm) {
            static const int up[8] = {0, 2, 4, 7, 9, 7, 4, 2};
            for (int i = 0; i < 8; ++i)
                Note(piece, ArpChannel, At(c, static_cast<int>(b), 2 * i), Sixteenths(2) + 60, key(up[i]),
                     (i % 4 == 0 ? 62 : 52) + Humanise(seed, 3));
        } else {
            static const int run[16] = {0, 2, 4, 7, 4, 2, 4, 7, 9, 7, 4, 2, 4, 7, 4, 2};
            for (int i = 0; i < 16; ++i)
                Note(piece, ArpChannel, At(c, static_cast<int>(b), i), Sixteenths(1) - 20, key(run[i]),
                     (i % 4 == 0 ? 72 : 58) + Humanise(seed, 4));
        }
    }
}

namespace {

// GM percussion keys.
constexpr int Kick = 36;
constexpr int SideStick = 37;
constexpr int Snare = 38;
constexpr int Clap = 39;
constexpr int ClosedHat = 42;
constexpr int OpenHat = 46;
constexpr int Crash = 49;
constexpr int Ride = 51;
constexpr int Shaker = 70;
constexpr int LowTom = 45;
constexpr int MidTom = 47;
constexpr int HighTom = 50;

struct Lane {
    int key;
    const char* steps;   // sixteen steps: 'X' accent, 'x' normal, 'o' soft, '.' rest
    int velocity;
};

std::vector<Lane> Groove(Feel feel, Drums style, int grooveIndex)
{
    if (style == Drums::Light) {
        return {{ClosedHat, "x.o.x.o.x.o.x.o.", 58}, {Kick, "x.......x.......", 80}, {Shaker, "..o...o...o...o.", 50}};
    }
    if (style == Drums::Breakdown) {
        return {{ClosedHat, "x.o.x.o.x.o.x.o.", 56}, {Kick, "x...............", 96}, {SideStick, "............x...", 70}};
    }
    if (feel == Feel::Calm) {
        return {{Ride, "x.o.x.o.x.o.x.oo", 60},
                {Kick, "x......x..x.....", 86},
                {SideStick, "....x.......x...", 76},
                {Shaker, "oxoxoxoxoxoxoxox", 40}};
    }
    if (grooveIndex % 2 == 0) {
        // Rock: kick on one and the and of three, snare on two and four.
        return {{ClosedHat, "X.x.X.x.X.x.X.x.", 78},
                {Kick, "X.....x.X.x.....", 104},
                {Snare, "....X.......X...", 104},
                {OpenHat, "..............x.", 64}};
    }
    // Dance: four on the floor, claps and open hats on the off-beats.
    return {{ClosedHat, "xoX.xoX.xoX.xoX.", 70},
            {OpenHat, "..x...x...x...x.", 62},
            {Kick, "X...X...X...X...", 106},
            {Clap, "....X.......X...", 96},
            {Snare, "....x.......x..o", 70}};
}

}  // namespace

void AddDrums(ComposedPiece& piece, const SectionContext& c, uint32_t seed)
{
    if (c.section.drums == Drums::None)
        return;
    const auto bars = static_cast<int>(c.section.chords.size());
    const std::vector<Lane> lanes = Groove(c.plan.feel, c.section.drums, c.sectionIndex + c.plan.grooveOffset);
    const bool calm = c.plan.feel == Feel::Calm;
    for (int b = 0; b < bars; ++b) {
        const bool fillBar = c.section.fill && b == bars - 1;
        for (const Lane& lane : lanes) {
            for (int i = 0; i < 16; ++i) {
                if (fillBar && i >= 8 && lane.key != Kick)
                    continue;
                const char mark = lane.steps[i];
                if (mark == '.')
                    continue;
                const int accent = mark == 'X' ? 14 : (mark == 'o' ? -18 : 0);
                Note(piece, DrumChannel, At(c, b, i), Sixteenths(1), lane.key, lane.velocity + accent + Humanise(seed, 5));
            }
        }
        if (fillBar) {
            // The second half of the last bar rolls down the toms (or, in
            // the calm pieces, taps the snare softly) into the next section.
            static const int toms[8] = {HighTom, HighTom, MidTom, MidTom, LowTom, LowTom, Snare, Snare};
            for (int i = 0; i < 8; ++i) {
                const int key = calm ? (i % 2 == 0 ? SideStick : Snare) : toms[i];
                Note(piece, DrumChannel, At(c, b, 8 + i), Sixteenths(1), key, (calm ? 52 : 78) + 3 * i + Humanise(seed, 3));
            }
        }
    }
    // A cymbal marks the start of every section after the first.
    if (!c.firstOfPiece && c.section.drums != Drums::Light)
        Note(piece, DrumChannel, At(c, 0, 0), TicksPerQuarter, Crash, calm ? 70 : 100);
}
