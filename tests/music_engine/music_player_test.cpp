#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "music/soundfont_fixture.h"
#include "music_engine/music_player.h"
#include "platform/environment.h"
#include "platform/sound.h"
#include "support/test_support.h"

namespace {

// One note held for four beats at 120 beats a minute, 96 ticks a beat:
// two seconds of music, 192 ticks a second; by default on the piano.
// `first` are events before it all.
std::string OneNoteMidi(int program = 0, const std::string& first = "")
{
    const std::string track = first + std::string("\x00\xC0", 2) + static_cast<char>(program)
                              + std::string("\x00\x90\x3C\x64", 4)    // middle C on
                              + std::string("\x83\x00\x80\x3C\x40", 5) // off after 384 ticks
                              + std::string("\x00\xFF\x2F\x00", 4);   // end of track
    std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
    midi += "MTrk";
    midi += std::string("\x00\x00\x00", 3) + static_cast<char>(track.size());
    return midi + track;
}

std::string MidiPath()
{
    return WriteFileFixture("one-note.mid", OneNoteMidi());
}

enum class Op { Start, Stop, Replay, CloseAll };

struct Step {
    Op op;
    const char* file; // for Start: "midi", "missing", "text" or "folder"
    bool open;        // the midi file is the open track afterwards
    bool playing;
};

// The four operations as the game uses them, with what the player must say
// afterwards. A start that fails closes the old track and stays silent; the
// next start tries again.
const Step Script[] = {
    {Op::Stop, nullptr, false, false},
    {Op::Replay, nullptr, false, false},
    {Op::Start, "missing", false, false},
    {Op::Start, "midi", true, true},
    {Op::Stop, nullptr, true, false},
    {Op::Stop, nullptr, true, false},
    {Op::Replay, nullptr, true, true},
    {Op::Start, "midi", true, true},
    {Op::Start, "text", false, false},
    {Op::Replay, nullptr, false, false},
    {Op::Start, "midi", true, true},
    {Op::Start, "folder", false, false},
    {Op::Start, "midi", true, true},
    {Op::CloseAll, nullptr, false, false},
    {Op::Replay, nullptr, false, false},
    {Op::Start, "midi", true, true},
};

void RunScript(MusicPlayer& music)
{
    const std::string midi = MidiPath();
    const std::string folder = TempFolder() + "/music-folder.mid";
    std::filesystem::create_directories(folder);
    const std::string text = WriteFileFixture("not-midi.mid", "this is not a MIDI file\r\n");
    int starts = 0;
    int replays = 0;
    for (size_t i = 0; i < std::size(Script); ++i) {
        const Step& step = Script[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (step.op) {
        case Op::Start: {
            const std::string name = step.file;
            music.Start(name == "midi" ? midi : name == "text" ? text : name == "folder" ? folder
                                                                                        : TempFolder() + "/missing.mid");
            ++starts;
            break;
        }
        case Op::Stop: music.Stop(); break;
        case Op::Replay:
            music.Replay();
            ++replays;
            break;
        case Op::CloseAll: music.CloseAll(); break;
        }
        EXPECT_EQ(music.OpenFile(), step.open ? midi : "");
        EXPECT_EQ(music.HasOpenTrack(), step.open);
        EXPECT_EQ(music.Playing(), step.playing);
        EXPECT_EQ(music.Starts(), starts);
        EXPECT_EQ(music.Replays(), replays);
    }
}

TEST(MusicPlayerState, WithoutSynthesiserThePlayerKeepsTheState)
{
    auto music = MusicPlayer::Create(false);
    EXPECT_FALSE(music->CanSynthesise());
    EXPECT_EQ(music->CurrentTick(), -1);
    RunScript(*music);
}

TEST(MusicPlayerState, WithoutAnAudioDeviceTheSynthesiserIsLeftOut)
{
    auto music = MusicPlayer::Create(true);
    EXPECT_FALSE(music->CanSynthesise());
    RunScript(*music);
}

// With the audio device open the player plays for real, through its own
// synthesiser or the system's, and says the same at every step.
TEST(MusicPlayerState, WithAnAudioDeviceThePlayerKeepsTheSameState)
{
    auto device = SoundDevice::Open();
    ASSERT_TRUE(device->Opened());
    auto music = MusicPlayer::Create(true);
    EXPECT_EQ(music->CanSynthesise(), MusicPlayer::RendersIntoMixer());
    RunScript(*music);
}

// The synthesiser on the dummy audio device. Each test takes the player off
// the mixer's hook, so that it alone renders and the positions it reads do
// not move under it.
class MusicSynth : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MusicPlayer::RendersIntoMixer())
            GTEST_SKIP() << "the system's own synthesiser plays the music, outside the mixer";
        device_ = SoundDevice::Open();
        ASSERT_TRUE(device_->Opened());
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, &channels_), 0);
    }
    void TearDown() override
    {
        music_.reset();
        device_.reset();
    }
    void Create(const std::string& soundfont)
    {
        music_ = MusicPlayer::Create(true, soundfont);
        ASSERT_TRUE(music_->CanSynthesise());
        Mix_HookMusic(nullptr, nullptr);
    }
    // Renders a quarter of a second; returns its loudest sample.
    int RenderQuarterSecond()
    {
        std::vector<int16_t> chunk(static_cast<size_t>(1024 * channels_));
        int loudest = 0;
        for (int i = 0; i < 11; ++i) {
            std::fill(chunk.begin(), chunk.end(), int16_t{12345});
            music_->Render(reinterpret_cast<uint8_t*>(chunk.data()), static_cast<int>(chunk.size() * 2));
            for (int16_t s : chunk)
                loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        }
        return loudest;
    }

    std::unique_ptr<SoundDevice> device_;
    std::unique_ptr<MusicPlayer> music_;
    int channels_ = 0;
};

