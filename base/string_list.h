#pragma once

#include <string>
#include <vector>

// A list of text lines, the whole text of a file (files/string_list_file.h
// loads and saves one). The text splits at CR LF, a lone CR or a lone LF; a
// last line without a line end still counts; a byte 0 ends the text. The
// list's own text has CR LF after every line.
class TStringList {
public:
    // Splits text by those rules.
    void SetText(const std::string& text);
    // The text a saved list's file holds.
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
