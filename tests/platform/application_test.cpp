#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "platform/application.h"
#include "platform/environment.h"

namespace {

class ErrorBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Application;
        Application.ShownErrors.clear();
    }
    void TearDown() override
    {
        RemoveEnvironmentValue("CORVANEL_NO_MESSAGE_BOX");
        Application = saved_;
    }
    TApplication saved_;
};

TEST_F(ErrorBox, AnErrorIsKeptAndWrittenToStandardErrorWhenBoxesAreOff)
{
    Application.UseMessageBox = false;
    ::testing::internal::CaptureStderr();
    Application.ShowException(EFOpenError("data/help.dat"));
    Application.ShowMessage("second");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Corvanel: Cannot open file data/help.dat\nCorvanel: second\n");
    EXPECT_EQ(Application.ShownErrors, (std::vector<std::string>{"Cannot open file data/help.dat", "second"}));
}

// The box would wait for a click; with the variable set nothing waits, even
// with boxes switched on.
TEST_F(ErrorBox, TheEnvironmentTurnsTheBoxOffSoThatNothingWaits)
{
    SetEnvironmentValue("CORVANEL_NO_MESSAGE_BOX", "1");
    Application.UseMessageBox = true;
    ::testing::internal::CaptureStderr();
    Application.ShowException(EConvertError("B|7"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Corvanel: 'B|7' is not a valid integer value\n");
    EXPECT_EQ(Application.ShownErrors, std::vector<std::string>{"'B|7' is not a valid integer value"});
}

// A failure before the window is up goes to standard error as it is, box or
// no box, so that a script or a terminal sees the game's own words.
TEST_F(ErrorBox, AStartFailureIsWrittenToStandardErrorAsItIs)
{
    SetEnvironmentValue("CORVANEL_NO_MESSAGE_BOX", "1");
    ::testing::internal::CaptureStderr();
    Application.ShowStartFailure("Corvanel needs a graphical display to run (no display).");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Corvanel needs a graphical display to run (no display).\n");
    EXPECT_EQ(Application.ShownErrors, std::vector<std::string>{"Corvanel needs a graphical display to run (no display)."});
}

} // namespace
