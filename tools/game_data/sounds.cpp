/*
 * Computes the sound effects of the game and writes them as WAV files. Each maker starts from a
 * silent wave of fixed length, adds tones, bells or filtered noise to it, and lets FinishSound set
 * the loudness, fade the ends and convert to 16 bits. Since that last step scales the whole wave,
 * the amplitudes inside a maker only matter relative to each other, except where a sound is
 * distorted first. The catalogue pairs each maker with its path, and WriteSounds runs through it.
 */
#include "tools/game_data/sounds.h"

#include <cmath>
#include <filesystem>

#include "core/game_files.h"
#include "tools/game_data/synth.h"
#include "tools/game_data/wav_writer.h"

std::vector<int16_t> MenuSelectSound()
{
    Wave wave = SilentWave(0.09);
    AddTone(wave, 0, 0.09, 1250, 1046, 1.0, {1.0, 0.18}, 0.002, 0.025);
    return FinishSound(wave, 0.45, 0.004, 0.012);
}

std::vector<int16_t> MenuEnterSound()
{
    Wave wave = SilentWave(0.28);
    // Only partials 1, 3 and 5 sound; the zeros hold the places of the even ones.
    const std::vector<double> soft = {1.0, 0.0, 0.32, 0.0, 0.12};
    AddTone(wave, 0.0, 0.10, 784, 784, 1.0, soft, 0.003, 0.06);
    // Starts 15 ms before the first tone ends, so there is no gap between them, and lasts exactly
    // to the end of the wave.
    AddTone(wave, 0.085, 0.195, 1175, 1175, 1.0, soft, 0.006, 0.08);
    return FinishSound(wave, 0.55, 0.004, 0.03);
}

std::vector<int16_t> CollectGoodSound()
{
    Wave wave = SilentWave(0.45);
    // Each note starts 55 ms after the last and rings to the end of the wave: the fourth starts at
    // 0.165 s and has 0.285 s left.
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i)
        AddBell(wave, 0.055 * i, 0.45 - 0.055 * i, notes[i], 1.0, 0.12);
    // A glittering top that rises with the arpeggio.
    AddTone(wave, 0.1, 0.3, 3000, 5200, 0.12, {1.0}, 0.05, 0.1);
    return FinishSound(wave, 0.55, 0.004, 0.06);
}

std::vector<int16_t> CollectBadSound()
{
    Wave wave = SilentWave(0.45);
    std::vector<double> saw;
    // Partials at 1/h approximate a sawtooth wave, rich enough in overtones to sound harsh.
    for (int h = 1; h <= 14; ++h)
        saw.push_back(1.0 / h);
    AddTone(wave, 0, 0.45, 240, 90, 1.0, saw, 0.006, 0.25);
    // A fast wobble makes it buzz; a low-pass takes the edge off.
    LowPass filter;
    for (size_t i = 0; i < wave.size(); ++i) {
        // Swings between 0.5 and 1.0, 22 times a second, so the sound never drops out completely.
        const double wobble = 0.75 + 0.25 * std::sin(2 * M_PI * 22 * TimeOf(i));
        wave[i] = filter.Process(wave[i] * wobble, 1800);
    }
    return FinishSound(wave, 0.6, 0.004, 0.06);
}

std::vector<int16_t> BoomSound()
{
    Wave wave = SilentWave(0.95);
    NoiseSource noise(7);
    LowPass body;
    LowPass smooth;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = TimeOf(i);
        // The noise starts bright at 4000 Hz and darkens towards 200; after 0.12 s the cut-off is
        // about 1600 Hz.
        const double cutoff = 200 + 3800 * std::exp(-t / 0.12);
        const double crackle = smooth.Process(body.Process(noise.Next(), cutoff), cutoff * 1.5);
        // This assigns rather than adds, so the thump has to be mixed in after the loop.
        wave[i] = 2.2 * crackle * std::min(1.0, t / 0.004) * std::exp(-t / 0.25);
    }
    AddTone(wave, 0, 0.95, 95, 36, 0.9, {1.0, 0.2}, 0.004, 0.2);
    for (double& s : wave)
        s = std::tanh(1.6 * s);
    return FinishSound(wave, 0.85, 0.004, 0.1);
}

std::vector<int16_t> SplashSound()
{
    Wave wave = SilentWave(0.9);
    NoiseSource noise(11);
    BandPass sweep;
    for (size_t i = 0; i < wave.size(); ++i) {
        // Runs from 0 to 1 over the whole sound. The centre below climbs from 300 to 3000 Hz at
        // about 0.38, is back at 300 by 0.77 and stays there.
        const double t = TimeOf(i) / 0.9;
        // Up and back down, like something rushing past.
        const double centre = 300 * std::pow(10.0, 1.0 * std::sin(M_PI * std::min(1.0, t * 1.3)));
        const double swell = std::pow(std::sin(M_PI * t), 2);
        wave[i] = 1.4 * swell * sweep.Process(noise.Next(), centre, 1.2);
    }
    AddBell(wave, 0.22, 0.68, 880, 0.5, 0.22);
    AddBell(wave, 0.30, 0.60, 1318.5, 0.4, 0.2);
    return FinishSound(wave, 0.7, 0.004, 0.12);
}

namespace {

// A new GameSound needs its case here: WriteSounds calls every maker in the catalogue, and a value
// without a case yields a null pointer.
SoundMaker MakerOf(GameSound sound)
{
    switch (sound) {
    case GameSound::Splash: return SplashSound;
    case GameSound::MenuSelect: return MenuSelectSound;
    case GameSound::MenuEnter: return MenuEnterSound;
    case GameSound::CollectGood: return CollectGoodSound;
    case GameSound::CollectBad: return CollectBadSound;
    case GameSound::Boom: return BoomSound;
    }
    return nullptr;
}

} // namespace

const std::vector<SoundFile>& SoundCatalogue()
{
    // Built once, on the first call. Entry i joins SoundFiles[i] with the enum value i, so the
    // path list and the enum must keep the same order.
    static const std::vector<SoundFile> catalogue = [] {
        std::vector<SoundFile> files;
        for (int i = 0; i < GameSoundCount; ++i)
            files.push_back({SoundFiles[i], MakerOf(static_cast<GameSound>(i))});
        return files;
    }();
    return catalogue;
}

void WriteSounds(const std::string& runFolder)
{
    for (const SoundFile& sound : SoundCatalogue())
        WriteWavMono16((std::filesystem::path(runFolder) / sound.path).string(), sound.make(), SoundRate);
}
