// The player's own controller mappings: a gamecontrollerdb.txt in the game's
// per-user data folder, found by the XDG conventions, is read when the pads
// start (the game names the file, the pads read it).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/window_keys.h"
#include "platform/gamepad.h"
#include "support/test_support.h"

namespace {

constexpr const char* PadGuid = "03000000c0de0000fade000000000000";

// An environment variable set for one test, put back as it was after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void WriteMapping(const std::filesystem::path& dataHome, const std::string& padName)
{
    std::filesystem::create_directories(dataHome / "corvanel");
    std::ofstream(dataHome / "corvanel/gamecontrollerdb.txt")
        << PadGuid << "," << padName << ",a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftx:a0,lefty:a1,platform:Linux,\n";
}

// The name SDL has for the test pad's GUID, or "" when it has no mapping.
std::string MappedName()
{
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(PadGuid));
    if (mapping == nullptr)
        return "";
    std::string text = mapping;
    SDL_free(mapping);
    const size_t first = text.find(',');
    return text.substr(first + 1, text.find(',', first + 1) - first - 1);
}

struct FolderCase {
    std::string name;
    bool dataHomeSet; // XDG_DATA_HOME names the folder, or HOME/.local/share is used
};

class PlayerMappings : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PlayerMappings, AreReadFromTheGamesDataFolder)
{
    const std::filesystem::path root = std::filesystem::path(TempFolder()) / ("mappings-" + GetParam().name);
    std::filesystem::remove_all(root);
    const std::filesystem::path dataHome = GetParam().dataHomeSet ? root / "data" : root / "home/.local/share";
    const std::string padName = "Corvanel Test Pad " + GetParam().name;
    WriteMapping(dataHome, padName);
    ScopedVariable home("HOME", (root / "home").string());
    ScopedVariable xdg("XDG_DATA_HOME",
                       GetParam().dataHomeSet ? std::optional<std::string>((root / "data").string()) : std::nullopt);

    Gamepads pads;
    ASSERT_TRUE(pads.Open(false, PlayerPadMappingsFile()));
    EXPECT_EQ(MappedName(), padName);
    pads.Close();
}

INSTANTIATE_TEST_SUITE_P(Pads, PlayerMappings,
                         ::testing::Values(FolderCase{"DataHome", true}, FolderCase{"HomeShare", false}),
                         [](const auto& test) { return test.param.name; });

TEST(PlayerMappingsHeadless, AHeadlessRunReadsNoFileOfThePlayers)
{
    const std::filesystem::path root = std::filesystem::path(TempFolder()) / "mappings-headless";
    std::filesystem::remove_all(root);
    WriteMapping(root, "Corvanel Test Pad Headless");
    ScopedVariable xdg("XDG_DATA_HOME", root.string());

    Gamepads pads;
    ASSERT_TRUE(pads.Open(true, PlayerPadMappingsFile()));
    EXPECT_NE(MappedName(), "Corvanel Test Pad Headless");
    pads.Close();
}

} // namespace
