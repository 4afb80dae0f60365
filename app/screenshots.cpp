#include "app/screenshots.h"

#include <chrono>
#include <string_view>

#include "app/product.h"
#include "app/screenshot_names.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "platform/player_files_kept.h"
#include "platform/screenshot_writer.h"
#include "platform/user_folders.h"

ScreenshotNoticeState ScreenshotNotice;

namespace {

// About a second at the game's sixty frames a second.
constexpr int NoticeFrames = 60;
constexpr std::string_view SavedText = "SCREENSHOT SAVED";
constexpr std::string_view FailedText = "SCREENSHOT NOT SAVED";
constexpr std::string_view NotKeptText = "RECORDS WILL NOT BE KEPT";
// Long enough to be read as the title picture shows.
constexpr int NotKeptFrames = 240;

ScreenshotWriter& Writer()
{
    static ScreenshotWriter writer([] { return PicturesFolder() + "/" + ProductName; }, ProgramName);
    return writer;
}

// A picture written or failed since the last frame starts the notice again;
// a failure is told over a success.
void TakeOutcomes()
{
    if (!ScreenshotNotice.StorageAsked) {
        ScreenshotNotice.StorageAsked = true;
        if (!PlayerFilesKept()) {
            ScreenshotNotice.FramesLeft = NotKeptFrames;
            ScreenshotNotice.RecordsNotKept = true;
            return;
        }
    }
    const ScreenshotWriter::Outcomes outcomes = Writer().TakeOutcomes();
    if (outcomes.Saved == 0 && outcomes.Failed == 0)
        return;
    ScreenshotNotice.FramesLeft = NoticeFrames;
    ScreenshotNotice.Failed = outcomes.Failed > 0;
    ScreenshotNotice.RecordsNotKept = false;
}

// The text one large cell in from the top left corner, on the frame dimmed
// half a cell round it, so that it reads over any screen.
Rect NoticeArea(std::string_view text)
{
    const int textWidth = static_cast<int>(text.size()) * LargeCellWidth;
    return {LargeCellWidth / 2, LargeCellHeight / 2, LargeCellWidth + textWidth + LargeCellWidth / 2,
            2 * LargeCellHeight + LargeCellHeight / 2};
}

} // namespace

void SaveScreenshot(const BackBuffer& frame)
{
    Writer().Save(frame, ScreenshotName(ProgramName, std::chrono::system_clock::now()));
}

void WaitForScreenshots()
{
    Writer().Wait();
}

std::string LastScreenshot()
{
    return Writer().LastSaved();
}

void PresentFrame()
{
    TakeOutcomes();
    if (ScreenshotNotice.FramesLeft <= 0) {
        DisplayDev->Present();
        return;
    }
    --ScreenshotNotice.FramesLeft;
    const std::string_view text = ScreenshotNotice.RecordsNotKept ? NotKeptText
                                  : ScreenshotNotice.Failed      ? FailedText
                                                                 : SavedText;
    const Rect area = NoticeArea(text);
    BackBuffer& back = DisplayDev->Back;
    const std::vector<uint16_t> underneath = back.ReadArea(area);
    back.Dim(area);
    TextCursor.Column = 1;
    TextCursor.Row = 1;
    WriteText(text);
    DisplayDev->Present();
    back.WriteArea(area, underneath);
}

void ResetScreenshotNotice()
{
    Writer().Wait();
    Writer().TakeOutcomes();
    ScreenshotNotice = {};
}
