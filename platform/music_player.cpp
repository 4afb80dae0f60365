// The music player's own state, the same on every system; what the
// system's synthesiser does with it is in music_player_posix.cpp and
// music_player_windows.cpp.
#include "platform/music_player.h"

#include "platform/music_files.h"

void MusicPlayer::Start(const std::string& path)
{
    ++starts_;
    std::string bytes;
    if (!ReadMidiTrack(path, bytes)) {
        // The old track is closed all the same; the next start tries again.
        CloseAll();
        return;
    }
    openFile_ = path;
    playing_ = true;
    StartTrack(std::move(bytes));
}

void MusicPlayer::Stop()
{
    if (!HasOpenTrack())
        return;
    playing_ = false;
    StopTrack();
}

void MusicPlayer::Replay()
{
    ++replays_;
    if (!HasOpenTrack())
        return;
    playing_ = true;
    ReplayTrack();
}

void MusicPlayer::CloseAll()
{
    openFile_.clear();
    playing_ = false;
    CloseTrack();
}
