// Feeds arbitrary bytes to the text-file loader that reads the help text and
// the score table. Whatever the file holds, the lines are the text up to the
// first byte 0 cut at every CR LF, lone CR and lone LF, none of them holds a
// line end, and what is saved reads back as the same lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/string_list.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "text file fuzz: %s\n", what);
        std::abort();
    }
}

// The loader's rules written the long way: every line end made one LF first,
// then the text cut at each LF; an empty piece after the last line end is no
// line.
std::vector<std::string> LinesByTheRules(const std::string& bytes)
{
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            plain += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            plain += text[i];
        }
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = plain.find('\n'); end != std::string::npos; end = plain.find('\n', start)) {
        lines.push_back(plain.substr(start, end - start));
        start = end + 1;
    }
    if (start < plain.size())
        lines.push_back(plain.substr(start));
    return lines;
}

void RequireLines(const TStringList& list, const std::vector<std::string>& expected, const char* what)
{
    Require(list.Count() == static_cast<int>(expected.size()), what);
    for (int i = 0; i < list.Count(); ++i)
        Require(list[i] == expected[static_cast<size_t>(i)], what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TStringList lines;
    lines.SetText(bytes);
    const std::vector<std::string> expected = LinesByTheRules(bytes);
    RequireLines(lines, expected, "the lines differ from the loader's rules");
    for (int i = 0; i < lines.Count(); ++i)
        Require(lines[i].find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "a line holds a line end");

    TStringList again;
    again.SetText(lines.Text());
    RequireLines(again, expected, "a saved text reads back changed");
    return 0;
}
