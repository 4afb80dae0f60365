#include "platform/mixer_library.h"

#include <functional>
#include <mutex>
#include <thread>

#include "platform/loaded_library.h"

namespace {

struct OpenMixerLibrary {
    std::once_flag Opened;
    LoadedLibrary Library{CORVANEL_MIXER_LIBRARY};
    MixerFunctions Functions;
    bool Bound = false;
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

void Open(OpenMixerLibrary& mixer)
{
    LoadedLibrary& library = mixer.Library;
    MixerFunctions& f = mixer.Functions;
    mixer.Bound = library.Open()
#define CORVANEL_BIND_MIXER(name) &&library.Bind(f.name, "Mix_" #name, CORVANEL_LINKED(Mix_##name))
        CORVANEL_MIXER_FUNCTIONS(CORVANEL_BIND_MIXER);
#undef CORVANEL_BIND_MIXER
}

const OpenMixerLibrary& OpenedMixer()
{
    OpenMixerLibrary& mixer = TheMixerLibrary();
    std::call_once(mixer.Opened, Open, std::ref(mixer));
    return mixer;
}

} // namespace

void StartOpeningMixer()
{
    OpenMixerLibrary& mixer = TheMixerLibrary();
    const std::lock_guard hold(mixer.OpenerLock);
    if (!mixer.Opener.joinable())
        mixer.Opener = std::thread([] { OpenedMixer(); });
}

bool MixerAvailable()
{
    return OpenedMixer().Bound;
}

const MixerFunctions& Mixer()
{
    return OpenedMixer().Functions;
}

void FinishOpeningMixer()
{
    OpenMixerLibrary& mixer = TheMixerLibrary();
    const std::lock_guard hold(mixer.OpenerLock);
    if (mixer.Opener.joinable())
        mixer.Opener.join();
}
