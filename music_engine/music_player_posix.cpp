#include "music_engine/music_player.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "music_engine/soundfont_loading.h"
#include "music_engine/synth_library.h"
#include "platform/mixer_library.h"

namespace {

// Quieter than the synthesiser's full gain, so that a busy track with
// reverb does not clip under the sound effects mixed on top of it.
constexpr double SynthGain = 0.6;
constexpr int SynthVoices = 128;

// The synthesiser renders a mixer buffer in stretches of this many sample
// frames (about 6 ms of sound); see Synth::Render.
constexpr int RenderStretchFrames = 256;

const char* const SystemSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

bool IsFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void MusicHook(void* synth, Uint8* stream, int length);

} // namespace

// The synthesiser and the track it plays. The mixer's audio thread renders
// from it while the game thread starts and stops tracks, so both take `lock`
// around every use of the player; the soundfont loader works alone until it
// sets `ready`, and nothing renders before that.
//
// The game never waits for the audio thread: when `lock` is taken (the
// synthesiser is rendering, or reading a new track's notes) a start, stop
// or close is left in `requests`, and the audio thread carries it out before
// it renders on, in the order asked.
struct MusicPlayer::Synth {
    enum class Request { Start, Replay, Stop, Close };
    struct Asked {
        Request What = Request::Stop;
        std::string Track; // the file's bytes, for Start
    };

    // FluidSynth's settings and synthesiser, made only when a track has to
    // be synthesised (see MakeSynthesiser): music that plays from its
    // renditions never needs them.
    const SynthFunctions* fluid = nullptr; // FluidSynth, once the synthesiser is made
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::string track; // the open file, kept to play it again from its start
    int rate = 44100;
    int channels = 2;
    std::vector<int16_t> stereo;
    // The soundfont and the tracks it is cut down to, loaded on the loader
    // thread once a track has to be synthesised.
    std::string soundfont;
    std::vector<std::string> trackPaths;
    std::thread loader;
    bool loadAsked = false;
    std::atomic<bool> ready{false};
    // Whether the player took itself off the mixer's hook for a rendition,
    // to hang itself on again for the next synthesised track.
    bool handedToRendition = false;
    // While paused the hook plays silence and the synthesiser is not run, so
    // its sequencer and the notes sounding stand still.
    std::atomic<bool> paused{false};
    std::mutex lock;
    std::mutex requestLock; // held only to add or take requests
    std::vector<Asked> requests;
    std::vector<Asked> taken;

    // From the game thread, the first time a track has to be synthesised:
    // the synthesiser with the mixer's rate. False, with nothing made, when
    // FluidSynth cannot make it; the music then stays silent.
    bool MakeSynthesiser()
    {
        fluid = SynthLibrary();
        if (fluid == nullptr)
            return false;
        settings = fluid->new_fluid_settings();
        if (settings == nullptr)
            return false;
        fluid->fluid_settings_setnum(settings, "synth.sample-rate", rate);
        fluid->fluid_settings_setnum(settings, "synth.gain", SynthGain);
        fluid->fluid_settings_setint(settings, "synth.reverb.active", 1);
        fluid->fluid_settings_setint(settings, "synth.chorus.active", 1);
        // The game's tracks sound at most some ninety voices at once (long
        // release tails included); room for 128 is ample, and the 256 of the
        // synthesiser's default would hold megabytes for nothing.
        fluid->fluid_settings_setint(settings, "synth.polyphony", SynthVoices);
        synth = fluid->new_fluid_synth(settings);
        if (synth == nullptr) {
            fluid->delete_fluid_settings(settings);
            settings = nullptr;
            return false;
        }
        return true;
    }

    // From the game thread. Loading a General MIDI soundfont takes a
    // noticeable moment; the game goes on drawing and the music joins in
    // when it is ready. Nothing reads `synth` before this: no player is made
    // without it, and the audio thread renders only once `ready` is set.
    void BeginLoading()
    {
        if (loadAsked)
            return;
        loadAsked = true;
        if (!MakeSynthesiser())
            return;
        loader = std::thread([this] {
            if (LoadSoundfont(*fluid, settings, synth, soundfont, trackPaths))
                ready.store(true, std::memory_order_release);
            // Reading the soundfont leaves megabytes of working memory free but
            // still held by this thread's heap; give them back.
            malloc_trim(0);
        });
    }

    // From the game thread.
    void Ask(Request what, std::string bytes = {})
    {
        std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
        if (!guard.owns_lock()) {
            std::lock_guard<std::mutex> queue(requestLock);
            requests.push_back(Asked{what, std::move(bytes)});
            return;
        }
        CarryOutRequests();
        CarryOut(what, std::move(bytes));
    }

    // Caller holds `lock`.
    void CarryOutRequests()
    {
        {
            std::lock_guard<std::mutex> queue(requestLock);
            if (requests.empty())
                return;
            taken.swap(requests);
        }
        for (Asked& asked : taken)
            CarryOut(asked.What, std::move(asked.Track));
        taken.clear();
    }

