#pragma once

#include <string_view>

// Whether `bytes` begin as a standard MIDI file does, or as one wrapped in
// a RIFF container: the only files the music player takes for tracks, so
// that anything else in the music's folder leaves the music silent, as a
// missing file does.
bool IsMidiFile(std::string_view bytes);
