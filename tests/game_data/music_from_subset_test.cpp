#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/game_files.h"
#include "game_data/media_readers.h"
#include "platform/music_player.h"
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

// The game's pieces played from the soundfont cut down to them sound
// exactly as from the whole soundfont, sample for sample, with the game's
// own synthesiser settings: the same presets picked, with the same zones,
// generators, modulators and sample points.
TEST(MusicFromSubset, EveryPieceSoundsAsFromTheWholeSoundfont)
{
    if (!MusicPlayer::RendersIntoMixer())
        GTEST_SKIP() << "the system's own synthesiser plays the music, without a soundfont";
    const std::string soundfont = MusicPlayer::FindSoundfont();
    if (soundfont.empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    auto device = SoundDevice::Open();
    ASSERT_TRUE(device->Opened());
    int rate = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, nullptr, &channels), 0);
    ASSERT_EQ(channels, 2);

    std::vector<std::string> tracks = {RunFolder() + "/" + MenuMusicPath};
    for (const char* track : GameTrackPaths)
        tracks.push_back(RunFolder() + "/" + track);
    auto whole = Player(soundfont, {});
    auto subset = Player(soundfont, tracks);
    ASSERT_TRUE(whole->SoundfontReady());
    ASSERT_TRUE(subset->SoundfontReady());
    EXPECT_GT(subset->LoadedPresets(), 0);
    EXPECT_LT(subset->LoadedPresets(), whole->LoadedPresets()) << "the player holds the whole soundfont";

    int windows = 0;
    for (const std::string& track : tracks) {
        const std::string midi = ReadWholeFile(track);
        for (const auto& [from, seconds] : ProgramWindows(ReadMidi(midi))) {
            SCOPED_TRACE(track + " from tick " + std::to_string(from));
            const std::string piece = WriteFileFixture("piece.mid", PieceFrom(midi, from));
            const int chunks = static_cast<int>(seconds * rate / FramesPerChunk) + 1;
            // The two synthesisers are apart: one renders on a thread of its own.
            std::vector<int16_t> fromWhole;
            std::thread other([&] { fromWhole = Render(*whole, piece, chunks); });
            const std::vector<int16_t> fromSubset = Render(*subset, piece, chunks);
            other.join();

            ASSERT_EQ(fromWhole.size(), fromSubset.size());
            const auto differs = std::mismatch(fromWhole.begin(), fromWhole.end(), fromSubset.begin());
            EXPECT_TRUE(differs.first == fromWhole.end())
                << "the sound differs from sample frame " << (differs.first - fromWhole.begin()) / 2 << " on";
            int loudest = 0;
            for (int16_t s : fromWhole)
                loudest = std::max(loudest, std::abs(static_cast<int>(s)));
            EXPECT_GT(loudest, 4000) << "the piece hardly sounds: nothing was compared";
            ++windows;
        }
    }
    // Each piece begins with its programs, and changes its lead's.
    EXPECT_GE(windows, 2 * static_cast<int>(tracks.size()));
}

} // namespace
