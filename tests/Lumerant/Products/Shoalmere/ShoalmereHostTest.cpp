// The Shoalmere host run by the real controller on its kit, on private X
// servers with two and three monitors: the camera set that follows the
// monitor selection, and the options it gives its scene.
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Lumerant/TestSupport/SceneTestKit.h"
#include "Shoalmere/Camera/CameraControl.h"
#include "Shoalmere/Shoalmere/CShoalmereApp.h"
#include "Shoalmere/Shoalmere/ShoalmereWallpaper.h"

#include <PrivateServerMonitors.h>

#include <mutex>

namespace
{
class ShoalmereHostTest : public SceneTest
{
protected:
    void StartShoalmere()
    {
        Settings::Instance()->SetInt("MonitorSelection", 0);
        HostedContent::AddInstalledProduct("LumerantWin.shoalmere", SceneKits::FolderOf("ShoalmereWallpaper"));
        StartFirst(MakeProduct(60, QStringLiteral("Shoalmere"), "ShoalmereWallpaper", QVariantHash(),
                               QStringLiteral("LumerantWin.shoalmere")));
        m_Host = dynamic_cast<ShoalmereWallpaper*>(Controller()->GetScreensaver());
        ASSERT_NE(nullptr, m_Host);
    }

    // The number of the camera set that holds the scene's camera (0: none, -1: more than one).
    int CameraSet()
    {
        std::lock_guard<std::recursive_mutex> frame(m_Host->m_FrameMutex);
        auto* scene = dynamic_cast<CShoalmereApp*>(m_Host->m_App);
        int holder = 0;
        for (int number = 1; number <= 3; ++number)
        {
            if (scene->GetCameraControl(number)->GetCamera() == scene->camera)
                holder = holder == 0 ? number : -1;
        }
        return holder;
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ShoalmereWallpaper* m_Host = nullptr;
};
}

TEST_F(ShoalmereHostTest, TwoMonitorsSpannedUseTheSecondSetAndCloneModeTheFirst)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 320, 180}, {320, 0, 320, 180}});
    StartShoalmere();
    EXPECT_EQ(2, CameraSet());

    Settings::Instance()->SetInt("MonitorSelection", 1);
    EXPECT_EQ(1, CameraSet()) << "every display the whole picture";

    // Keys that only resemble the selection's change nothing.
    Settings::Instance()->SetInt("MonitorSelection", 0);
    EXPECT_EQ(2, CameraSet());
    {
        std::lock_guard<std::recursive_mutex> frame(m_Host->m_FrameMutex);
        dynamic_cast<CShoalmereApp*>(m_Host->m_App)->SelectCameraControl(3);
    }
    for (const char* key : {"monitorselection", "MonitorSelections", "Monitor"})
    {
        m_Host->SettingsChanged(key);
        EXPECT_EQ(3, CameraSet()) << key;
    }
    m_Host->SettingsChanged("MonitorSelection");
    EXPECT_EQ(2, CameraSet());

    const std::map<std::string, std::string>& options = m_Host->m_App->options;
    EXPECT_EQ("True", options.at("EnableSounds"));
    EXPECT_EQ("True", options.at("DisableFadeIn"));
    EXPECT_EQ("False", options.at("UseHalfTextures"));
}

TEST_F(ShoalmereHostTest, ThreeMonitorsSpannedUseTheThirdSet)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 320, 180}, {320, 0, 320, 180}, {640, 0, 320, 180}});
    StartShoalmere();
    EXPECT_EQ(3, CameraSet());
}
