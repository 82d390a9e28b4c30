#pragma once

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/SceneTestSetup.h"
#include "Lumerant/TestSupport/TestSceneWallpaper.h"

#include <AnalyticsSession.h>
#include <HostTestTools.h>
#include <WaitTimes.h>
#include <LMScreensaver.h>
#include <PSProduct.h>
#include <ScreensaverController.h>
#include <Settings.h>
#include <ZtAnalytics.h>

#include <CDisplayWindowList.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

// A catalogue entry of the given class; options become the entry's option
// dictionary; a product id names its hosted content in the content store.
inline PSProductPtr MakeProduct(int id, const QString& name, const char* className,
                                const QVariantHash& options = QVariantHash(), const QString& productId = QString())
{
    QVariantHash entry;
    entry.insert(QStringLiteral("code"), id);
    entry.insert(QStringLiteral("name"), name);
    entry.insert(QStringLiteral("class"), QString::fromLatin1(className));
    entry.insert(QStringLiteral("options"), options);
    if (!productId.isEmpty())
        entry.insert(QStringLiteral("productId"), productId);
    return std::make_shared<PSProduct>(entry);
}

// Runs the GUI thread's events until the condition holds or the time (as
// the build's speed scales it) is up.
inline bool Spin(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + WaitTimes::Scaled(timeout);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// Scenes run through the real controller under the test's X display: a
// working folder with the project's resources and a logo of a colour of its
// own, the test scene host registered, settings that keep the tests quick
// (no antialiasing, no session lock). The controller and its hosts go at the end.
class SceneTest : public ::testing::Test
{
protected:
    // The colour of the logo the faders show.
    static constexpr QRgb kLogoColour = 0xFF20E0F0;

    void SetUp() override
    {
        m_App = std::make_unique<LumerantTestApp>("scenes");
        EnterTestWorkingFolder();
        ASSERT_TRUE(PrepareSceneWorkingFolder(kLogoColour));
        UseQuickSceneSettings();
        m_States.clear();
        QObject::connect(Controller(), &ScreensaverController::StateChanged,
                         [this](ScreensaverController::State state) { m_States.push_back(state); });
    }

    void TearDown() override
    {
        delete ScreensaverController::Instance();
        // Faders deleted later go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CDisplayWindowList::Instance()->SetScreensaverMode(false);
        // Every started scene reports its screen to the analytics.
        AnalyticsSession::End();
        ZtAnalytics::ReleaseInstance();
    }

    static ScreensaverController* Controller() { return ScreensaverController::Instance(); }
    static TestSceneWallpaper* Host() { return static_cast<TestSceneWallpaper*>(Controller()->GetScreensaver()); }

    // Starts the product as the first scene and waits until it plays.
    void StartFirst(const PSProductPtr& product)
    {
        ASSERT_TRUE(Controller()->OnNextProductChanged(product));
        ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Playing; }, 30s))
            << "state " << Controller()->GetState();
    }

    std::unique_ptr<LumerantTestApp> m_App;
    std::vector<ScreensaverController::State> m_States;
};
