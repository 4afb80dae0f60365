// The music player's own state, the same on every system; what the
// system's synthesiser does with it is in music_player_posix.cpp and
// music_player_windows.cpp.
#include "music_engine/music_player.h"

#include "music_engine/music_files.h"
#include "music_engine/track_rendition.h"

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
    if (rendition_ != nullptr && rendition_->Open(RenditionPath(path), bytes)) {
        CloseTrack();
        HandMixerToRendition();
        playsRendition_ = true;
        rendition_->PlayFromStart(paused_);
        return;
    }
    // No rendition of this very file: the synthesiser plays it.
    playsRendition_ = false;
    StartTrack(std::move(bytes));
}

void MusicPlayer::Stop()
{
    if (!HasOpenTrack())
        return;
    playing_ = false;
    if (playsRendition_)
        rendition_->Stop();
    else
        StopTrack();
}

void MusicPlayer::Replay()
{
    ++replays_;
    if (!HasOpenTrack())
        return;
    playing_ = true;
    if (playsRendition_)
        rendition_->PlayFromStart(paused_);
    else
        ReplayTrack();
}

void MusicPlayer::CloseAll()
{
    openFile_.clear();
    playing_ = false;
    if (rendition_ != nullptr)
        rendition_->Close();
    playsRendition_ = false;
    CloseTrack();
}

void MusicPlayer::JoinMixer()
{
    // A rendition was halted with the lost device: it goes on where it
    // stood, unless the game had stopped it.
    if (playsRendition_) {
        if (playing_ && rendition_ != nullptr)
            rendition_->PlayOn(paused_);
        return;
    }
    JoinSynthToMixer();
}
