// The writer thread of the score table: it writes the safe way, reports a
// failure once, and is always finished before it goes away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/background_writer.h"
#include "platform/safe_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(TempFolder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace

TEST(BackgroundFileWriter, WritesEachFileAndTheLastOneWins)
{
    const fs::path file = FreshFolder("writer-ok") / "table.sco";
    BackgroundFileWriter writer;
    writer.Start(file.string(), "first\r\n");
    writer.Start(file.string(), "second\r\n"); // waits for the first
    writer.Wait();
    EXPECT_EQ(Contents(file), "second\r\n");
    EXPECT_EQ(writer.TakeFailedPath(), "");
}

TEST(BackgroundFileWriter, AFailureIsReportedOnceAndTheOldFileStays)
{
    const fs::path folder = FreshFolder("writer-fail");
    const fs::path file = folder / "table.sco";
    std::ofstream(file, std::ios::binary) << "old\r\n";

    // Stopped just before the rename, as by a crash at the worst moment.
    SaveStepHook = [](SaveStep step) {
        if (step == SaveStep::BeforeRename)
            throw std::runtime_error("stopped");
    };
    BackgroundFileWriter writer;
    writer.Start(file.string(), "new\r\n");
    writer.Wait();
    SaveStepHook = nullptr;
    EXPECT_EQ(Contents(file), "old\r\n");
    EXPECT_EQ(writer.TakeFailedPath(), file.string());
    EXPECT_EQ(writer.TakeFailedPath(), "") << "reported once";

    // No folder to write into at all.
    writer.Start((folder / "missing" / "table.sco").string(), "x");
    writer.Wait();
    EXPECT_EQ(writer.TakeFailedPath(), (folder / "missing" / "table.sco").string());
}

TEST(BackgroundFileWriter, GoingAwayFinishesTheWriteInProgress)
{
    const fs::path file = FreshFolder("writer-end") / "table.sco";
    {
        BackgroundFileWriter writer;
        writer.Start(file.string(), std::string(1 << 20, 'x'));
    }
    EXPECT_EQ(Contents(file).size(), 1u << 20);
}
