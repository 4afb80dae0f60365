#include "core/game_files.h"
#include "tools/game_data/music.h"

#include <filesystem>

namespace {

const std::vector<int> Major = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> Minor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> Dorian = {0, 2, 3, 5, 7, 9, 10};

// General MIDI programs.
constexpr int Vibraphone = 11;
constexpr int Harp = 46;
constexpr int Strings = 48;
constexpr int SynthStrings = 50;
constexpr int WarmPad = 89;
constexpr int Polysynth = 90;
constexpr int Clarinet = 71;
constexpr int Flute = 73;
constexpr int FingeredBass = 33;
constexpr int SynthBass = 38;
constexpr int SynthBass2 = 39;
constexpr int SquareLead = 80;
constexpr int SawLead = 81;
constexpr int SynthBrass = 62;
constexpr int Celesta = 8;
constexpr int ElectricPiano = 4;

// Chords by their root on the scale; "up" raises the third (the major
// dominant of a minor key).
std::vector<Chord> Bars(std::initializer_list<int> roots)
{
    std::vector<Chord> chords;
    for (int root : roots)
        chords.push_back(Chord{root, 0});
    return chords;
}

std::vector<Chord> WithMajorDominant(std::vector<Chord> chords)
{
    for (Chord& c : chords) {
        if (c.degree == 4)
            c.thirdShift = 1;
    }
    return chords;
}

SectionPlan Section(char theme, std::vector<Chord> chords, int lead, Drums drums, bool arp)
{
    SectionPlan s;
    s.theme = theme;
    s.chords = std::move(chords);
    s.leadProgram = lead;
    s.drums = drums;
    s.arp = arp;
    return s;
}

SectionPlan Varied(SectionPlan s)
{
    s.variation = true;
    return s;
}

// "Meadow Coil": the menu. D major, unhurried; flute and vibraphone over
// strings, harp arpeggios and a brushed groove.
PiecePlan MenuPiece()
{
    PiecePlan p;
    p.title = "Meadow Coil";
    p.beatsPerMinute = 92;
    p.tonic = 62;
    p.melodyTonic = 74;
    p.bassTonic = 38;
    p.scale = Major;
    p.feel = Feel::Calm;
    p.seed = 3;
    p.padProgram = Strings;
    p.bassProgram = FingeredBass;
    p.arpProgram = Harp;

    SectionPlan intro = Section('-', Bars({0, 3, 0, 4}), -1, Drums::Light, true);
    const auto verse = Bars({0, 5, 3, 4, 0, 5, 4, 0});
    const auto chorus = Bars({3, 4, 2, 5, 3, 4, 1, 4});
    const auto bridge = Bars({5, 2, 3, 0, 5, 2, 1, 4});
    SectionPlan outro = Section('-', Bars({0, 3, 4, 0}), -1, Drums::Light, true);
    outro.fill = false;
    p.sections = {intro,
                  Section('A', verse, Flute, Drums::Full, true),
                  Section('B', chorus, Vibraphone, Drums::Full, false),
                  Varied(Section('A', verse, Flute, Drums::Full, true)),
                  Section('C', bridge, Clarinet, Drums::Breakdown, true),
                  Varied(Section('B', chorus, Vibraphone, Drums::Full, true)),
                  Varied(Section('A', verse, Flute, Drums::Full, true)),
                  // A second round, so that the menu tune lasts until the
                  // music cycle brings the first game track (11000 frames).
                  Varied(Section('C', bridge, Clarinet, Drums::Breakdown, true)),
                  Varied(Section('B', chorus, Vibraphone, Drums::Full, true)),
                  outro};
    return p;
}

// "Serpent Run": the first game track. A minor, a rock beat, square and
// saw leads over synth strings and a running arpeggio.
PiecePlan FirstGamePiece()
{
    PiecePlan p;
    p.title = "Serpent Run";
    p.beatsPerMinute = 132;
    p.tonic = 57;
    p.melodyTonic = 69;
    p.bassTonic = 33;
    p.scale = Minor;
    p.feel = Feel::Driving;
    p.seed = 11;
    p.padProgram = SynthStrings;
    p.bassProgram = SynthBass;
    p.arpProgram = ElectricPiano;

    SectionPlan intro = Section('-', Bars({0, 5, 2, 6}), -1, Drums::Full, true);
    intro.pad = false;
    const auto verse = WithMajorDominant(Bars({0, 5, 2, 6, 0, 5, 3, 4}));
    const auto chorus = WithMajorDominant(Bars({3, 6, 2, 5, 3, 6, 4, 4}));
    const auto breakdown = WithMajorDominant(Bars({5, 6, 0, 0, 5, 6, 4, 4}));
    SectionPlan outro = Section('-', WithMajorDominant(Bars({0, 5, 3, 4})), -1, Drums::Full, true);
    p.sections = {intro,
                  Section('A', verse, SquareLead, Drums::Full, true),
                  Varied(Section('A', verse, SquareLead, Drums::Full, true)),
                  Section('B', chorus, SawLead, Drums::Full, false),
                  Section('C', breakdown, Vibraphone, Drums::Breakdown, true),
                  Varied(Section('A', verse, SquareLead, Drums::Full, true)),
                  Varied(Section('B', chorus, SawLead, Drums::Full, true)),
                  // A second round, so that the track plays until the music
                  // cycle starts the next one (11000 frames) without a gap.
                  Varied(Section('C', breakdown, Vibraphone, Drums::Breakdown, true)),
                  Varied(Section('A', verse, SquareLead, Drums::Full, true)),
                  Varied(Section('B', chorus, SawLead, Drums::Full, true)),
                  Varied(Section('A', verse, SawLead, Drums::Full, true)),
                  Varied(Section('C', breakdown, Vibraphone, Drums::Breakdown, true)),
                  Varied(Section('B', chorus, SquareLead, Drums::Full, true)),
                  outro};
    return p;
}

// "Coil Rush": the second game track. E dorian, a four-on-the-floor dance
// beat, brass and square leads over celesta runs, a warm pad singing the
// bridge.
PiecePlan SecondGamePiece()
{
    PiecePlan p;
    p.title = "Coil Rush";
    p.beatsPerMinute = 140;
    p.tonic = 64;
    p.melodyTonic = 76;
    p.bassTonic = 40;
    p.scale = Dorian;
    p.feel = Feel::Driving;
    p.seed = 29;
    p.padProgram = Polysynth;
    p.bassProgram = SynthBass2;
    p.arpProgram = Celesta;
    p.grooveOffset = 1;

    SectionPlan intro = Section('-', Bars({0, 6, 3, 0}), -1, Drums::Full, true);
    const auto verse = Bars({0, 6, 3, 0, 0, 6, 3, 4});
    const auto chorus = Bars({2, 6, 3, 3, 2, 6, 4, 4});
    const auto bridge = Bars({3, 3, 2, 2, 1, 1, 4, 4});
    SectionPlan outro = Section('-', Bars({0, 6, 3, 0}), -1, Drums::Full, true);
    p.sections = {intro,
                  Section('A', verse, SynthBrass, Drums::Full, false),
                  Section('B', chorus, SquareLead, Drums::Full, true),
                  Varied(Section('A', verse, SynthBrass, Drums::Full, true)),
                  Section('C', bridge, WarmPad, Drums::Breakdown, true),
                  Varied(Section('B', chorus, SquareLead, Drums::Full, true)),
                  Varied(Section('A', verse, SynthBrass, Drums::Full, false)),
                  // A second round, so that the track plays until the music
                  // cycle starts the next one (11000 frames) without a gap.
                  Varied(Section('B', chorus, SquareLead, Drums::Full, true)),
                  Varied(Section('C', bridge, WarmPad, Drums::Breakdown, true)),
                  Varied(Section('A', verse, SquareLead, Drums::Full, true)),
                  Varied(Section('B', chorus, SynthBrass, Drums::Full, true)),
                  Varied(Section('A', verse, SynthBrass, Drums::Full, false)),
                  Varied(Section('C', bridge, WarmPad, Drums::Breakdown, true)),
                  Varied(Section('B', chorus, SquareLead, Drums::Full, true)),
                  outro};
    return p;
}

const std::vector<int> Mixolydian = {0, 2, 4, 5, 7, 9, 10};
const std::vector<int> Phrygian = {0, 1, 3, 5, 7, 8, 10};

constexpr int Marimba = 12;
constexpr int Oboe = 68;
constexpr int Glockenspiel = 9;
constexpr int OverdrivenGuitar = 29;
constexpr int Choir = 52;
constexpr int Bassoon = 70;
constexpr int HaloPad = 94;
constexpr int BrassSection = 61;

// A world's piece: four sections over thirty-two bars (a minute at its
// tempo, played over again while the world lasts), the two themes, the
// second varied.
PiecePlan WorldPiece(const std::string& title, double tempo, int tonic, const std::vector<int>& scale, Feel feel,
                     uint32_t seed, std::vector<Chord> verse, std::vector<Chord> chorus, int leadA, int leadB)
{
    PiecePlan p;
    p.title = title;
    p.beatsPerMinute = tempo;
    p.tonic = tonic;
    p.melodyTonic = tonic + 12;
    p.bassTonic = tonic - 24;
    p.scale = scale;
    p.feel = feel;
    p.seed = seed;
    const std::vector<Chord> opening(verse.begin(), verse.begin() + 4);
    SectionPlan intro = Section('-', opening, -1, Drums::Light, true);
    SectionPlan outro = Section('-', opening, -1, Drums::Light, true);
    outro.fill = false;
    p.sections = {intro, Section('A', verse, leadA, Drums::Full, true), Section('B', chorus, leadB, Drums::Full, false),
                  Varied(Section('A', verse, leadB, Drums::Full, true)), outro};
    return p;
}

// "Green Coil": Flora. G major, light-footed; marimba and flute over
// strings and a harp.
PiecePlan FloraPiece()
{
    PiecePlan p = WorldPiece("Green Coil", 124, 67, Major, Feel::Driving, 41, Bars({0, 3, 4, 0, 5, 3, 4, 4}),
                             Bars({3, 4, 0, 5, 3, 4, 1, 4}), Marimba, Flute);
    p.padProgram = Strings;
    p.bassProgram = FingeredBass;
    p.arpProgram = Harp;
    return p;
}

// "Tide Turn": Water. F mixolydian, rolling; vibraphone and glockenspiel
// over a halo pad and celesta ripples.
PiecePlan WaterPiece()
{
    PiecePlan p = WorldPiece("Tide Turn", 122, 65, Mixolydian, Feel::Calm, 53, Bars({0, 6, 3, 0, 0, 6, 4, 4}),
                             Bars({3, 6, 0, 5, 3, 6, 4, 4}), Vibraphone, Glockenspiel);
    p.padProgram = HaloPad;
    p.bassProgram = FingeredBass;
    p.arpProgram = Celesta;
    return p;
}

// "Gear Grind": Metal. E minor, mechanical; square lead and synth brass
// over a polysynth and a running electric piano.
PiecePlan MetalPiece()
{
    PiecePlan p = WorldPiece("Gear Grind", 132, 64, Minor, Feel::Driving, 67,
                             WithMajorDominant(Bars({0, 0, 5, 6, 0, 0, 3, 4})),
                             WithMajorDominant(Bars({5, 6, 0, 0, 5, 6, 4, 4})), SquareLead, SynthBrass);
    p.padProgram = Polysynth;
    p.bassProgram = SynthBass;
    p.arpProgram = ElectricPiano;
    p.grooveOffset = 1;
    return p;
}

// "Deep Vault": Stone. D dorian, heavy; bassoon and oboe over a choir.
PiecePlan StonePiece()
{
    PiecePlan p = WorldPiece("Deep Vault", 126, 62, Dorian, Feel::Driving, 79, Bars({0, 3, 0, 6, 0, 3, 6, 4}),
                             Bars({2, 3, 6, 0, 2, 3, 4, 4}), Oboe, Bassoon);
    p.padProgram = Choir;
    p.bassProgram = SynthBass2;
    p.arpProgram = Marimba;
    return p;
}

// "Ember Rush": Fire. A phrygian, the fastest of all; overdriven guitar and
// brass over synth strings.
PiecePlan FirePiece()
{
    PiecePlan p = WorldPiece("Ember Rush", 144, 57, Phrygian, Feel::Driving, 97, Bars({0, 1, 0, 6, 0, 1, 5, 6}),
                             Bars({5, 6, 0, 1, 5, 6, 1, 1}), OverdrivenGuitar, BrassSection);
    p.padProgram = SynthStrings;
    p.bassProgram = SynthBass;
    p.arpProgram = SawLead;
    return p;
}

}  // namespace

std::vector<MusicFile> MusicCatalogue()
{
    return {{MenuMusicPath, MenuPiece()}, {GameTrackPaths[0], FirstGamePiece()}, {GameTrackPaths[1], SecondGamePiece()}};
}

std::vector<MusicFile> WorldMusicCatalogue()
{
    return {{WorldTrackPaths[0], FloraPiece()},
            {WorldTrackPaths[1], WaterPiece()},
            {WorldTrackPaths[2], MetalPiece()},
            {WorldTrackPaths[3], StonePiece()},
            {WorldTrackPaths[4], FirePiece()}};
}

void WriteMusic(const std::string& runFolder)
{
    std::vector<MusicFile> files = MusicCatalogue();
    for (MusicFile& world : WorldMusicCatalogue())
        files.push_back(std::move(world));
    for (const MusicFile& file : files)
        WriteBytesToFile((std::filesystem::path(runFolder) / file.path).string(), EncodePiece(Compose(file.plan)));
}