    // Caller holds `lock`.
    void CarryOut(Request what, std::string bytes)
    {
        switch (what) {
        case Request::Start:
            track = std::move(bytes);
            PlayFromStart();
            return;
        case Request::Replay:
            PlayFromStart();
            return;
        case Request::Stop:
            if (player != nullptr)
                fluid->fluid_player_stop(player);
            SilenceNotes();
            return;
        case Request::Close:
            DropPlayer();
            track.clear();
            return;
        }
    }

    ~Synth()
    {
        if (loader.joinable())
            loader.join();
        if (player != nullptr)
            fluid->delete_fluid_player(player);
        if (synth != nullptr)
            fluid->delete_fluid_synth(synth);
        if (settings != nullptr)
            fluid->delete_fluid_settings(settings);
    }

    // Caller holds `lock`.
    void DropPlayer()
    {
        if (player != nullptr) {
            fluid->fluid_player_stop(player);
            fluid->delete_fluid_player(player);
            player = nullptr;
        }
        SilenceNotes();
    }

    // Nothing sounds before the soundfont is in, and until then the
    // synthesiser's own lock is held by the loader: asking it to silence
    // its notes would hold the frame up for the rest of the load.
    void SilenceNotes()
    {
        if (!ready.load(std::memory_order_acquire))
            return;
        fluid->fluid_synth_all_notes_off(synth, -1);
        fluid->fluid_synth_all_sounds_off(synth, -1);
    }

    // A new player for every start: a stopped FluidSynth player resumes where
    // it stopped, but the game wants the track from its first note. Without a
    // synthesiser the track is only kept. Caller holds `lock`.
    void PlayFromStart()
    {
        DropPlayer();
        if (synth == nullptr)
            return;
        player = fluid->new_fluid_player(synth);
        if (player == nullptr)
            return;
        if (fluid->fluid_player_add_mem(player, track.data(), track.size()) != FLUID_OK
            || fluid->fluid_player_set_loop(player, 1) != FLUID_OK
            || fluid->fluid_player_play(player) != FLUID_OK) {
            fluid->delete_fluid_player(player);
            player = nullptr;
        }
    }

    void Render(uint8_t* stream, int length)
    {
        // Until the soundfont is in, the synthesiser is not run at all: its
        // player only moves on as it renders, so a track started early still
        // begins with its first note.
        if (!ready.load(std::memory_order_acquire) || paused.load(std::memory_order_acquire)) {
            std::memset(stream, 0, static_cast<size_t>(length));
            return;
        }
        const int frameBytes = static_cast<int>(sizeof(int16_t)) * channels;
        const int frames = length / frameBytes;
        if (channels == 2) {
            // A short stretch at a time, each under the lock on its own: a
            // track started meanwhile (in the middle of a frame of the game)
            // waits for one stretch, not for the whole buffer.
            for (int done = 0; done < frames; done += RenderStretchFrames) {
                const int count = std::min(RenderStretchFrames, frames - done);
                uint8_t* at = stream + done * frameBytes;
                std::lock_guard<std::mutex> guard(lock);
                CarryOutRequests();
                fluid->fluid_synth_write_s16(synth, count, at, 0, 2, at, 1, 2);
            }
        } else {
            std::lock_guard<std::mutex> guard(lock);
            CarryOutRequests();
            stereo.resize(static_cast<size_t>(frames) * 2);
            fluid->fluid_synth_write_s16(synth, frames, stereo.data(), 0, 2, stereo.data(), 1, 2);
            int16_t* out = reinterpret_cast<int16_t*>(stream);
            for (int f = 0; f < frames; ++f) {
                const int left = stereo[2 * f];
                const int right = stereo[2 * f + 1];
                int16_t* frame = out + f * channels;
                if (channels == 1) {
                    frame[0] = static_cast<int16_t>((left + right) / 2);
                    continue;
                }
                frame[0] = static_cast<int16_t>(left);
                frame[1] = static_cast<int16_t>(right);
                for (int c = 2; c < channels; ++c)
                    frame[c] = 0;
            }
        }
        std::memset(stream + frames * frameBytes, 0, static_cast<size_t>(length - frames * frameBytes));
    }
};

// The system's own synthesiser plays only on Windows.
struct MusicPlayer::SystemSynth {};

namespace {

void MusicHook(void* synth, Uint8* stream, int length)
{
    static_cast<MusicPlayer::Synth*>(synth)->Render(stream, length);
}

} // namespace

