// The music of the whole game with a sound device: the shipped tracks play
// from their renditions and never make the synthesiser; a track without its
// rendition makes it, and is heard.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/screen_flow.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/screen_flags.h"
#include "music_engine/music_player.h"
#include "music_engine/track_rendition.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace fs = std::filesystem;

namespace {

HeadlessGame::Options WithAudio()
{
    HeadlessGame::Options options;
    options.withAudio = true;
    return options;
}

// Past the intro to the main menu, whose piece starts in its first frame.
void ToTheMenu(HeadlessGame& game)
{
    game.Frames(3);
    game.Tap(KeySpace);
    game.Frame();
    ASSERT_TRUE(ScreenFlags.MainMenu);
    ASSERT_EQ(Music->OpenFile(), MenuMusicPath);
}

} // namespace

TEST(ShippedMusic, EveryTrackPlaysFromItsRenditionAndTheSynthesiserIsNeverMade)
{
    HeadlessGame game(RunFolder(), WithAudio());
    ASSERT_NE(SoundDev, nullptr);
    ASSERT_TRUE(SoundDev->Opened());
    ASSERT_NE(Music, nullptr);
    ToTheMenu(game);
    EXPECT_TRUE(Music->PlaysRendition());

    // A new game starts its track; the music cycle plays every game track.
    NewGameFromMenu();
    game.Frames(10);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(Music->PlaysRendition()) << Music->OpenFile();
    for (const char* track : GameTrackPaths) {
        Music->Start(track);
        game.Frames(5);
        EXPECT_TRUE(Music->PlaysRendition()) << track;
    }
    // And so does every world's piece of the campaign.
    for (const char* track : WorldTrackPaths) {
        Music->Start(track);
        game.Frames(5);
        EXPECT_TRUE(Music->PlaysRendition()) << track;
    }
    Music->Pause();
    Music->Resume();
    Music->Stop();
    Music->Replay();
    EXPECT_TRUE(Music->Playing());
    EXPECT_FALSE(Music->SynthesiserMade());
    EXPECT_FALSE(Music->SoundfontWanted());
}

TEST(ShippedMusic, ATrackWithoutItsRenditionMakesTheSynthesiserAndIsHeard)
{
    if (!MusicPlayer::RendersIntoMixer())
        GTEST_SKIP() << "the system's own synthesiser plays the music, outside the mixer";
    RunFolderCopy folder;
    ASSERT_TRUE(fs::remove(folder.File(RenditionPath(MenuMusicPath))));
    HeadlessGame game(folder.Path(), WithAudio());
    ASSERT_NE(Music, nullptr);
    ASSERT_TRUE(Music->CanSynthesise());
    game.Frames(3);
    EXPECT_FALSE(Music->SynthesiserMade()) << "made before a track had to be synthesised";

    ToTheMenu(game);
    EXPECT_FALSE(Music->PlaysRendition());
    EXPECT_TRUE(Music->Playing());
    EXPECT_TRUE(Music->SynthesiserMade());
    EXPECT_TRUE(Music->SoundfontWanted());

    if (MusicPlayer::FindSoundfont().empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    Music->WaitForSoundfont();
    ASSERT_TRUE(Music->SoundfontReady());
    // The sound device's own thread renders the track in real time: it moves
    // on from its first note.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Music->CurrentTick() <= 0 && std::chrono::steady_clock::now() < until) {
        game.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(Music->CurrentTick(), 0);

    // A track with its rendition goes back to the rendition; the synthesiser
    // lets its own track go.
    Music->Start(GameTrackPaths[0]);
    EXPECT_TRUE(Music->PlaysRendition());
    EXPECT_EQ(Music->CurrentTick(), -1);
}
