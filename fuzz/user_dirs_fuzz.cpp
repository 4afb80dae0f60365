// Feeds arbitrary bytes to the reader of user-dirs.dirs, the file in the
// player's settings folder that names the pictures folder. Whatever the
// file holds, the folder read is none or an absolute path on one line,
// without a slash at its end; and a line added at the end that names the
// folder is the one kept, as the shell would keep it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/user_dirs.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "user-dirs fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string home = "/home/player";
    const std::string folder = UserDirOf(text, "XDG_PICTURES_DIR", home);
    if (!folder.empty()) {
        Require(folder[0] == '/', "the folder is not an absolute path");
        Require(folder.find('\n') == std::string::npos, "the folder runs over more than one line");
        Require(folder == "/" || folder.back() != '/', "the folder ends in a slash");
    }
    const std::string last = UserDirOf(text + "\nXDG_PICTURES_DIR=\"$HOME/Last\"\n", "XDG_PICTURES_DIR", home);
    Require(last == "/home/player/Last", "a line added at the end is not the one kept");
    return 0;
}
