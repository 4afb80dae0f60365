#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/game_files.h"
#include "game_data/media_readers.h"
#include "music_engine/music_player.h"
#include "platform/sound.h"
#include "support/test_support.h"

namespace {

constexpr int FramesPerChunk = 1024;

// A player of its own, off the mixer's hook, so that only the test renders
// from it, with the soundfont loaded.
std::unique_ptr<MusicPlayer> Player(const std::string& soundfont, const std::vector<std::string>& tracks)
{
    auto music = MusicPlayer::Create(true, soundfont, tracks);
    Mix_HookMusic(nullptr, nullptr);
    music->WaitForSoundfont();
    return music;
}

// Plays `track` from its start for `chunks` mixer buffers.
std::vector<int16_t> Render(MusicPlayer& music, const std::string& track, int chunks)
{
    std::vector<int16_t> sound(static_cast<size_t>(chunks) * FramesPerChunk * 2);
    music.Start(track);
    for (int chunk = 0; chunk < chunks; ++chunk) {
        int16_t* at = sound.data() + static_cast<size_t>(chunk) * FramesPerChunk * 2;
        music.Render(reinterpret_cast<uint8_t*>(at), FramesPerChunk * 2 * static_cast<int>(sizeof(int16_t)));
    }
    return sound;
}

std::string VariableLength(uint32_t value)
{
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0)
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return bytes;
}

std::string BigEndian32(size_t value)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

// The piece from `from` on, as a player seeking there plays it: what comes
// before (tempo, controllers, program changes) at once and in its order,
// the notes before left out.
std::string PieceFrom(const std::string& midi, uint32_t from)
{
    std::string piece = midi.substr(0, 14);
    for (size_t pos = 14; pos < midi.size();) {
        uint32_t length = 0;
        for (size_t i = pos + 4; i < pos + 8; ++i)
            length = length << 8 | static_cast<uint8_t>(midi.at(i));
        const std::string track = midi.substr(pos + 8, length);
        pos += 8 + length;
        std::string events;
        uint32_t tick = 0;
        uint32_t written = 0;
        uint8_t status = 0;
        for (size_t p = 0; p < track.size();) {
            tick += ReadVariableLength(track, p);
            if (static_cast<uint8_t>(track.at(p)) & 0x80)
                status = static_cast<uint8_t>(track.at(p++));
            const size_t data = p;
            bool note = false;
            if (status == 0xFF) {
                ++p;
                p += ReadVariableLength(track, p);
            } else {
                const int kind = status & 0xF0;
                p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                note = kind == 0x80 || kind == 0x90;
            }
            const std::string message = static_cast<char>(status) + track.substr(data, p - data);
            if (status == 0xFF)
                status = 0;
            if (note && tick < from)
                continue;
            const uint32_t at = tick < from ? 0 : tick - from;
            events += VariableLength(at - written) + message;
            written = at;
        }
        piece += "MTrk" + BigEndian32(events.size()) + events;
    }
    return piece;
}

// Where to listen: from each moment a channel first gets one of its
// programs, until the first note of each program chosen there has sounded
// for two seconds.
std::map<uint32_t, double> ProgramWindows(const MidiFile& midi)
{
    std::map<std::pair<int, int>, uint32_t> firstChosen;
    for (const MidiProgram& change : midi.programs)
        firstChosen.emplace(std::make_pair(change.channel, change.program), change.tick);
    std::map<uint32_t, double> windows;
    for (const auto& [program, tick] : firstChosen) {
        uint32_t firstNote = UINT32_MAX;
        for (const MidiNote& note : midi.notes)
            if (note.channel == program.first && note.on >= tick)
                firstNote = std::min(firstNote, note.on);
        if (firstNote == UINT32_MAX)
            continue;
        double& seconds = windows[tick];
        seconds = std::max(seconds, midi.SecondsAt(firstNote) - midi.SecondsAt(tick) + 2.0);
    }
    return windows;
}

// Every note of the game's pieces, by the program it is played with, its
// key and its velocity: all the synthesiser goes by when it picks zones.
// Channel 10's notes are percussion.
struct PlayedNote {
    bool percussion;
    int program;
    int key;
    int velocity;
    auto operator<=>(const PlayedNote&) const = default;
};

std::set<PlayedNote> NotesOf(const MidiFile& midi)
{
    std::set<PlayedNote> played;
    for (const MidiNote& note : midi.notes) {
        int program = 0;
        uint32_t chosenAt = 0;
        for (const MidiProgram& change : midi.programs)
            if (change.channel == note.channel && change.tick <= note.on && change.tick >= chosenAt) {
                program = change.program;
                chosenAt = change.tick;
            }
        played.insert(PlayedNote{note.channel == 9, program, note.key, note.velocity});
    }
    return played;
}