// The mixer plays the synthesiser through its music hook for as long as the
// player lives, and not a moment longer.
TEST_F(MusicSynth, ThePlayerHangsItselfOnTheMixerAndOffAgain)
{
    auto music = MusicPlayer::Create(true, MusicPlayer::FindSoundfont());
    ASSERT_TRUE(music->CanSynthesise());
    EXPECT_NE(Mix_GetMusicHookData(), nullptr);
    music.reset();
    EXPECT_EQ(Mix_GetMusicHookData(), nullptr);
}

TEST_F(MusicSynth, TheStateIsKeptAsWithoutSynthesiser)
{
    Create(MusicPlayer::FindSoundfont());
    RunScript(*music_);
}

// Until the soundfont is there the hook gives silence and the track does not
// move on: a track started early begins with its first note.
TEST_F(MusicSynth, ATrackStartedBeforeTheSoundfontWaitsForIt)
{
    Create(TempFolder() + "/no-such-soundfont.sf2");
    music_->Start(MidiPath());
    EXPECT_EQ(music_->OpenFile(), MidiPath());
    EXPECT_TRUE(music_->Playing());
    EXPECT_EQ(RenderQuarterSecond(), 0);
    EXPECT_EQ(music_->CurrentTick(), 0);

    music_->WaitForSoundfont();
    EXPECT_FALSE(music_->SoundfontReady());
    EXPECT_EQ(RenderQuarterSecond(), 0);
    EXPECT_EQ(music_->CurrentTick(), 0);
    music_->Stop();
    music_->Replay();
    EXPECT_TRUE(music_->Playing());
}

