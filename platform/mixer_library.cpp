#include "platform/mixer_library.h"

#include <mutex>
#include <thread>

#include "platform/loaded_library.h"

namespace {

bool BindMixer(const LoadedLibrary& library, MixerFunctions& f)
{
    return true
#define CORVANEL_BIND_MIXER(name) &&library.Bind(f.name, "Mix_" #name, CORVANEL_LINKED(Mix_##name))
        CORVANEL_MIXER_FUNCTIONS(CORVANEL_BIND_MIXER);
#undef CORVANEL_BIND_MIXER
}

// The library, and the thread that opens it ahead.
struct OpenMixerLibrary {
    KeptLibrary<MixerFunctions> Library{CORVANEL_MIXER_LIBRARY, BindMixer};
    std::mutex OpenerLock;
    std::thread Opener;
};

// Kept open for the program's whole run: the audio thread plays through it
// to the end.
OpenMixerLibrary& TheMixerLibrary()
{
    static OpenMixerLibrary* mixer = new OpenMixerLibrary;
    return *mixer;
}

} // namespace

void StartOpeningMixer()
{
    OpenMixerLibrary& mixer = TheMixerLibrary();
    const std::lock_guard hold(mixer.OpenerLock);
    if (!mixer.Opener.joinable())
        mixer.Opener = std::thread([&mixer] { mixer.Library.Open(); });
}

bool MixerAvailable()
{
    return TheMixerLibrary().Library.Open() != nullptr;
}

const MixerFunctions& Mixer()
{
    KeptLibrary<MixerFunctions>& library = TheMixerLibrary().Library;
    library.Open();
    return library.Table();
}

void FinishOpeningMixer()
{
    OpenMixerLibrary& mixer = TheMixerLibrary();
    const std::lock_guard hold(mixer.OpenerLock);
    if (mixer.Opener.joinable())
        mixer.Opener.join();
}
