// Pictures of the screen: the exact colours of the frame, a new file for
// every picture, and a failure that costs one line and nothing else.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/environment.h"
#include "platform/screenshot_writer.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
// The names the game gives pictures taken in one second and the next.
const std::string ExampleName = "corvanel-2026-12-15-10-31-07-000";
const std::string NextName = "corvanel-2026-12-15-10-31-08-000";

// The RGB565 pixels of a PNG, or none when it cannot be read.
std::vector<uint16_t> DecodeToRgb565(const std::string& png, int& width, int& height)
{
    // The stream reads straight from png without copying it, and the final 1 makes IMG_Load_RW
    // close the stream whether or not the picture loads.
    SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (picture == nullptr)
        return {};
    SDL_Surface* rgb565 = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(picture);
    width = rgb565->w;
    height = rgb565->h;
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may include padding at the end of a row, so the offset is
        // added before the cast to 16-bit pixels and each row is copied by itself.
        const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(rgb565->pixels) + y * rgb565->pitch);
        std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    SDL_FreeSurface(rgb565);
    return pixels;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderContents(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    // The directory iterator promises no order. Sorted, "...-000-2.png" comes before
    // "...-000.png", because '-' (0x2D) is below '.' (0x2E).
    std::sort(names.begin(), names.end());
    return names;
}

// Clears what an earlier run left, which would otherwise show up in the listings and take the
// names the tests expect, but does not create the folder: that is left to the writer or the test.
fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(TempFolder()) / name;
    fs::remove_all(folder);
    return folder;
}

} // namespace

TEST(ScreenshotWriter, ThePictureHoldsEveryColourOfTheFrameExactly)
{
    // Every RGB565 value, several times over.
    std::vector<uint16_t> frame(static_cast<size_t>(Width) * Height);
    // 7919 is odd, so its multiples taken modulo 65536 run through all 65536 values before one
    // repeats; i = 9 gives 71271 - 65536 = 5735. The frame's 480000 pixels cover that run a little
    // over seven times.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint16_t>(i * 7919);
    const std::string png = ScreenshotWriter::EncodePng(frame);
    ASSERT_FALSE(png.empty());
    ASSERT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    int width = 0, height = 0;
    const std::vector<uint16_t> decoded = DecodeToRgb565(png, width, height);
    ASSERT_EQ(width, Width);
    ASSERT_EQ(height, Height);
    EXPECT_TRUE(decoded == frame) << "a pixel of the picture differs from the frame";
}

TEST(ScreenshotWriter, WhiteStaysWhiteAndBlackStaysBlack)
{
    std::vector<uint16_t> frame(static_cast<size_t>(Width) * Height, 0xFFFF);
    frame[1] = 0x0000;
    const std::string png = ScreenshotWriter::EncodePng(frame);
    SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(picture, nullptr);
    // Read back as 8-bit channels, since a trip through RGB565 would hide a white that came out
    // too dark: 31 << 3 is 248, and 248 >> 3 is 31 again.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
    const auto* bytes = static_cast<const uint8_t*>(rgb->pixels);
    EXPECT_EQ((std::vector<int>{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]}),
              (std::vector<int>{255, 255, 255, 0, 0, 0}));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(picture);
}

TEST(ScreenshotWriter, EveryPictureGetsAFileOfItsOwnInAFolderMadeForIt)
{
    const fs::path folder = FreshFolder("shots") / "Pictures" / "Corvanel";
    BackBuffer frame;
    frame.Fill(0x1234);
    ScreenshotWriter writer([&] { return folder.string(); }, "corvanel");
    writer.Save(frame, ExampleName);
    frame.Fill(0x4321); // the picture is of the frame as it was asked for
    writer.Save(frame, ExampleName);
    writer.Save(frame, NextName);
    writer.Wait();
    EXPECT_EQ(FolderContents(folder), (std::vector<std::string>{"corvanel-2026-12-15-10-31-07-000-2.png",
                                                                "corvanel-2026-12-15-10-31-07-000.png",
                                                                "corvanel-2026-12-15-10-31-08-000.png"}));
    EXPECT_EQ(fs::path(writer.LastSaved()), folder / "corvanel-2026-12-15-10-31-08-000.png");
    int width = 0, height = 0;
    const auto first = DecodeToRgb565(ReadBytes(folder / "corvanel-2026-12-15-10-31-07-000.png"), width, height);
    const auto second = DecodeToRgb565(ReadBytes(folder / "corvanel-2026-12-15-10-31-07-000-2.png"), width, height);
    // all_of is true for an empty range, so without these size checks a picture that could not be
    // read would pass the colour checks below.
    ASSERT_EQ(first.size(), static_cast<size_t>(Width) * Height);
    ASSERT_EQ(second.size(), first.size());
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](uint16_t p) { return p == 0x1234; }));
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](uint16_t p) { return p == 0x4321; }));
}

TEST(ScreenshotWriter, AFolderThatCannotBeMadeCostsOneLineAndTheNextPictureIsSaved)
{
    const fs::path base = FreshFolder("shots-blocked");
    fs::create_directories(base);
    // A plain file now holds the path the writer needs for its folder. The temporary stream closes
    // at the end of the statement, so the file is there before Save runs.
    std::ofstream(base / "Corvanel") << "a file where the folder should be";
    fs::path folder = base / "Corvanel";
    BackBuffer frame;
    ScreenshotWriter writer([&] { return folder.string(); }, "corvanel");

    ::testing::internal::CaptureStderr();
    writer.Save(frame, ExampleName);
    writer.Wait();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the line begins with the text.
    EXPECT_EQ(said.rfind("corvanel: the screenshot was not saved", 0), 0u) << said;
    EXPECT_EQ(writer.LastSaved(), "");
    // The game is told, for its notice, and told once.
    ScreenshotWriter::Outcomes outcomes = writer.TakeOutcomes();
    EXPECT_EQ(outcomes.Saved, 0);
    EXPECT_EQ(outcomes.Failed, 1);
    // TakeOutcomes resets the counts it hands over, so the one failure is not reported again here
    // or after the later saves.
    EXPECT_EQ(writer.TakeOutcomes().Failed, 0);

    // The writer's callback captured this variable by reference, so the same writer now saves to
    // the new folder. The change comes after Wait, with no save still under way.
    folder = base / "elsewhere";
    writer.Save(frame, ExampleName);
    writer.Save(frame, ExampleName);
    writer.Wait();
    EXPECT_EQ(FolderContents(folder).size(), 2u);
    outcomes = writer.TakeOutcomes();
    EXPECT_EQ(outcomes.Saved, 2);
    EXPECT_EQ(outcomes.Failed, 0);
}
