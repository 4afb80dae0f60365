#include "platform/mixer_library.h"

namespace {

LibraryTable<MixerFunctions>& TheMixer()
{
    // Never destroyed: the audio thread plays through it to the very end.
    static auto* mixer = new LibraryTable<MixerFunctions>(OptionalLibrary::Sdl2Mixer);
    return *mixer;
}

} // namespace

const MixerFunctions* MixerLibrary()
{
    return TheMixer().Open();
}

const MixerFunctions* MixerLibraryIfOpen()
{
    return TheMixer().IfOpen();
}

void StartOpeningMixer()
{
    TheMixer().OpenAhead();
}

void FinishOpeningMixer()
{
    TheMixer().FinishOpeningAhead();
}
