#pragma once

#include <SDL_mixer.h>

#include "platform/optional_library.h"

// The functions of SDL2_mixer the game calls: the sound device, the six
// sounds, the renditions of the tracks and the synthesiser's hook.
#define CORVANEL_MIXER_FUNCTIONS(F)                                                                                    \
    F(Mix_OpenAudio) F(Mix_OpenAudioDevice) F(Mix_CloseAudio) F(Mix_QuerySpec) F(Mix_AllocateChannels) F(Mix_Quit)    \
    F(Mix_LoadWAV_RW) F(Mix_FreeChunk) F(Mix_VolumeChunk) F(Mix_Volume) F(Mix_PlayChannel) F(Mix_Playing)             \
    F(Mix_HaltChannel) F(Mix_Pause) F(Mix_Resume) F(Mix_LoadMUSType_RW) F(Mix_FreeMusic) F(Mix_PlayMusic)             \
    F(Mix_PauseMusic) F(Mix_ResumeMusic) F(Mix_HaltMusic) F(Mix_GetMusicPosition) F(Mix_SetMusicPosition)            \
    F(Mix_HookMusic) F(Mix_GetMusicHookData)

CORVANEL_LIBRARY_TABLE(MixerFunctions, CORVANEL_MIXER_FUNCTIONS);

// SDL2_mixer: null when it is missing, and the game is silent.
const MixerFunctions* MixerLibrary();
// The same if it was opened, null if not: for shutting it down again.
const MixerFunctions* MixerLibraryIfOpen();
// Starts opening it on a thread of its own while the window opens, so that
// the libraries it brings are read meanwhile; the sound device then finds
// it open.
void StartOpeningMixer();
// Waits for that opening, before the program ends.
void FinishOpeningMixer();
