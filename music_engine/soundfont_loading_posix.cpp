// The soundfont as the synthesiser loads it: cut down to the game's tracks
// and read from memory, else the whole file.
#include "music_engine/soundfont_loading.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "files/file_reading.h"
#include "music_engine/music_files.h"

namespace {

bool IsFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// FluidSynth's own SF2 loader reads the soundfont cut down to the game's
// tracks from memory, through the callbacks below, on the loader thread
// that asks for it by the name below. Any other name is a file, read as
// FluidSynth reads one, so that the loader can stand first in the
// synthesiser's list without a word about names that are not its own.
constexpr const char* MemoryName = "the soundfont cut down to the game's tracks";
thread_local const std::string* SubsetBeingLoaded = nullptr;

struct SoundfontSource {
    std::string_view Bytes;
    size_t At = 0;
    std::FILE* File = nullptr;
};

void* OpenSource(const char* name)
{
    if (SubsetBeingLoaded != nullptr && std::strcmp(name, MemoryName) == 0)
        return new SoundfontSource{*SubsetBeingLoaded};
    std::FILE* file = OpenToRead(name);
    return file != nullptr ? new SoundfontSource{{}, 0, file} : nullptr;
}

int ReadSource(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* source = static_cast<SoundfontSource*>(handle);
    if (count < 0)
        return FLUID_FAILED;
    const auto size = static_cast<size_t>(count);
    if (source->File != nullptr)
        return std::fread(buffer, 1, size, source->File) == size ? FLUID_OK : FLUID_FAILED;
    if (size > source->Bytes.size() - source->At)
        return FLUID_FAILED;
    std::memcpy(buffer, source->Bytes.data() + source->At, size);
    source->At += size;
    return FLUID_OK;
}

int SeekSource(void* handle, fluid_long_long_t offset, int origin)
{
    auto* source = static_cast<SoundfontSource*>(handle);
    if (source->File != nullptr)
        return fseeko(source->File, static_cast<off_t>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
    const auto size = static_cast<fluid_long_long_t>(source->Bytes.size());
    const fluid_long_long_t from = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(source->At) : size;
    if (offset < -from || offset > size - from)
        return FLUID_FAILED;
    source->At = static_cast<size_t>(from + offset);
    return FLUID_OK;
}

fluid_long_long_t TellSource(void* handle)
{
    auto* source = static_cast<SoundfontSource*>(handle);
    if (source->File != nullptr)
        return static_cast<fluid_long_long_t>(ftello(source->File));
    return static_cast<fluid_long_long_t>(source->At);
}

int CloseSource(void* handle)
{
    auto* source = static_cast<SoundfontSource*>(handle);
    const bool closed = source->File == nullptr || std::fclose(source->File) == 0;
    delete source;
    return closed ? FLUID_OK : FLUID_FAILED;
}

} // namespace

bool LoadSoundfont(const SynthFunctions& fluid, fluid_settings_t* settings, fluid_synth_t* synth,
                   const std::string& soundfont, const std::vector<std::string>& tracks)
{
    if (!IsFile(soundfont))
        return false;
    if (std::optional<std::string> subset = SoundfontForTrackFiles(soundfont, tracks)) {
        fluid_sfloader_t* loader = fluid.new_fluid_defsfloader(settings);
        if (loader != nullptr) {
            fluid.fluid_sfloader_set_callbacks(loader, OpenSource, ReadSource, SeekSource, TellSource, CloseSource);
            fluid.fluid_synth_add_sfloader(synth, loader);
            // Loaded without the presets' reset, which would look up program 0
            // on every channel and say so where the subset has none; the
            // system reset after it picks the same presets without a word.
            // No track has played yet: every channel is as the reset leaves it.
            SubsetBeingLoaded = &*subset;
            const bool loaded = fluid.fluid_synth_sfload(synth, MemoryName, 0) != FLUID_FAILED;
            SubsetBeingLoaded = nullptr;
            if (loaded)
                return fluid.fluid_synth_system_reset(synth) == FLUID_OK;
        }
    }
    return fluid.fluid_synth_sfload(synth, soundfont.c_str(), 1) != FLUID_FAILED;
}

