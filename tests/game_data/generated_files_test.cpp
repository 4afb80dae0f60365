#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "core/game_files.h"
#include "game_data/media_readers.h"
#include "platform/sprite_sheet.h"
#include "support/test_support.h"

// These tests run the real make-game-data program into fresh folders and
// look at what it wrote, through the game's own picture loader.

namespace {

namespace fs = std::filesystem;

std::string Generator()
{
    return (fs::path(RunFolder()).parent_path() / "make-game-data").string();
}

void RunGenerator(const fs::path& folder)
{
    // Appended piece by piece: GCC 12 mistakes a chain of + on strings for
    // an overlapping copy in an optimised build.
    std::string command = "\"";
    command += Generator();
    command += "\" \"";
    command += folder.string();
    command += '"';
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class GeneratedData : public ::testing::Test {
protected:
    static fs::path Folder() { return fs::path(TempFolder()) / "generated"; }
    static void SetUpTestSuite()
    {
        fs::remove_all(Folder());
        RunGenerator(Folder());
    }
    static std::string PathOf(const std::string& file) { return (Folder() / file).string(); }
};

struct ExpectedPicture {
    const char* file;
    int width;
    int height;
    bool keyed;
};

// The size the game cuts each picture up by, in the order of the game's list.
struct Size {
    int width;
    int height;
};
const Size PictureSizes[GamePictureCount] = {
    {800, 600}, {480, 420}, {500, 180}, {30, 30}, {800, 600}, {195, 600},
    {600, 150}, {10, 600},  {195, 10},  {880, 30}, {40, 20},  {80, 100},
};
const Size WorldBackgroundSize{400, 300};

std::vector<ExpectedPicture> Pictures()
{
    std::vector<ExpectedPicture> pictures;
    for (int i = 0; i < GamePictureCount; ++i)
        pictures.push_back({PictureFiles[i].Path, PictureSizes[i].width, PictureSizes[i].height, PictureFiles[i].Keyed});
    for (const PictureFile& background : WorldBackgroundFiles)
        pictures.push_back({background.Path, WorldBackgroundSize.width, WorldBackgroundSize.height, background.Keyed});
    return pictures;
}

std::string PictureOf(GamePicture picture)
{
    return FileOf(picture).Path;
}

// The picture as stored: 24-bit pixels straight from the file.
struct StoredPicture {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};
    explicit StoredPicture(const std::string& path) : surface(SDL_LoadBMP(path.c_str()), SDL_FreeSurface) {}
    void Rgb(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const
    {
        // Three bytes a pixel, in memory order: read them one by one (a
        // 4-byte load would be misaligned and run past the row's end).
        const auto* pixel = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
        const uint32_t value = uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
    }
    // The strongest channel: a saturated red counts as bright as it looks.
    double Brightness(int x, int y) const
    {
        uint8_t r, g, b;
        Rgb(x, y, r, g, b);
        return std::max({r, g, b});
    }
    bool Black(int x, int y) const
    {
        uint8_t r, g, b;
        Rgb(x, y, r, g, b);
        return r == 0 && g == 0 && b == 0;
    }
    // The mean brightness of the pixels that are not black in a rectangle.
    double InkBrightness(int x0, int y0, int w, int h, int* inked = nullptr) const
    {
        double sum = 0;
        int count = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (!Black(x, y)) {
                    sum += Brightness(x, y);
                    ++count;
                }
        if (inked)
            *inked = count;
        return count ? sum / count : 0;
    }
    double MeanBrightness() const
    {
        double sum = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                sum += Brightness(x, y);
        return sum / (surface->w * surface->h);
    }
};

TEST_F(GeneratedData, EveryPictureIsA24BitBottomUpBmpOfItsSize)
{
    for (const ExpectedPicture& expected : Pictures()) {
        SCOPED_TRACE(expected.file);
        const std::string bytes = ReadWholeFile(PathOf(expected.file));
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<uint8_t>(bytes[14]), 40);   // BITMAPINFOHEADER
        EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 24);   // bits per pixel
        EXPECT_EQ(static_cast<uint8_t>(bytes[25]) & 0x80, 0) << "height must be positive (bottom-up)";

        SpriteSheet sheet;
        ASSERT_TRUE(sheet.LoadPicture(PathOf(expected.file)));
        EXPECT_EQ(sheet.Width(), expected.width);
        EXPECT_EQ(sheet.Height(), expected.height);
    }
}

