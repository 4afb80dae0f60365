#pragma once

#include <string>
#include <vector>

// A list of text lines that loads and saves whole text files. Loading splits
// at CR LF, a lone CR or a lone LF; a last line without a line end still
// counts; a byte 0 ends the text. Saving writes CR LF after every line.
class TStringList {
public:
    // Raises EFOpenError ("Cannot open file %s") when the file cannot be read.
    void LoadFromFile(const std::string& path);
    // Writes a new file beside `path`, flushes it and renames it over `path`,
    // so that an interrupted save leaves the old file whole. Raises
    // EFCreateError ("Cannot create file %s") when that cannot be done.
    void SaveToFile(const std::string& path) const;

    // Splits text by the loader's rules (used by LoadFromFile and tests).
    void SetText(const std::string& text);
    // The text SaveToFile writes.
    std::string Text() const;

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
    void Set(int index, const std::string& line) { lines_.at(static_cast<size_t>(index)) = line; }
    void Add(const std::string& line) { lines_.push_back(line); }
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