// A piece sounding `notes` a few at a time, each program chosen before its notes.
std::string PieceOf(const std::set<PlayedNote>& notes)
{
    constexpr uint32_t Length = 60;   // ticks: 62.5 ms at the 120 beats a minute of a file without tempo
    constexpr uint32_t Step = 96;
    constexpr size_t AtOnce = 16;
    std::string events;
    uint32_t now = 0;
    uint32_t written = 0;
    auto add = [&](uint32_t tick, std::string message) {
        events += VariableLength(tick - written) + message;
        written = tick;
    };
    std::vector<PlayedNote> chord;
    auto sound = [&] {
        if (chord.empty())
            return;
        const char channel = chord.front().percussion ? 9 : 0;
        add(now, {static_cast<char>(0xC0 | channel), static_cast<char>(chord.front().program)});
        for (const PlayedNote& n : chord)
            add(now, {static_cast<char>(0x90 | channel), static_cast<char>(n.key), static_cast<char>(n.velocity)});
        for (const PlayedNote& n : chord)
            add(now + Length, {static_cast<char>(0x80 | channel), static_cast<char>(n.key), 64});
        now += Step;
        chord.clear();
    };
    for (const PlayedNote& note : notes) {
        if (!chord.empty() && (chord.size() == AtOnce || note.percussion != chord.front().percussion
                               || note.program != chord.front().program))
            sound();
        chord.push_back(note);
    }
    sound();
    add(now + Step, std::string("\xFF\x2F\x00", 3));
    return std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14) + "MTrk" + BigEndian32(events.size()) + events;
}

// The game's pieces played from the soundfont cut down to them sound
// exactly as from the whole soundfont, sample for sample, with the game's
// own synthesiser settings: the same presets picked, with the same zones,
// generators, modulators and sample points. One player holds the whole
// soundfont, the other is told the game's tracks, as the game tells it.
class MusicFromSubset : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!MusicPlayer::RendersIntoMixer() || MusicPlayer::FindSoundfont().empty())
            return;
        device_ = SoundDevice::Open().release();
        tracks_ = {RunFolder() + "/" + MenuMusicPath};
        for (const char* track : GameTrackPaths)
            tracks_.push_back(RunFolder() + "/" + track);
        whole_ = Player(MusicPlayer::FindSoundfont(), {}).release();
        subset_ = Player(MusicPlayer::FindSoundfont(), tracks_).release();
    }
    static void TearDownTestSuite()
    {
        delete subset_;
        delete whole_;
        delete device_;
        subset_ = whole_ = nullptr;
        device_ = nullptr;
    }
    void SetUp() override
    {
        if (!MusicPlayer::RendersIntoMixer())
            GTEST_SKIP() << "the system's own synthesiser plays the music, without a soundfont";
        if (MusicPlayer::FindSoundfont().empty())
            GTEST_SKIP() << "no General MIDI soundfont installed";
        ASSERT_TRUE(device_->Opened());
        int channels = 0;
        ASSERT_NE(Mix_QuerySpec(&rate_, nullptr, &channels), 0);
        ASSERT_EQ(channels, 2);
        ASSERT_TRUE(whole_->SoundfontReady());
        ASSERT_TRUE(subset_->SoundfontReady());
    }

    // Plays the MIDI file `piece` from both players for `seconds`.
    void ExpectTheSameSound(const std::string& piece, double seconds)
    {
        const std::string path = WriteFileFixture("piece.mid", piece);
        const int chunks = static_cast<int>(seconds * rate_ / FramesPerChunk) + 1;
        // The two synthesisers are apart: one renders on a thread of its own.
        std::vector<int16_t> fromWhole;
        std::thread other([&] { fromWhole = Render(*whole_, path, chunks); });
        const std::vector<int16_t> fromSubset = Render(*subset_, path, chunks);
        other.join();

        ASSERT_EQ(fromWhole.size(), fromSubset.size());
        const auto differs = std::mismatch(fromWhole.begin(), fromWhole.end(), fromSubset.begin());
        EXPECT_TRUE(differs.first == fromWhole.end())
            << "the sound differs from sample frame " << (differs.first - fromWhole.begin()) / 2 << " on";
        int loudest = 0;
        for (int16_t s : fromWhole)
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 4000) << "the piece hardly sounds: nothing was compared";
    }

    static inline SoundDevice* device_ = nullptr;
    static inline MusicPlayer* whole_ = nullptr;
    static inline MusicPlayer* subset_ = nullptr;
    static inline std::vector<std::string> tracks_;
    int rate_ = 0;
};

TEST_F(MusicFromSubset, ThePlayerHoldsFewerPresets)
{
    EXPECT_GT(subset_->LoadedPresets(), 0);
    EXPECT_LT(subset_->LoadedPresets(), whole_->LoadedPresets()) << "the player holds the whole soundfont";
}

// Each piece from the start, and from each moment a channel gets a program
// for the first time: the programs chosen as the game plays them.
TEST_F(MusicFromSubset, EveryPieceSoundsAsFromTheWholeSoundfont)
{
    int windows = 0;
    for (const std::string& track : tracks_) {
        const std::string midi = ReadWholeFile(track);
        for (const auto& [from, seconds] : ProgramWindows(ReadMidi(midi))) {
            SCOPED_TRACE(track + " from tick " + std::to_string(from));
            ExpectTheSameSound(PieceFrom(midi, from), seconds);
            ++windows;
        }
    }
    // Each piece begins with its programs, and changes its lead's.
    EXPECT_GE(windows, 2 * static_cast<int>(tracks_.size()));
}

// Every note the pieces play, each with its program, key and velocity: the
// zones of every sample the pieces reach.
TEST_F(MusicFromSubset, EveryNoteOfThePiecesSoundsAsFromTheWholeSoundfont)
{
    std::set<PlayedNote> notes;
    for (const std::string& track : tracks_) {
        const std::set<PlayedNote> ofTrack = NotesOf(ReadMidi(ReadWholeFile(track)));
        notes.insert(ofTrack.begin(), ofTrack.end());
    }
    ASSERT_GT(notes.size(), 500u);
    const std::string piece = PieceOf(notes);
    ExpectTheSameSound(piece, ReadMidi(piece).SecondsAt(ReadMidi(piece).lastTick) + 2.0);
}

} // namespace
