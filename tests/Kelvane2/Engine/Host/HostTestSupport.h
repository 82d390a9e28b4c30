#pragma once

#include "HostTestTools.h"
#include "PrivateServerMonitors.h"
#include "TestApplication.h"

#include <MemorySettings.h>
#include <ScreensaverBase.h>
#include <SettingsProvider.h>
#include <WinScreensaverBase.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// A host with plain top-level windows, for the engine's own tests.
class TestHost : public ScreensaverBase
{
public:
    explicit TestHost(SettingsProvider* settings, const TestSceneOptions& sceneOptions = TestSceneOptions());
    // The threads call this object's hooks: they end before any part of it goes.
    ~TestHost() override { StopThreads(); }

    TestApplication* App() { return static_cast<TestApplication*>(m_App); }

    using ScreensaverBase::StopThreads;

    // Stands for a finished load without running one: the host hands the
    // scene's speed control its power limits only once the scene is loaded.
    void MarkSceneLoaded()
    {
        if (!m_App)
            CreateApplication();
        m_App->sceneLoaded = true;
    }

    bool failCreateApplication = false;
    // The displays the host finds instead of the X server's.
    std::vector<DisplayInfo> displays;
    // The application holds the render thread in its first loading frame.
    bool holdFirstLoadingFrame = false;
    std::atomic<int> renderingStarted{0};
    std::atomic<int> loadingFinished{0};
    std::atomic<int> policyEvaluations{0};

protected:
    bool CreateApplication() override;
    void OnApplicationInitialized() override {}
    void OnStarted() override {}
    bool EnterWallpaperModeImpl() override { return true; }
    bool EnterScreensaverModeImpl() override { return true; }
    void OnRenderingStarted() override { ++renderingStarted; }
    void OnLoadingFinished() override { ++loadingFinished; }
    void OnPowerPolicyChanged() override { ++policyEvaluations; }
    std::vector<DisplayInfo> GetDisplays() override;

private:
    TestSceneOptions m_SceneOptions;
};

// A desktop host (display windows, cursor, keyboard hook, session lock) with
// the test application; its clock can be set by the test.
class DesktopTestHost : public WinScreensaverBase
{
public:
    explicit DesktopTestHost(SettingsProvider* settings, const TestSceneOptions& sceneOptions = TestSceneOptions());
    ~DesktopTestHost() override { StopThreads(); }

    TestApplication* App() { return static_cast<TestApplication*>(m_App); }

    using WinScreensaverBase::UpdateOcclusion;

    // 100-ns ticks the host takes as the system clock; 0 = the real clock.
    std::atomic<int64_t> clock{0};
    std::atomic<int> quits{0};
    std::atomic<int> policyEvaluations{0};
    std::atomic<int> wallpaperStateChanges{0};

protected:
    bool CreateApplication() override;
    void OnApplicationInitialized() override {}
    void QuitApplication() override { ++quits; }
    // As a scene's host answers: what it changes there the render thread reads.
    void OnPowerPolicyChanged() override
    {
        std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
        ++policyEvaluations;
    }
    void OnWallpaperStateChanged() override { ++wallpaperStateChanges; }
    int64_t ClockNow() const override;

private:
    TestSceneOptions m_SceneOptions;
};

// Whether the X11 window still exists.
bool WindowExists(unsigned long window);
