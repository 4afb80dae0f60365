#include <gtest/gtest.h>

#include <string>

#include "game_data/media_readers.h"
#include "tools/game_data/bmp_writer.h"
#include "tools/game_data/midi_writer.h"
#include "tools/game_data/raster.h"
#include "tools/game_data/wav_writer.h"

namespace {

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST(VariableLength, EncodesSevenBitsPerByteMostSignificantFirst)
{
    const struct {
        uint32_t value;
        Bytes expected;
    } cases[] = {
        {0x00, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeVariableLength(c.value), c.expected) << "value " << c.value;
        // The test's own reader reads it back.
        const std::string text = AsString(c.expected);
        size_t pos = 0;
        EXPECT_EQ(ReadVariableLength(text, pos), c.value);
        EXPECT_EQ(pos, c.expected.size());
    }
}

TEST(MidiTrackEncoding, SortsEventsAndWritesDeltaTimes)
{
    MidiTrack track;
    // Added out of order: a note at 480 and one at 0 that ends exactly
    // when the second begins.
    track.Note(480, 240, 2, 64, 90);
    track.Note(0, 480, 2, 60, 100);
    track.ProgramChange(0, 2, 33);
    const Bytes expected = {
        'M', 'T', 'r', 'k', 0, 0, 0, 25,
        0x00, 0xC2, 33,                   // program first at tick 0
        0x00, 0x92, 60, 100,              // note on
        0x83, 0x60, 0x82, 60, 64,         // 480 later: the first note's off before ...
        0x00, 0x92, 64, 90,               // ... the second note's on
        0x81, 0x70, 0x82, 64, 64,         // 240 later: off
        0x00, 0xFF, 0x2F, 0x00,           // end of track
    };
    EXPECT_EQ(track.Encode(), expected);
    EXPECT_EQ(track.LastTick(), 720u);
}

TEST(MidiTrackEncoding, TempoAndNamesAreMetaEvents)
{
    MidiTrack track;
    track.Tempo(0, 120);
    track.TrackName(0, "Go");
    const std::string bytes = AsString(EncodeMidiFile({track}, 480));
    const MidiFile midi = ReadMidi(bytes);
    EXPECT_EQ(midi.format, 1);
    EXPECT_EQ(midi.declaredTracks, 1);
    EXPECT_EQ(midi.tracksRead, 1);
    EXPECT_EQ(midi.ticksPerQuarter, 480);
    ASSERT_EQ(midi.tempos.size(), 1u);
    EXPECT_EQ(midi.tempos[0].second, 500000u);   // 120 beats per minute
    EXPECT_NE(bytes.find("\xFF\x03\x02Go"), std::string::npos);
}

TEST(BmpEncoding, WritesBottomUpRowsPaddedToFourBytes)
{
    Raster picture(2, 2);
    picture.At(0, 0) = {1, 2, 3};
    picture.At(1, 0) = {4, 5, 6};
    picture.At(0, 1) = {7, 8, 9};
    picture.At(1, 1) = {10, 11, 12};
    const Bytes bmp = EncodeBmp24(picture);
    ASSERT_EQ(bmp.size(), 54u + 2 * 8);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[10], 54);           // pixels right after the headers
    EXPECT_EQ(bmp[14], 40);           // BITMAPINFOHEADER
    EXPECT_EQ(bmp[22], 2);            // positive height: bottom-up
    EXPECT_EQ(bmp[28], 24);           // bits per pixel
    // The bottom row comes first, each pixel blue-green-red, then two bytes
    // of padding.
    const Bytes rows(bmp.begin() + 54, bmp.end());
    const Bytes expected = {9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0};
    EXPECT_EQ(rows, expected);
}

TEST(WavEncoding, WritesPcmHeaderAndLittleEndianSamples)
{
    const Bytes wav = EncodeWavMono16({0, -1, 258}, 44100);
    const WavFile read = ReadWav(AsString(wav));
    EXPECT_EQ(read.format, 1);
    EXPECT_EQ(read.channels, 1);
    EXPECT_EQ(read.sampleRate, 44100);
    EXPECT_EQ(read.bitsPerSample, 16);
    EXPECT_EQ(read.samples, (std::vector<int16_t>{0, -1, 258}));
    ASSERT_EQ(wav.size(), 44u + 6);
    EXPECT_EQ(Bytes(wav.end() - 6, wav.end()), (Bytes{0, 0, 0xFF, 0xFF, 0x02, 0x01}));
}

TEST(ColourKeyPreparation, KeepsBlackAndVisibleColoursAndFixesTheRest)
{
    const struct {
        Rgb in;
        Rgb out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           // transparent stays transparent
        {{200, 150, 20}, {200, 150, 20}}, // bright colours untouched
        {{8, 0, 0}, {8, 0, 0}},           // darkest red that survives RGB565
        {{0, 4, 0}, {0, 4, 0}},           // darkest green that survives
        {{0, 0, 8}, {0, 0, 8}},
        {{7, 3, 7}, {8, 4, 8}},           // dark but meant to be seen: lifted
        {{6, 2, 3}, {8, 4, 8}},
        {{2, 1, 2}, {0, 0, 0}},           // a faint trace of an edge: dropped
        {{7, 0, 0}, {0, 0, 0}},
    };
    Raster picture(static_cast<int>(std::size(cases)), 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        picture.At(static_cast<int>(i), 0) = cases[i].in;
    PrepareForColourKey(picture);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Rgb got = picture.At(static_cast<int>(i), 0);
        EXPECT_EQ(got, cases[i].out) << "case " << i << " gave " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

TEST(ColourKeyPreparation, NoPixelIsLeftThatVanishesWithoutBeingBlack)
{
    // Every colour that converts to the key: after the pass it is black or
    // visible.
    Raster picture(8 * 4 * 8, 1);
    int x = 0;
    for (uint8_t r = 0; r < 8; ++r)
        for (uint8_t g = 0; g < 4; ++g)
            for (uint8_t b = 0; b < 8; ++b)
                picture.At(x++, 0) = Rgb{r, g, b};
    PrepareForColourKey(picture);
    for (int i = 0; i < picture.Width(); ++i) {
        const Rgb p = picture.At(i, 0);
        EXPECT_TRUE(p == Rgb{} || !ConvertsToColourKey(p)) << "pixel " << i;
    }
}

}  // namespace
