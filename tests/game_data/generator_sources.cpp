// The parts of make-game-data that need no drawing library are built into
// this test program as well, so that the tests can call them directly. The
// pictures are checked in what the generator program writes.
#include "tools/game_data/accompaniment.cpp"
#include "tools/game_data/binary_file.cpp"
#include "tools/game_data/bmp_writer.cpp"
#include "tools/game_data/composer.cpp"
#include "tools/game_data/midi_writer.cpp"
#include "tools/game_data/more_games.cpp"
#include "tools/game_data/music.cpp"
#include "tools/game_data/raster.cpp"
#include "tools/game_data/sounds.cpp"
#include "tools/game_data/synth.cpp"
#include "tools/game_data/text_files.cpp"
#include "tools/game_data/wav_writer.cpp"
