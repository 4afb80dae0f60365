#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "files/file_reading.h"
#include "music/vorbis_comments.h"
#include "music_engine/music_player.h"
#include "music_engine/track_rendition.h"
#include "platform/sound.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// One note for two seconds: a MIDI file of the player's own, not the one
// the rendition beside it was made from.
std::string PlayersOwnMidi()
{
    const std::string track = std::string("\x00\xC0\x00\x00\x90\x3C\x64\x83\x00\x80\x3C\x40\x00\xFF\x2F\x00", 16);
    return std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00", 21)
           + static_cast<char>(track.size()) + track;
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes).Ok()) << path;
    return bytes;
}

// Every track the game ships has its rendition beside it, made from that
// very file, and the mixer reads it.
TEST(ShippedRenditions, EveryTrackHasItsRendition)
{
    std::vector<std::string> tracks = {MenuMusicPath};
    tracks.insert(tracks.end(), std::begin(GameTrackPaths), std::end(GameTrackPaths));
    for (const std::string& track : tracks) {
        SCOPED_TRACE(track);
        const std::string midi = ReadBytes(std::string(CORVANEL_RUN_DIR) + "/" + track);
        const std::string rendition = ReadBytes(RenditionPath(std::string(CORVANEL_RUN_DIR) + "/" + track));
        EXPECT_EQ(VorbisCommentValue(rendition, RenditionTag), TrackFingerprint(midi));
        EXPECT_TRUE(RenditionOf(rendition, midi));
    }
}

// The menu piece and its rendition, copied where a test may put a MIDI file
// of the player's own in the piece's place; the player on the dummy audio
// device.
class MusicRendition : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = TempFolder() + "/rendition-music";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        track_ = folder_ + "/menu.mid";
        fs::copy_file(std::string(CORVANEL_RUN_DIR) + "/" + MenuMusicPath, track_);
        fs::copy_file(RenditionPath(std::string(CORVANEL_RUN_DIR) + "/" + MenuMusicPath), RenditionPath(track_));
        other_ = folder_ + "/other.mid";
        fs::copy_file(std::string(CORVANEL_RUN_DIR) + "/" + GameTrackPaths[0], other_);
        fs::copy_file(RenditionPath(std::string(CORVANEL_RUN_DIR) + "/" + GameTrackPaths[0]), RenditionPath(other_));
        device_ = SoundDevice::Open();
        ASSERT_TRUE(device_->Opened());
        music_ = MusicPlayer::Create(true, {track_, other_});
    }
    void TearDown() override
    {
        music_.reset();
        device_.reset();
    }
    // The player synthesises the open track itself, on its hook (on Windows
    // the system's synthesiser plays it on the music channel).
    void ExpectSynthesised()
    {
        EXPECT_FALSE(music_->PlaysRendition());
        if (MusicPlayer::RendersIntoMixer()) {
            EXPECT_TRUE(music_->SynthesiserMade());
            EXPECT_TRUE(music_->SoundfontWanted());
            EXPECT_NE(Mix_GetMusicHookData(), nullptr);
            EXPECT_FALSE(Mix_PlayingMusic());
        }
    }
    void ExpectRendition()
    {
        EXPECT_TRUE(music_->PlaysRendition());
        EXPECT_EQ(Mix_GetMusicHookData(), nullptr);
        EXPECT_TRUE(Mix_PlayingMusic());
    }

    std::string folder_;
    std::string track_;
    std::string other_;
    std::unique_ptr<SoundDevice> device_;
    std::unique_ptr<MusicPlayer> music_;
};

// The shipped music plays from its renditions: the soundfont is never
// loaded, and stopping, replaying, pausing and the next track behave as with
// the synthesiser.
TEST_F(MusicRendition, ATrackWithItsRenditionPlaysWithoutTheSynthesiser)
{
    music_->Start(track_);
    ExpectRendition();
    EXPECT_TRUE(music_->Playing());
    EXPECT_EQ(music_->OpenFile(), track_);

    music_->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    music_->Resume();
    EXPECT_FALSE(Mix_PausedMusic());

    music_->Stop();
    EXPECT_FALSE(music_->Playing());
    EXPECT_FALSE(Mix_PlayingMusic());
    music_->Replay();
    EXPECT_TRUE(music_->Playing());
    ExpectRendition();

    // Replayed in the pause, it waits at its start for the pause to end.
    music_->Pause();
    music_->Replay();
    EXPECT_TRUE(Mix_PausedMusic());
    music_->Resume();

    music_->Start(other_);
    ExpectRendition();
    EXPECT_EQ(music_->OpenFile(), other_);

    music_->CloseAll();
    EXPECT_FALSE(music_->PlaysRendition());
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(music_->SoundfontWanted()) << "the soundfont was loaded for music that needs none";
    EXPECT_FALSE(music_->SynthesiserMade()) << "the synthesiser was made for music that needs none";
}

// A MIDI file of the player's own in place of a shipped one is heard, not
// the rendition of the file it replaced; the rendition path and the
// synthesiser take turns as the tracks change.
TEST_F(MusicRendition, AnotherMidiFileBesideTheRenditionIsSynthesised)
{
    music_->Start(other_);
    ExpectRendition();

    ASSERT_TRUE(fs::equivalent(WriteFileFixture("rendition-music/menu.mid", PlayersOwnMidi()), track_));
    music_->Start(track_);
    ExpectSynthesised();
    EXPECT_TRUE(music_->Playing());
    EXPECT_EQ(music_->OpenFile(), track_);

    music_->Start(other_);
    ExpectRendition();
    music_->Start(track_);
    ExpectSynthesised();

    // A rendition without its track is no track at all.
    fs::remove(other_);
    music_->Start(other_);
    EXPECT_FALSE(music_->HasOpenTrack());
    EXPECT_FALSE(music_->PlaysRendition());
    EXPECT_FALSE(Mix_PlayingMusic());
}

// A rendition that is not Ogg Vorbis, or is cut short, leaves the track to
// the synthesiser.
TEST_F(MusicRendition, ABrokenRenditionLeavesTheTrackToTheSynthesiser)
{
    const std::string rendition = ReadBytes(RenditionPath(track_));
    const std::string broken[] = {
        "not a rendition",
        rendition.substr(0, 200),
        std::string(),
    };
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes.size());
        WriteFileFixture("rendition-music/menu.ogg", bytes);
        music_->Start(track_);
        ExpectSynthesised();
        EXPECT_TRUE(music_->Playing());
    }
}

} // namespace
