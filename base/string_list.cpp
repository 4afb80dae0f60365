/*
 * Splits text into lines, joins them again and edits them by index. Line ends are not stored, so
 * text read with lone LFs comes back from Text() with CR LF.
 */
#include "base/string_list.h"

#include "base/exceptions.h"

namespace {

// `count` itself passes: Insert may add at the end, while Delete hands in Count() - 1, which on an
// empty list is -1 and refuses every index.
void CheckIndex(int index, int count)
{
    if (index < 0 || index > count)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

void TStringList::SetText(const std::string& text)
{
    lines_.clear();
    // Everything after a byte 0 is ignored, as the game's text files have
    // always been read as C strings.
    const size_t end = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
    size_t start = 0;
    size_t pos = 0;
    while (pos < end) {
        const char c = text[pos];
        if (c == '\r' || c == '\n') {
            lines_.push_back(text.substr(start, pos - start));
            // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && pos + 1 < end && text[pos + 1] == '\n')
                ++pos;
            start = pos + 1;
        }
        ++pos;
    }
    if (start < end)
        lines_.push_back(text.substr(start, end - start));
}

std::string TStringList::Text() const
{
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStringList::Insert(int index, const std::string& line)
{
    CheckIndex(index, Count());
    lines_.insert(lines_.begin() + index, line);
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    lines_.erase(lines_.begin() + index);
}
