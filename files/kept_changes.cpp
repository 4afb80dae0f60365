#include "files/kept_changes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "files/file_reading.h"
#include "files/safe_file.h"
#include "files/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// A change not whole after this long was cut short, not still being written.
constexpr auto UnfinishedChangeAge = std::chrono::minutes(1);

std::string FileNameOf(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FolderOf(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

// The kept changes' files beside `path` and whether each is whole, in the
// order their names give: the time they were made, to the millisecond.
template <typename Visit>
void VisitChangesBeside(const std::string& path, Visit visit)
{
    const std::string prefix = FileNameOf(KeptChangePrefix(path));
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator entry(PathOfUtf8(FolderOf(path)), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = Utf8OfPath(entry->path().filename());
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!visit(FolderOf(path) + "/" + name))
            return;
    }
}

// A tag of this copy's own, so that two copies never take one name.
const std::string& CopyTag()
{
    static const std::string tag = [] {
        std::random_device random;
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(random()));
        return std::string(text);
    }();
    return tag;
}

} // namespace

std::string KeptChangePrefix(const std::string& path)
{
    return path + ".unsaved-";
}

std::string KeepChangeBeside(const std::string& path, const std::string& bytes)
{
    // The time in milliseconds, of a fixed width so that names sort by it.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "%015lld", static_cast<long long>(now));
    return WriteNewFile(FolderOf(path), FileNameOf(KeptChangePrefix(path)) + stamp + "-" + CopyTag(), "", bytes);
}

std::vector<KeptChange> ChangesKeptBeside(const std::string& path)
{
    std::vector<KeptChange> changes;
    VisitChangesBeside(path, [&changes](const std::string& kept) {
        std::string bytes;
        if (ReadWholeFile(kept, bytes, MostKeptChangeBytes).Ok() && !bytes.empty() && bytes.back() == '\n')
            changes.push_back({kept, std::move(bytes)});
        return changes.size() < MostKeptChanges;
    });
    return changes;
}

void ForgetKeptChanges(const std::vector<KeptChange>& changes)
{
    std::error_code ignored;
    for (const KeptChange& change : changes)
        fs::remove(PathOfUtf8(change.Path), ignored);
}

void ForgetUnfinishedChangesBeside(const std::string& path)
{
    const auto now = fs::file_time_type::clock::now();
    VisitChangesBeside(path, [&now](const std::string& kept) {
        std::error_code error;
        const fs::path file = PathOfUtf8(kept);
        const auto written = fs::last_write_time(file, error);
        if (error || now - written < UnfinishedChangeAge)
            return true;
        std::string bytes;
        const FileRead read = ReadWholeFile(kept, bytes, MostKeptChangeBytes);
        // Only what can never be taken in: a change cut short, or a file
        // far too big to be one. A folder or a pipe of the player's is left.
        const bool whole = read.Ok() && !bytes.empty() && bytes.back() == '\n';
        if ((read.Ok() && !whole) || read.Result == FileReadResult::TooBig)
            fs::remove(file, error);
        return true;
    });
}
