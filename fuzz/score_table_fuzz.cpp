// Feeds arbitrary bytes to the text-file loader and to the high-score table:
// load, record check, name entry, save and load again. Whatever the file
// holds, nothing may crash, the table keeps its number of entries, and what
// is saved reads back as the same table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/string_list.h"
#include "core/input_state.h"
#include "core/gameplay.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "score table fuzz: %s\n", what);
        std::abort();
    }
}

// The loader's rules hold for any text: what it saves, it reads back the same.
void CheckTextRoundTrip(const std::string& bytes)
{
    TStringList lines;
    lines.SetText(bytes);
    TStringList again;
    again.SetText(lines.Text());
    Require(again.Count() == lines.Count(), "a saved text reads back with another number of lines");
    for (int i = 0; i < lines.Count(); ++i)
        Require(again[i] == lines[i], "a saved line reads back changed");
}

// The table goes through the same loading and saving as the file, held in
// memory: a save to disk waits for the disk twice, which would leave the
// fuzzer little time for anything else.
void CheckScoreTable(const std::string& bytes, int32_t score, const std::string& name)
{
    ScoreTable = {};
    NameEntry = {};
    Input = {};
    LoadScoreTableFromText(bytes);
    const int entries = ScoreTable.ScoreLines.Count();
    Require(ScoreTable.StoredScoreLines.Count() == entries, "the two lists differ in length");

    Game.Score = score;
    CheckForRecord();
    Require(ScoreTable.ScoreLines.Count() == entries, "the record check changed the number of entries");
    if (!NameEntry.NameEntryActive)
        return;
    Require(NameEntry.NewRecordIndex >= 0 && NameEntry.NewRecordIndex < entries, "the new record is outside the table");
    for (char c : name) {
        Input.KeyLatch = false; // a key was released between two characters
        TypeNameCharacter(c);
    }
    Require(NameEntry.TypedLength <= 10, "the name grew past ten characters");
    ScoreTable.ScoreLines.Set(NameEntry.NewRecordIndex, NameEntry.TypedName + "|" + std::to_string(score));
    const std::string saved = ScoreTableText();

    const TStringList plain = ScoreTable.ScoreLines;
    LoadScoreTableFromText(saved);
    Require(ScoreTable.ScoreLines.Count() == plain.Count(), "the saved table reads back with another number of entries");
    for (int i = 0; i < plain.Count(); ++i)
        Require(ScoreTable.ScoreLines[i] == plain[i], "a saved entry reads back changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first four bytes choose the score, the next few the typed name;
    // the rest is the file.
    int32_t score = 0;
    std::string name;
    size_t used = 0;
    if (size >= 4) {
        score = static_cast<int32_t>(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
        used = 4;
    }
    for (; used < size && used < 16 && data[used] != '\n'; ++used)
        name += static_cast<char>(data[used]);
    const std::string bytes(reinterpret_cast<const char*>(data) + used, size - used);
    CheckTextRoundTrip(bytes);
    CheckScoreTable(bytes, score, name);
    return 0;
}