TEST_F(GeneratedData, KeyedPicturesHideOnlyTheirBlackPixels)
{
    for (const ExpectedPicture& expected : Pictures()) {
        if (!expected.keyed)
            continue;
        SCOPED_TRACE(expected.file);
        const StoredPicture stored(PathOf(expected.file));
        ASSERT_NE(stored.surface, nullptr);
        SpriteSheet sheet;
        ASSERT_TRUE(sheet.LoadPicture(PathOf(expected.file)));
        int vanished = 0;
        int transparent = 0;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x) {
                const bool black = stored.Black(x, y);
                const bool key = sheet.Pixel(x, y) == 0;
                if (key && !black)
                    ++vanished;
                if (black)
                    ++transparent;
            }
        EXPECT_EQ(vanished, 0) << "coloured pixels that the display would turn transparent";
        EXPECT_LT(transparent, expected.width * expected.height) << "a keyed picture that is all black";
    }
}

TEST_F(GeneratedData, FontGlyphsStayInsideTheCopiedPartOfTheirCells)
{
    const StoredPicture font(PathOf(PictureOf(GamePicture::Font)));
    ASSERT_NE(font.surface, nullptr);
    const std::string alphabet = FontAlphabet;
    for (int k = 0; k < static_cast<int>(alphabet.size()); ++k) {
        std::string glyph = "glyph '";
        glyph += alphabet[static_cast<size_t>(k)];
        glyph += '\'';
        SCOPED_TRACE(glyph);
        for (int y = 0; y < 30; ++y)
            EXPECT_TRUE(font.Black(20 * k, y)) << "first column, row " << y;
        for (int x = 0; x < 20; ++x)
            EXPECT_TRUE(font.Black(20 * k + x, 0)) << "first row, column " << x;
        int inked = 0;
        font.InkBrightness(20 * k + 1, 1, 19, 29, &inked);
        int light = 0;
        for (int y = 1; y < 30; ++y)
            for (int x = 20 * k + 1; x < 20 * k + 20; ++x)
                light += font.Brightness(x, y) > 180 ? 1 : 0;
        if (alphabet[static_cast<size_t>(k)] == ' ') {
            EXPECT_EQ(inked, 0);
        } else {
            EXPECT_GT(inked, 12);
            EXPECT_GE(light * 4, inked) << "letters need a light body inside their outline";
        }
    }
}

TEST_F(GeneratedData, CursorTipIsTheTopLeftPixel)
{
    const StoredPicture cursor(PathOf(PictureOf(GamePicture::Cursor)));
    ASSERT_NE(cursor.surface, nullptr);
    EXPECT_FALSE(cursor.Black(0, 0));
    EXPECT_TRUE(cursor.Black(29, 0));
    EXPECT_TRUE(cursor.Black(29, 29));
}

TEST_F(GeneratedData, HighlightedMenuEntriesStandOut)
{
    const StoredPicture menu(PathOf(PictureOf(GamePicture::MenuItems)));
    ASSERT_NE(menu.surface, nullptr);
    for (int i = 0; i < 7; ++i) {
        const double plain = menu.InkBrightness(0, 60 * i, 240, 60);
        const double lit = menu.InkBrightness(240, 60 * i, 240, 60);
        EXPECT_GT(lit, plain * 1.25) << "entry " << i;
    }
}

TEST_F(GeneratedData, SwitchesLookDifferentWhenOnAndOff)
{
    const StoredPicture options(PathOf(PictureOf(GamePicture::OptionItems)));
    ASSERT_NE(options.surface, nullptr);
    for (int row = 0; row < 3; ++row) {
        int differing = 0;
        for (int y = 60 * row; y < 60 * row + 60; ++y)
            for (int x = 0; x < 250; ++x) {
                uint8_t r1, g1, b1, r2, g2, b2;
                options.Rgb(x, y, r1, g1, b1);
                options.Rgb(x + 250, y, r2, g2, b2);
                if (std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2) > 60)
                    ++differing;
            }
        EXPECT_GT(differing, 400) << "row " << row;
    }
}