std::string MusicPlayer::FindSoundfont()
{
    if (const char* list = std::getenv("SDL_SOUNDFONTS")) {
        const std::string names = list;
        size_t start = 0;
        while (start <= names.size()) {
            const size_t end = names.find_first_of(":;", start);
            const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (IsFile(name))
                return name;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    for (const char* path : SystemSoundfonts) {
        if (IsFile(path))
            return path;
    }
    return "";
}

bool MusicPlayer::RendersIntoMixer()
{
    return true;
}

std::unique_ptr<MusicPlayer> MusicPlayer::Create(bool withSynth, const std::vector<std::string>& tracks)
{
    return Create(withSynth, withSynth ? FindSoundfont() : std::string(), tracks);
}

std::unique_ptr<MusicPlayer> MusicPlayer::Create(bool withSynth, const std::string& soundfont,
                                                 const std::vector<std::string>& tracks)
{
    std::unique_ptr<MusicPlayer> music(new MusicPlayer);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Without an open audio device (or in a format the synthesiser does not
    // write) the player keeps only its state.
    const MixerFunctions* mixer = withSynth ? MixerLibrary() : nullptr;
    if (mixer == nullptr || mixer->Mix_QuerySpec(&rate, &format, &channels) == 0)
        return music;
    music->mixer_ = mixer;
    music->rendition_ = std::make_unique<RenditionPlayer>(*mixer);
    if (format != AUDIO_S16SYS || channels < 1)
        return music;

    // The synthesiser itself is made with the first track that has to be
    // synthesised (Synth::BeginLoading).
    auto synth = std::make_unique<Synth>();
    synth->rate = rate;
    synth->channels = channels;
    // The tracks are read with the soundfont, from where they are now.
    std::error_code error;
    for (const std::string& track : tracks)
        synth->trackPaths.push_back(std::filesystem::absolute(track, error).string());
    synth->soundfont = soundfont;
    Synth* raw = synth.get();
    music->synth_ = std::move(synth);
    mixer->Mix_HookMusic(MusicHook, raw);
    return music;
}

MusicPlayer::~MusicPlayer()
{
    if (synth_ == nullptr)
        return;
    // After this the audio thread no longer calls into the synthesiser.
    if (mixer_->Mix_GetMusicHookData() == synth_.get())
        mixer_->Mix_HookMusic(nullptr, nullptr);
}

void MusicPlayer::JoinSynthToMixer()
{
    if (synth_ != nullptr)
        mixer_->Mix_HookMusic(MusicHook, synth_.get());
}

void MusicPlayer::StartTrack(std::string bytes)
{
    if (synth_ == nullptr)
        return;
    if (synth_->handedToRendition) {
        mixer_->Mix_HookMusic(MusicHook, synth_.get());
        synth_->handedToRendition = false;
    }
    synth_->BeginLoading();
    synth_->Ask(Synth::Request::Start, std::move(bytes));
}

// The mixer plays either its music channel or the hook.
void MusicPlayer::HandMixerToRendition()
{
    if (synth_ != nullptr && mixer_->Mix_GetMusicHookData() == synth_.get()) {
        mixer_->Mix_HookMusic(nullptr, nullptr);
        synth_->handedToRendition = true;
    }
}

void MusicPlayer::StopTrack()
{
    if (synth_ != nullptr)
        synth_->Ask(Synth::Request::Stop);
}

void MusicPlayer::ReplayTrack()
{
    if (synth_ != nullptr)
        synth_->Ask(Synth::Request::Replay);
}

void MusicPlayer::CloseTrack()
{
    if (synth_ != nullptr)
        synth_->Ask(Synth::Request::Close);
}

void MusicPlayer::Pause()
{
    paused_ = true;
    if (synth_ != nullptr)
        synth_->paused.store(true, std::memory_order_release);
    if (playsRendition_)
        mixer_->Mix_PauseMusic();
}

void MusicPlayer::Resume()
{
    paused_ = false;
    if (synth_ != nullptr)
        synth_->paused.store(false, std::memory_order_release);
    if (playsRendition_)
        mixer_->Mix_ResumeMusic();
}

bool MusicPlayer::SoundfontReady() const
{
    return synth_ != nullptr && synth_->ready.load(std::memory_order_acquire);
}

bool MusicPlayer::SoundfontWanted() const
{
    return synth_ != nullptr && synth_->loadAsked;
}

bool MusicPlayer::SynthesiserMade() const
{
    return synth_ != nullptr && synth_->synth != nullptr;
}

void MusicPlayer::WaitForSoundfont()
{
    if (synth_ == nullptr)
        return;
    synth_->BeginLoading();
    if (synth_->loader.joinable())
        synth_->loader.join();
}

int MusicPlayer::LoadedPresets() const
{
    if (!SoundfontReady())
        return -1;
    fluid_sfont_t* soundfont = synth_->fluid->fluid_synth_get_sfont(synth_->synth, 0);
    if (soundfont == nullptr)
        return -1;
    int presets = 0;
    synth_->fluid->fluid_sfont_iteration_start(soundfont);
    while (synth_->fluid->fluid_sfont_iteration_next(soundfont) != nullptr)
        ++presets;
    return presets;
}

void MusicPlayer::Render(uint8_t* stream, int length)
{
    if (synth_ == nullptr) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    synth_->Render(stream, length);
}

int MusicPlayer::CurrentTick() const
{
    if (synth_ == nullptr)
        return -1;
    std::lock_guard<std::mutex> guard(synth_->lock);
    synth_->CarryOutRequests();
    return synth_->player != nullptr ? synth_->fluid->fluid_player_get_current_tick(synth_->player) : -1;
}

bool MusicPlayer::SynthesisedTrackDone() const
{
    if (synth_ == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(synth_->lock);
    synth_->CarryOutRequests();
    return synth_->player != nullptr && synth_->fluid->fluid_player_get_status(synth_->player) == FLUID_PLAYER_DONE;
}
