// Renders the game's MIDI tracks, as the game's own synthesiser plays them,
// into their renditions: Ogg Vorbis files beside the tracks, which the game
// plays instead of synthesising the music (music_engine/track_rendition.h).
//
//   render-tracks [--quality Q] RUN_FOLDER
//
// Q is Vorbis's quality, from -0.1 to 1 (0.4 by default, about 128 kbit/s):
// the browser's page, which a player waits for as it loads, takes its
// renditions at -0.1 (about 48 kbit/s), where the music still sounds as it
// should through a laptop's speakers.
//
// The music player renders on the dummy audio device, with the soundfont,
// the gain, the effects and the voices of live play, as fast as the machine
// can (a few seconds a track); each rendition is then encoded and stamped
// with the fingerprint of the MIDI file it renders.
#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "files/file_reading.h"
#include "music_engine/music_player.h"
#include "music_engine/track_rendition.h"
#include "platform/sound.h"

namespace {

constexpr int ChunkFrames = 1024;
// After its last note a track's reverb and releases still sound; live play
// lets them ring out. Kept until the sound has been this quiet for a while,
// at most a few seconds.
constexpr int MostTailSeconds = 4;
constexpr int QuietSample = 8;
constexpr int QuietFramesToEnd = 4096;
// No track runs this long; a player that never reports its end stops here.
constexpr int MostTrackSeconds = 15 * 60;
// Vorbis's quality scale (-0.1 to 1): about 128 kbit/s for 44.1 kHz stereo.
constexpr float DefaultQuality = 0.4f;

// The track as the player renders it: interleaved 16-bit stereo frames.
bool Render(MusicPlayer& music, const std::string& track, int rate, std::vector<int16_t>& sound)
{
    sound.clear();
    music.Start(track);
    if (!music.Playing() || music.PlaysRendition()) {
        std::fprintf(stderr, "render-tracks: %s does not play on the synthesiser\n", track.c_str());
        return false;
    }
    std::vector<int16_t> chunk(ChunkFrames * 2);
    const auto renderChunk = [&] {
        music.Render(reinterpret_cast<uint8_t*>(chunk.data()), static_cast<int>(chunk.size() * sizeof(int16_t)));
        sound.insert(sound.end(), chunk.begin(), chunk.end());
    };
    const size_t mostFrames = static_cast<size_t>(MostTrackSeconds) * rate;
    while (!music.SynthesisedTrackDone()) {
        if (sound.size() / 2 > mostFrames) {
            std::fprintf(stderr, "render-tracks: %s plays on past %d minutes\n", track.c_str(), MostTrackSeconds / 60);
            return false;
        }
        renderChunk();
    }
    const size_t tailEnd = sound.size() / 2 + static_cast<size_t>(MostTailSeconds) * rate;
    size_t quietFrames = 0;
    while (sound.size() / 2 < tailEnd && quietFrames < QuietFramesToEnd) {
        renderChunk();
        for (size_t i = sound.size() - chunk.size(); i < sound.size(); i += 2) {
            const bool quiet = std::abs(sound[i]) <= QuietSample && std::abs(sound[i + 1]) <= QuietSample;
            quietFrames = quiet ? quietFrames + 1 : 0;
        }
    }
    music.CloseAll();
    return true;
}

bool WriteAll(std::ofstream& out, const ogg_page& page)
{
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    return static_cast<bool>(out);
}

// Encodes the sound as Ogg Vorbis into `path`, with the track's fingerprint.
// The stream's serial number comes from the fingerprint, so that the same
// track always gives the same bytes.
bool Encode(const std::vector<int16_t>& sound, int rate, float quality, const std::string& fingerprint,
            const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, std::string(RenditionTag).c_str(), fingerprint.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(std::strtoul(fingerprint.substr(0, 8).c_str(), nullptr, 16) & 0x7FFFFFFF));

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    bool ok = true;
    // The headers on pages of their own, before any sound.
    while (ok && ogg_stream_flush(&stream, &page) != 0)
        ok = WriteAll(out, page);

    const size_t frames = sound.size() / 2;
    size_t done = 0;
    bool ended = false;
    while (ok && !ended) {
        const size_t count = std::min<size_t>(ChunkFrames, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t f = 0; f < count; ++f) {
                buffer[0][f] = sound[2 * (done + f)] / 32768.0f;
                buffer[1][f] = sound[2 * (done + f) + 1] / 32768.0f;
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = WriteAll(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    out.close();
    return ok && static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    float quality = DefaultQuality;
    if (argc == 4 && std::string(argv[1]) == "--quality") {
        char* end = nullptr;
        quality = std::strtof(argv[2], &end);
        if (end == argv[2] || *end != '\0' || !(quality >= -0.1f && quality <= 1.0f)) {
            std::fprintf(stderr, "render-tracks: the quality is a number from -0.1 to 1, not '%s'\n", argv[2]);
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-tracks [--quality Q] RUN_FOLDER\n");
        return 2;
    }
    const std::filesystem::path run = argv[1];
    std::vector<std::string> tracks = {(run / MenuMusicPath).string()};
    for (const char* track : GameTrackPaths)
        tracks.push_back((run / track).string());
    for (const char* track : WorldTrackPaths)
        tracks.push_back((run / track).string());

    // Rendered, not heard: the dummy device opens anywhere, in the mixer's
    // format of live play.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(0) != 0)
        return 1;
    auto device = SoundDevice::Open();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!device->Opened() || Mix_QuerySpec(&rate, &format, &channels) == 0 || channels != 2) {
        std::fprintf(stderr, "render-tracks: no stereo audio device to render for\n");
        return 1;
    }
    const std::string soundfont = MusicPlayer::FindSoundfont();
    if (soundfont.empty()) {
        std::fprintf(stderr, "render-tracks: no General MIDI soundfont to render with\n");
        return 1;
    }
    // The renditions of an earlier build would play instead of the tracks.
    for (const std::string& track : tracks)
        std::filesystem::remove(RenditionPath(track));

    int failures = 0;
    {
        auto music = MusicPlayer::Create(true, soundfont, tracks);
        // Only this program renders from the player, not the mixer's thread.
        Mix_HookMusic(nullptr, nullptr);
        music->WaitForSoundfont();
        if (!music->SoundfontReady()) {
            std::fprintf(stderr, "render-tracks: the soundfont %s did not load\n", soundfont.c_str());
            return 1;
        }
        std::vector<int16_t> sound;
        for (const std::string& track : tracks) {
            std::string midi;
            const std::string rendition = RenditionPath(track);
            const std::string written = rendition + ".new";
            if (!ReadWholeFile(track, midi).Ok() || !Render(*music, track, rate, sound)
                || !Encode(sound, rate, quality, TrackFingerprint(midi), written)) {
                std::fprintf(stderr, "render-tracks: %s could not be rendered\n", track.c_str());
                std::filesystem::remove(written);
                ++failures;
                continue;
            }
            std::filesystem::rename(written, rendition);
            std::printf("%s: %.1f s\n", rendition.c_str(), static_cast<double>(sound.size() / 2) / rate);
        }
    }
    device.reset();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
