// The program itself on a family's kit: installed as the hosted content of a
// product the program knows, found where the content store looks, and played
// by the program on its own X server.
#include "Lumerant/Startup/ProgramTest.h"
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <PrivateXServer.h>
#include <ScreenPixels.h>

#include <csignal>
#include <filesystem>

namespace
{
// A hosted scene of the program, whose first release it accepts.
const char* const kProductId = "LumerantWin.tarnwick";

class FamilyProgramTest : public ProgramTest
{
protected:
    FamilyProgramTest()
        : ProgramTest(QStringLiteral("LumerantWithFixtures"))
    {
    }
};
}

TEST_F(FamilyProgramTest, TheProgramPlaysAFamilyOnItsInstalledKit)
{
    const std::filesystem::path content =
        HostedContent::InstallKit(kProductId, SceneKits::FolderOf("FixtureAlphaWallpaper"));
    const HostedProduct hosted(kProductId, {"1.0."}, nullptr);
    EXPECT_EQ(content, hosted.GetContentPath());
    EXPECT_TRUE(hosted.IsInstalled());

    LinkTestResources(m_App.WorkDir().toStdString());
    WriteCatalogue("<dict><key>code</key><integer>1</integer><key>name</key><string>Fixture Alpha</string>"
                   "<key>class</key><string>FixtureAlphaWallpaper</string>"
                   "<key>productId</key><string>LumerantWin.tarnwick</string></dict>");
    PrivateXServer server;
    ASSERT_TRUE(server.Start());
    ScopedEnvironment display;
    display.Set("DISPLAY", server.Name());
    Start({"-hidden"});

    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "LMScreensaver::LMScreensaver: \"Fixture Alpha\""))
        << Log(m_App.WorkDir()).toStdString();
    EXPECT_TRUE(Log(m_App.WorkDir()).contains(QString::fromStdString(content.string())))
        << "the host runs on the installed content";
    // The lamp in the middle of the screen: amber, red well above blue.
    const bool lampShown = WaitFor(
        [] {
            const uint32_t pixel = MiddleScreenPixel();
            return ((pixel >> 16) & 0xFF) > 128 && ((pixel >> 16) & 0xFF) > (pixel & 0xFF) + 64;
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(lampShown) << std::hex << MiddleScreenPixel() << "\n" << Log(m_App.WorkDir()).toStdString();

    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}
