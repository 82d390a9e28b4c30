#include "DesktopPresence.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The process's display ($DISPLAY) has a place for wallpapers; a replaced
// source answers instead until the system's is brought back.
TEST(DesktopPresence, TheSystemsAnswerCanBeReplacedAndBroughtBack)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    EXPECT_TRUE(DesktopPresence::WallpaperParentExists());
    DesktopPresence::Replace([] { return false; });
    EXPECT_FALSE(DesktopPresence::WallpaperParentExists());
    DesktopPresence::Replace(nullptr);
    EXPECT_TRUE(DesktopPresence::WallpaperParentExists());
}
