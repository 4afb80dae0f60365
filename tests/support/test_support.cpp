/*
 * Supplies tests with folders, temporary environment changes and fixture files. TempFolder makes
 * one folder per process on its first call; the test home, the run folder copies and the written
 * fixtures lie beneath it and go with it at exit. WriteBmpFixture encodes a picture in memory and
 * leaves the writing to WriteFileFixture. Building a fixture throws when it fails, while the
 * folder destructors ignore errors.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "platform/environment.h"

std::string RunFolder()
{
    return CORVANEL_RUN_DIR;
}

std::string SourceFolder()
{
    return CORVANEL_SOURCE_DIR;
}

namespace {

// The fixture folder is removed again when the test program ends, so that
// runs leave nothing behind in the temporary folder.
struct FixtureFolder {
    std::filesystem::path Path;
    // The process id keeps test programs running at the same time out of each other's folder.
    FixtureFolder()
        : Path(std::filesystem::temp_directory_path() / ("corvanel-tests-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(Path);
    }
    ~FixtureFolder()
    {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

} // namespace

std::string TempFolder()
{
    static const FixtureFolder folder;
    return folder.Path.string();
}

std::string TestHomeFolder()
{
    // Only the path is formed here; the caller creates the folder.
    return TempFolder() + "/home";
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name)
{
    // hadOld_ tells a variable that was set but empty from one that was not set, so each is
    // restored as it was.
    if (const char* old = std::getenv(name)) {
        old_ = old;
        hadOld_ = true;
    }
    // A null value unsets the variable for the scope, whereas an empty string is passed on as a
    // value.
    if (value != nullptr)
        SetEnvironmentValue(name, value);
    else
        RemoveEnvironmentValue(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // Scopes on the same name must end in reverse order, or an outer value is put back too early.
    if (hadOld_)
        SetEnvironmentValue(name_.c_str(), old_);
    else
        RemoveEnvironmentValue(name_.c_str());
}

void LinkFixture(const std::string& target, const std::string& link)
{
    namespace fs = std::filesystem;
    // Three ways are tried in turn: a symbolic link, a tree of hard links, then a plain copy. The
    // error code lets the first two fail without throwing.
    std::error_code error;
    const bool folder = fs::is_directory(target);
    if (folder)
        fs::create_directory_symlink(target, link, error);
    else
        fs::create_symlink(target, link, error);
    if (!error)
        return;
    // An existing path at link also makes the symbolic link fail, and it is deleted here with all
    // it holds.
    fs::remove_all(link);
    error.clear();
    // Hard-linked files share their contents with the target, so writing into one in place changes
    // the target too.
    fs::copy(target, link, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
    if (!error)
        return;
    fs::remove_all(link);
    // Without an error code this last attempt throws, so a failure reaches the test.
    fs::copy(target, link, fs::copy_options::recursive);
}

namespace {

// Lowest byte first, whatever the machine's own order: 2835 in 4 bytes becomes 13 0B 00 00 in hex.
void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool SameColour(const Colour& a, const Colour& b)
{
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

} // namespace

std::string WriteBmpFixture(const std::string& name, int width, int height,
                            const std::vector<Colour>& pixels, int bitsPerPixel)
{
    // The signs are checked first because a negative width would turn into a huge size_t; the cast
    // keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("WriteBmpFixture: pixel count does not match the size");
    if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        throw std::invalid_argument("WriteBmpFixture: depth must be 8, 24 or 32");

    std::vector<Colour> palette;
    if (bitsPerPixel == 8) {
        // Colours enter in order of first appearance. At 24 and 32 bits the palette stays empty
        // and adds nothing to the sizes below.
        for (const Colour& c : pixels)
            if (std::none_of(palette.begin(), palette.end(), [&](const Colour& p) { return SameColour(p, c); }))
                palette.push_back(c);
        if (palette.size() > 256)
            throw std::invalid_argument("WriteBmpFixture: more than 256 colours for 8 bits");
    }

    const int bytesPerPixel = bitsPerPixel / 8;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes, stored as
    // 16.
    const int rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * 4;
    // File header, info header and palette precede the pixels, so two palette colours give 14 + 40
    // + 8 = 62.
    const uint32_t dataOffset = 14 + 40 + paletteBytes;
    const uint32_t dataBytes = static_cast<uint32_t>(rowBytes) * height;

    std::string out;
    out += "BM";
    PutLe(out, dataOffset + dataBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, dataOffset, 4);
    // BITMAPINFOHEADER; a positive height means the rows are stored bottom up.
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(width), 4);
    PutLe(out, static_cast<uint32_t>(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(bitsPerPixel), 2);
    PutLe(out, 0, 4); // no compression
    PutLe(out, dataBytes, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, static_cast<uint32_t>(palette.size()), 4);
    PutLe(out, 0, 4);
    for (const Colour& c : palette) {
        out.push_back(static_cast<char>(c.Blue));
        out.push_back(static_cast<char>(c.Green));
        out.push_back(static_cast<char>(c.Red));
        out.push_back(0);
    }
    // The pixels argument holds the top row first, so walking y downwards gives the stored order.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Colour& c = pixels[static_cast<size_t>(y) * width + x];
            if (bitsPerPixel == 8) {
                // The search cannot fail, as the palette was built from these same pixels, and the
                // 256-colour limit makes the index fit one byte.
                auto it = std::find_if(palette.begin(), palette.end(), [&](const Colour& p) { return SameColour(p, c); });
                row.push_back(static_cast<char>(it - palette.begin()));
            } else {
                row.push_back(static_cast<char>(c.Blue));
                row.push_back(static_cast<char>(c.Green));
                row.push_back(static_cast<char>(c.Red));
                if (bitsPerPixel == 32)
                    row.push_back(static_cast<char>(0xFF));
            }
        }
        row.resize(static_cast<size_t>(rowBytes), '\0');
        out += row;
    }
    return WriteFileFixture(name, out);
}

std::string WriteFileFixture(const std::string& name, const std::string& bytes)
{
    const std::string path = (std::filesystem::path(TempFolder()) / name).string();
    // A fixture of the same name is overwritten. Folders within the name must already exist, since
    // opening a file creates none.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write fixture " + path);
    return path;
}

RunFolderCopy::RunFolderCopy()
{
    // The counter gives each copy in this process its own folder, run-0, then run-1, so several
    // can live at once.
    static int copies = 0;
    path_ = TempFolder() + "/run-" + std::to_string(copies++);
    std::filesystem::remove_all(path_);
    std::filesystem::copy(RunFolder(), path_, std::filesystem::copy_options::recursive);
}

RunFolderCopy::~RunFolderCopy()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
