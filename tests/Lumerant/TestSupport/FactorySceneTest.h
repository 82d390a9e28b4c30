#pragma once

#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include <ApplicationLog.h>
#include <CLogListener.h>
#include <ScreenPixels.h>
#include <Store.h>

#include <cstdlib>
#include <string>

// Scene hosts made through the wallpaper factory and run by the real
// controller under the test's X display, each on its family's kit installed
// as its hosted content: the engine's lines go to the program's log (the
// captured messages of a test that captures them), and sound is on in both
// modes. The content store goes with the test.
class FactorySceneTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The program's route for the engine's lines: into its log, here the captured messages.
        CLogListener::s_Callback = &ForwardEngineLogLine;
        // The dialogs' sound boxes are enabled only while their mode is audible.
        Settings::Instance()->SetSoundsVolumeInWallpaperMode(30);
        Settings::Instance()->SetSoundsVolumeInScreenSaverMode(50);
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        CLogListener::s_Callback = nullptr;
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The host's catalogue entry; with a kit, the kit installed as its hosted content.
    static PSProductPtr ProductOnItsKit(int id, const std::string& className)
    {
        const std::string kit = SceneKits::FolderOf(className);
        QString productId;
        if (!kit.empty())
        {
            productId = QStringLiteral("LumerantWin.scene_%1").arg(id);
            HostedContent::AddInstalledProduct(productId.toStdString(), kit);
        }
        return MakeProduct(id, QStringLiteral("Scene %1").arg(id), className.c_str(), QVariantHash(), productId);
    }

    // Whether the middle of the screen is lit (a channel above 64 of 255) by
    // something else than the loading picture the faders show.
    static bool MiddleOfTheScreenShowsTheScene()
    {
        const uint32_t pixel = MiddleScreenPixel();
        const int red = (pixel >> 16) & 0xFF;
        const int green = (pixel >> 8) & 0xFF;
        const int blue = pixel & 0xFF;
        const bool logo = std::abs(red - qRed(kLogoColour)) <= 8 && std::abs(green - qGreen(kLogoColour)) <= 8 &&
                          std::abs(blue - qBlue(kLogoColour)) <= 8;
        return (red > 64 || green > 64 || blue > 64) && !logo;
    }
};
