// The update button of the preferences page against a loopback update
// server: the result shown in the window's message box, one check at a time,
// and none without a server.

#include "PreferencesTest.h"

#include "ScreensaverController.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "ScopedEnvironment.h"

#include <atomic>
#include <string>

namespace
{
class UpdateCheckTest : public PreferencesTest
{
protected:
    UpdateCheckTest()
        : m_Service([this](const HttpRequest& request) { return Serve(request); })
    {
        m_Environment.Set("TMPDIR", TestPaths::MakeTempDir("update-check-temp"));
        m_Service.Configure(QStringLiteral("UpdateServer"));
        Build();
        ShowAndWait(*m_Window);
    }

    ~UpdateCheckTest() override { delete ScreensaverController::Instance(); }

    HttpResponse Serve(const HttpRequest& request)
    {
        HttpResponse response;
        if (request.target == "/data/info.json")
        {
            ++m_InfoRequests;
            response.body = m_Info;
        }
        else
        {
            response.status = 404;
        }
        return response;
    }

    // Presses the button (twice when asked) and reads the message box that
    // opens at the end of the check; empty texts when none opened.
    QStringList CheckAndReadDialog(int presses = 1)
    {
        DialogReader reader(*m_Window);
        QPushButton* button = Form().checkForUpdatesButton;
        for (int i = 0; i < presses; ++i)
            button->click();
        EXPECT_FALSE(button->isEnabled()) << "the button waits for the check";
        EXPECT_TRUE(WaitUntil([button] { return button->isEnabled(); })) << "the check ends";
        return reader.Wait(2000);
    }

    ScopedEnvironment m_Environment;
    LoopbackService m_Service;
    std::string m_Info;
    std::atomic<int> m_InfoRequests{0};
};
}

TEST_F(UpdateCheckTest, NoNewerBuildAndNoSceneUpdateSaysUpToDate)
{
    m_Info = "{\"build\": 539}";
    EXPECT_EQ(CheckAndReadDialog(), QStringList({"Lumerant is up to date.", "", "OK"}));
    EXPECT_FALSE(S()->GetForceUpdate());
}

TEST_F(UpdateCheckTest, FailedDownloadAsksToTryAgainLater)
{
    m_Info = "{\"build\": 540, \"url\": \"https://127.0.0.1:1/Setup.sh\", \"crc\": \"0\"}";
    EXPECT_EQ(CheckAndReadDialog(), QStringList({"Can't download updates.", "Please try again later.", "OK"}));
}

TEST_F(UpdateCheckTest, TwoQuickPressesStartOneCheck)
{
    m_Info = "{\"build\": 539}";
    CheckAndReadDialog(2);
    EXPECT_EQ(1, m_InfoRequests.load());
}

TEST_F(UpdateCheckTest, WithoutAnUpdateServerTheCheckSaysUpdatesAreOff)
{
    QSettings().remove(QStringLiteral("UpdateServerHost"));
    DialogReader reader(*m_Window);
    Form().checkForUpdatesButton->click();
    EXPECT_EQ(reader.Wait(2000), QStringList({"Updates are off.", "No update server is set.", "OK"}));
    EXPECT_TRUE(Form().checkForUpdatesButton->isEnabled());
    EXPECT_EQ(0, m_InfoRequests.load());
}
