#pragma once

#include <SDL_mixer.h>

// The functions of SDL2_mixer the game uses: the sound device, the six
// sounds, the renditions of the tracks and the synthesiser's hook.
#define CORVANEL_MIXER_FUNCTIONS(F)                                                                                    \
    F(OpenAudio) F(OpenAudioDevice) F(CloseAudio) F(QuerySpec) F(AllocateChannels) F(Quit) F(LoadWAV_RW) F(FreeChunk)   \
    F(VolumeChunk) F(Volume) F(PlayChannel) F(Playing) F(HaltChannel) F(Pause) F(Resume) F(LoadMUSType_RW)           \
    F(FreeMusic) F(PlayMusic) F(PauseMusic) F(ResumeMusic) F(HaltMusic) F(GetMusicPosition) F(SetMusicPosition)      \
    F(HookMusic) F(GetMusicHookData)

struct MixerFunctions {
#define CORVANEL_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    CORVANEL_MIXER_FUNCTIONS(CORVANEL_MIXER_MEMBER)
#undef CORVANEL_MIXER_MEMBER
};

// Starts opening SDL2_mixer on a thread of its own, so that the libraries
// it brings are loaded while the window opens, not before the program's
// first line; the sound device then finds it open.
void StartOpeningMixer();
// Whether SDL2_mixer could be opened; waits for the opening started above,
// or opens it now. Without it the game runs silent.
bool MixerAvailable();
// Its functions, once MixerAvailable has said yes (a sound or a track is
// only ever played through a device it opened).
const MixerFunctions& Mixer();
// Waits for an opening still under way, before the program ends.
void FinishOpeningMixer();
