// The check that takes a file of the music's folder for a track: a standard
// MIDI file, or one in a RIFF container, by its first four bytes.
#include <gtest/gtest.h>

#include <string>

#include "music/midi_file.h"

namespace {

TEST(MidiFileTest, OnlyAStandardMidiFileOrARiffContainerIsATrack)
{
    const std::pair<std::string, bool> cases[] = {
        {std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14), true},
        {"MThd", true},
        {std::string("RIFF\x10\0\0\0RMIDdata", 16), true},
        {"MTh", false},
        {"", false},
        {"mthd and more", false},
        {"OggS and a rendition", false},
        {std::string("\0MThd", 5), false},
        {"MTrk before its header", false},
    };
    for (const auto& [bytes, track] : cases)
        EXPECT_EQ(IsMidiFile(bytes), track) << bytes;
}

} // namespace
