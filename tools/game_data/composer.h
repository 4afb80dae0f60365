#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/game_data/binary_file.h"

// The game's music is composed by rule from a plan: a key, a tempo and a
// list of sections, each with its chords (one per bar), its theme and which
// parts play. The composer turns that into notes for five parts and a
// standard MIDI file.

inline constexpr uint32_t TicksPerQuarter = 480;
inline constexpr uint32_t TicksPerSixteenth = TicksPerQuarter / 4;
inline constexpr uint32_t TicksPerBar = 4 * TicksPerQuarter;   // everything is in 4/4

// MIDI channels of the parts (the drums are on channel 10, numbered 9).
enum Part { MelodyChannel = 0, PadChannel = 1, BassChannel = 2, ArpChannel = 3, DrumChannel = 9 };

enum class Feel { Calm, Driving };

// A chord by its root on the scale (0 = the tonic). `thirdShift` +1 turns a
// minor chord major, as the dominant of a minor key wants.
struct Chord {
    int degree = 0;
    int thirdShift = 0;
};

enum class Drums { None, Light, Full, Breakdown };

struct SectionPlan {
    char theme = '-';              // melody theme, 'A', 'B', 'C'; '-' for none
    std::vector<Chord> chords;     // one per bar
    int leadProgram = -1;          // General MIDI program of the melody; -1 keeps it
    int octaveShift = 0;           // melody register shift in scale steps (7 = an octave)
    bool variation = false;        // a varied repeat of its theme
    Drums drums = Drums::Full;
    bool bass = true;
    bool pad = true;
    bool arp = false;
    bool fill = true;              // a drum fill in the last bar
};

struct PiecePlan {
    std::string title;
    double beatsPerMinute = 120;
    int tonic = 60;                // MIDI key of the tonic the pad is built around
    int melodyTonic = 72;          // MIDI key of scale step 0 of the melody
    int bassTonic = 36;            // MIDI key of scale step 0 of the bass
    std::vector<int> scale;        // seven semitone offsets from the tonic
    Feel feel = Feel::Calm;
    uint32_t seed = 1;
    int padProgram = 48;
    int bassProgram = 33;
    int arpProgram = 46;
    int grooveOffset = 0;          // which of the two driving grooves comes first
    std::vector<SectionPlan> sections;
};

struct NoteEvent {
    int channel;
    uint32_t start;
    uint32_t length;
    int key;
    int velocity;
};

struct ProgramEvent {
    int channel;
    uint32_t tick;
    int program;
};

// The chord heard over a stretch of the piece, as pitch classes 0 to 11.
struct ChordSpan {
    uint32_t start;
    uint32_t end;
    std::vector<int> pitchClasses;
};

struct ComposedPiece {
    std::string title;
    double beatsPerMinute = 120;
    std::vector<NoteEvent> notes;
    std::vector<ProgramEvent> programs;
    std::vector<ChordSpan> chords;
    std::vector<uint32_t> sectionStarts;
    uint32_t endTick = 0;
};

// The MIDI key of scale step `step` counted from `base`, in the harmony of
// `chord` (whose third may be raised or lowered).
int KeyOfStep(const PiecePlan& plan, int base, int step, const Chord& chord);

// Steps (relative to the tonic, any octave) that are tones of `chord`.
bool IsChordStep(int step, const Chord& chord);

ComposedPiece Compose(const PiecePlan& plan);
Bytes EncodePiece(const ComposedPiece& piece);

// The parts besides the melody, added to `piece` for the bars of one section
// starting at `start`.
struct SectionContext {
    const PiecePlan& plan;
    const SectionPlan& section;
    int sectionIndex;
    uint32_t start;
    bool firstOfPiece;
};
void AddPad(ComposedPiece& piece, const SectionContext& context, std::vector<int>& voicing);
void AddBass(ComposedPiece& piece, const SectionContext& context, const Chord* nextChord);
void AddArpeggio(ComposedPiece& piece, const SectionContext& context);
void AddDrums(ComposedPiece& piece, const SectionContext& context, uint32_t seed);