TEST_F(MusicSynth, ATrackPlaysOnceTheSoundfontIsLoaded)
{
    const std::string soundfont = MusicPlayer::FindSoundfont();
    if (soundfont.empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    Create(soundfont);
    music_->Start(MidiPath());
    music_->WaitForSoundfont();
    ASSERT_TRUE(music_->SoundfontReady());
    EXPECT_EQ(music_->CurrentTick(), 0);
    EXPECT_GT(RenderQuarterSecond(), 100);
    EXPECT_GT(music_->CurrentTick(), 20);
}

// FluidSynth's own player resumes where it was stopped; a replay must start
// the track from its first note again.
TEST_F(MusicSynth, StopSilencesTheTrackAndReplayStartsItFromTheBeginning)
{
    const std::string soundfont = MusicPlayer::FindSoundfont();
    if (soundfont.empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    Create(soundfont);
    music_->WaitForSoundfont();
    music_->Start(MidiPath());
    RenderQuarterSecond();
    RenderQuarterSecond();
    const int stoppedAt = music_->CurrentTick();
    EXPECT_GT(stoppedAt, 60);

    music_->Stop();
    RenderQuarterSecond();
    RenderQuarterSecond();
    EXPECT_LT(RenderQuarterSecond(), 50) << "the note still sounds after the stop";

    music_->Replay();
    EXPECT_EQ(music_->CurrentTick(), 0);
    EXPECT_GT(RenderQuarterSecond(), 100);
    EXPECT_LT(music_->CurrentTick(), stoppedAt);
}

TEST_F(MusicSynth, CloseAllSilencesTheSynthesiser)
{
    const std::string soundfont = MusicPlayer::FindSoundfont();
    if (soundfont.empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    Create(soundfont);
    music_->WaitForSoundfont();
    music_->Start(MidiPath());
    EXPECT_GT(RenderQuarterSecond(), 100);
    music_->CloseAll();
    EXPECT_EQ(music_->CurrentTick(), -1);
    RenderQuarterSecond();
    RenderQuarterSecond();
    EXPECT_LT(RenderQuarterSecond(), 50);
}

// Told the tracks it will play, the player holds only the presets they
// play; told none, or given a track it cannot follow, the whole soundfont.
TEST_F(MusicSynth, ThePlayerHoldsThePresetsOfItsTracks)
{
    const std::string soundfont = WriteFileFixture("small.sf2", SmallSoundfont().Bytes());
    const std::string pad = WriteFileFixture("pad.mid", OneNoteMidi(7));
    const std::string piano = WriteFileFixture("piano.mid", OneNoteMidi(0));
    const std::string sysex = WriteFileFixture("sysex.mid", OneNoteMidi(7, std::string("\x00\xF0\x01\xF7", 4)));
    const std::string missing = TempFolder() + "/missing.mid";
    const struct {
        const char* what;
        std::vector<std::string> tracks;
        int presets;
    } cases[] = {
        {"no tracks", {}, 5},
        {"the pad's track", {pad}, 1},
        {"a track the player cannot read, and the pad's", {missing, pad}, 1},
        {"only a track the player cannot read", {missing}, 5},
        {"a track the scan does not follow", {pad, sysex}, 5},
        // The small soundfont has no piano, nor the piano's stand-in:
        // nothing to keep, and nothing is cut.
        {"a program the soundfont does not have", {piano}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto music = MusicPlayer::Create(true, soundfont, c.tracks);
        Mix_HookMusic(nullptr, nullptr);
        music->WaitForSoundfont();
        ASSERT_TRUE(music->SoundfontReady());
        EXPECT_EQ(music->LoadedPresets(), c.presets);
    }
}

class SoundfontChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MusicPlayer::RendersIntoMixer())
            GTEST_SKIP() << "the system's own synthesiser needs no soundfont";
        if (const char* old = std::getenv("SDL_SOUNDFONTS"))
            saved_ = old;
        RemoveEnvironmentValue("SDL_SOUNDFONTS");
        system_ = MusicPlayer::FindSoundfont();
    }
    void TearDown() override
    {
        if (saved_)
            SetEnvironmentValue("SDL_SOUNDFONTS", *saved_);
        else
            RemoveEnvironmentValue("SDL_SOUNDFONTS");
    }
    std::optional<std::string> saved_;
    std::string system_;
};

TEST_F(SoundfontChoice, TheFirstExistingFileOfTheListWins)
{
    const std::string a = WriteFileFixture("a.sf2", "sfbk");
    const std::string b = WriteFileFixture("b.sf2", "sfbk");
    const std::string missing = TempFolder() + "/missing.sf2";
    const std::string folder = TempFolder();
    const std::pair<std::string, std::string> cases[] = {
        {a, a},
        {missing + ":" + b, b},
        {missing + ";" + b + ";" + a, b},
        {folder + ":" + a, a},
        {a + ":" + b, a},
        {":" + b, b},
        {missing, system_},
        {"", system_},
    };
    for (const auto& [list, expected] : cases) {
        SCOPED_TRACE(list);
        SetEnvironmentValue("SDL_SOUNDFONTS", list);
        EXPECT_EQ(MusicPlayer::FindSoundfont(), expected);
    }
}

TEST_F(SoundfontChoice, WithoutTheVariableTheSystemSoundfontIsUsed)
{
    if (std::filesystem::is_regular_file("/usr/share/sounds/sf2/default-GM.sf2"))
        EXPECT_EQ(system_, "/usr/share/sounds/sf2/default-GM.sf2");
    else if (std::filesystem::is_regular_file("/usr/share/sounds/sf2/TimGM6mb.sf2"))
        EXPECT_EQ(system_, "/usr/share/sounds/sf2/TimGM6mb.sf2");
    else
        EXPECT_EQ(system_, "");
}

} // namespace

// A paused player renders silence and its track stands still; resumed, it
// goes on from the same tick, sounding again.
TEST_F(MusicSynth, PauseHoldsTheTrackWhereItIsAndResumeGoesOnFromThere)
{
    const std::string soundfont = MusicPlayer::FindSoundfont();
    if (soundfont.empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    Create(soundfont);
    music_->WaitForSoundfont();
    music_->Start(MidiPath());
    RenderQuarterSecond();
    const int pausedAt = music_->CurrentTick();
    ASSERT_GT(pausedAt, 20);

    music_->Pause();
    EXPECT_TRUE(music_->Paused());
    EXPECT_EQ(RenderQuarterSecond(), 0);
    EXPECT_EQ(RenderQuarterSecond(), 0);
    EXPECT_EQ(music_->CurrentTick(), pausedAt);
    EXPECT_TRUE(music_->Playing());

    music_->Resume();
    EXPECT_FALSE(music_->Paused());
    EXPECT_GT(RenderQuarterSecond(), 100);
    EXPECT_GT(music_->CurrentTick(), pausedAt);
    EXPECT_LT(music_->CurrentTick(), 2 * pausedAt + 20) << "the track jumped over the pause";
}
