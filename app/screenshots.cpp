#include "app/screenshots.h"

#include <ctime>

#include "app/product.h"
#include "platform/screenshot_writer.h"
#include "platform/user_folders.h"

namespace {

ScreenshotWriter& Writer()
{
    static ScreenshotWriter writer([] { return PicturesFolder() + "/" + ProductName; }, ProgramName);
    return writer;
}

} // namespace

void SaveScreenshot(const BackBuffer& frame)
{
    Writer().Save(frame, std::time(nullptr));
}

void WaitForScreenshots()
{
    Writer().Wait();
}

std::string LastScreenshot()
{
    return Writer().LastSaved();
}