TEST_F(GeneratedData, GoodItemsAreBrightAndBadItemsDarkInEveryWorld)
{
    const StoredPicture items(PathOf(PictureOf(GamePicture::Items)));
    ASSERT_NE(items.surface, nullptr);
    for (int world = 0; world < 5; ++world) {
        int wallInk = 0;
        items.InkBrightness(0, 20 * world, 40, 20, &wallInk);
        EXPECT_GT(wallInk, 700) << "walls fill their tiles, world " << world;
        const double good = items.InkBrightness(40, 20 * world, 20, 20);
        const double bad = items.InkBrightness(60, 20 * world, 20, 20);
        EXPECT_GT(good, bad * 1.4) << "world " << world;
    }
}

// The contrast of every tile against its world's background, as the
// usual rule for things a player must see measures two colours: the mean
// colour of the tile's drawn pixels and that of the part of the background
// the field covers, the relative luminance of each (sRGB made linear,
// weighted as the eye weighs red, green and blue), and the ratio of the
// lighter to the darker, each plus 0.05. At least 3 to 1.
double RelativeLuminance(double r, double g, double b)
{
    const auto linear = [](double value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double LuminanceOfMeanColour(const StoredPicture& picture, int x0, int y0, int w, int h, bool skipBlack)
{
    double sum[3] = {};
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (skipBlack && picture.Black(x, y))
                continue;
            uint8_t r, g, b;
            picture.Rgb(x, y, r, g, b);
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
            ++count;
        }
    return count ? RelativeLuminance(sum[0] / count, sum[1] / count, sum[2] / count) : 0;
}

double ContrastRatio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(ContrastRatio, MeasuresAsTheUsualRuleDoes)
{
    // White on black is 21 to 1, a colour on itself 1 to 1, and mid grey
    // (#777777) on white just under 4.5 to 1.
    EXPECT_NEAR(ContrastRatio(RelativeLuminance(255, 255, 255), RelativeLuminance(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RelativeLuminance(40, 90, 30), RelativeLuminance(40, 90, 30)), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RelativeLuminance(0x77, 0x77, 0x77), RelativeLuminance(255, 255, 255)), 4.48, 0.01);
}

struct WorldTiles {
    const char* name;
    int world;
};

class TileContrast : public GeneratedData, public ::testing::WithParamInterface<WorldTiles> {};

TEST_P(TileContrast, EveryTileStandsThreeToOneAgainstItsWorldsBackground)
{
    const int world = GetParam().world;
    const StoredPicture items(PathOf(PictureOf(GamePicture::Items)));
    const StoredPicture background(PathOf(WorldBackgroundFiles[world].Path));
    ASSERT_NE(items.surface, nullptr);
    ASSERT_NE(background.surface, nullptr);
    // The background is shown doubled: the field's 600 x 600 pixels are its
    // top-left 300 x 300.
    const double ground = LuminanceOfMeanColour(background, 0, 0, 300, 300, false);
    const char* tiles[] = {"outer wall", "inner wall", "good item", "bad item"};
    for (int tile = 0; tile < 4; ++tile) {
        const double drawn = LuminanceOfMeanColour(items, 20 * tile, 20 * world, 20, 20, true);
        EXPECT_GE(ContrastRatio(drawn, ground), 3.0)
            << GetParam().name << "'s " << tiles[tile] << ": luminance " << drawn << " on " << ground;
    }
}

// Levels 1 to 3, the game's own three, are Flora's first.
INSTANTIATE_TEST_SUITE_P(Worlds, TileContrast,
                         ::testing::Values(WorldTiles{"FloraAndTheThreeLevels", 0}, WorldTiles{"Water", 1},
                                           WorldTiles{"Metal", 2}, WorldTiles{"Stone", 3}, WorldTiles{"Fire", 4}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GeneratedData, TheThreeOptionLabelsAreDrawnAtOneSize)
{
    // The labels' light lettering stands left of the switch lamp; the rows
    // of a label that hold any of it are as many for CAMPAIGN as for MUSIC
    // and SOUND.
    const StoredPicture options(PathOf(PictureOf(GamePicture::OptionItems)));
    ASSERT_NE(options.surface, nullptr);
    int heights[3] = {};
    for (int row = 0; row < 3; ++row) {
        for (int y = 60 * row; y < 60 * row + 60; ++y) {
            bool lettered = false;
            for (int x = 10; x < 150 && !lettered; ++x) {
                uint8_t r, g, b;
                options.Rgb(x, y, r, g, b);
                lettered = r > 190 && g > 165 && b > 100;
            }
            heights[row] += lettered;
        }
    }
    EXPECT_GT(heights[0], 10);
    EXPECT_EQ(heights[1], heights[0]);
    EXPECT_EQ(heights[2], heights[0]);
}

TEST_F(GeneratedData, BackgroundsStayDarkBehindLightText)
{
    // Light lettering and bright sprites go over these pictures.
    const StoredPicture font(PathOf(PictureOf(GamePicture::Font)));
    ASSERT_NE(font.surface, nullptr);
    const double lettering = font.InkBrightness(0, 0, 880, 30);
    std::vector<std::string> backgrounds = {PictureOf(GamePicture::MenuBackground),
                                            PictureOf(GamePicture::StatsBackground)};
    for (const PictureFile& world : WorldBackgroundFiles)
        backgrounds.emplace_back(world.Path);
    for (const std::string& file : backgrounds) {
        const StoredPicture picture(PathOf(file));
        ASSERT_NE(picture.surface, nullptr) << file;
        EXPECT_LT(picture.MeanBrightness() * 2.5, lettering) << file;
    }
}

TEST_F(GeneratedData, SoundsAndMusicAreThereInFull)
{
    for (const char* sound : SoundFiles) {
        const WavFile wav = ReadWav(ReadWholeFile(PathOf(sound)));
        EXPECT_EQ(wav.bitsPerSample, 16) << sound;
        EXPECT_GT(wav.Seconds(), 0.05) << sound;
    }
    for (const char* piece : {MenuMusicPath, GameTrackPaths[0], GameTrackPaths[1]}) {
        const MidiFile midi = ReadMidi(ReadWholeFile(PathOf(piece)));
        EXPECT_GE(midi.SecondsAt(midi.lastTick), 90.0) << piece;
    }
}

TEST_F(GeneratedData, EachWorldHasAPieceOfItsOwnThatEndsBeforeItStartsAgain)
{
    // A world's piece is played over again every WorldPieceFrames frames
    // (60 a second): its notes end early enough for their ring (up to 8
    // seconds in the rendition) to end by then, and it lasts most of it.
    std::set<std::string> pieces;
    for (const char* piece : WorldTrackPaths) {
        const std::string bytes = ReadWholeFile(PathOf(piece));
        const MidiFile midi = ReadMidi(bytes);
        const double seconds = midi.SecondsAt(midi.lastTick);
        EXPECT_LE(seconds + 8, WorldPieceFrames / 60.0) << piece;
        EXPECT_GE(seconds, WorldPieceFrames / 60.0 * 0.7) << piece;
        EXPECT_GT(midi.notes.size(), 300u) << piece;
        pieces.insert(bytes);
    }
    for (const char* piece : GameTrackPaths)
        pieces.insert(ReadWholeFile(PathOf(piece)));
    EXPECT_EQ(pieces.size(), std::size(WorldTrackPaths) + std::size(GameTrackPaths)) << "no two pieces alike";
}

TEST_F(GeneratedData, ASecondRunWritesTheSameFilesAndKeepsThePlayersScores)
{
    const fs::path again = fs::path(TempFolder()) / "generated-again";
    fs::remove_all(again);
    fs::create_directories(again / "data");
    const std::string players = "my own table\r\n";
    {
        std::ofstream out(again / "data" / "scores.sco", std::ios::binary);
        out << players;
    }
    RunGenerator(again);
    EXPECT_EQ(ReadWholeFile((again / "data" / "scores.sco").string()), players);

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
        if (!entry.is_regular_file() || entry.path().filename() == "scores.sco")
            continue;
        const fs::path relative = fs::relative(entry.path(), Folder());
        EXPECT_EQ(ReadWholeFile(entry.path().string()), ReadWholeFile((again / relative).string())) << relative;
        ++compared;
    }
    // Every picture, sound and piece of music (the worlds' too), the help
    // text and the window's icons.
    EXPECT_EQ(compared, GamePictureCount + WorldCount + GameSoundCount + 1 + MusicTracks +
                            static_cast<int>(std::size(WorldTrackPaths)) + 1 +
                            static_cast<int>(std::size(WindowIconFiles)));
}

}  // namespace
