#pragma once

#include <LMScreensaver.h>
#include <TestApplication.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// A scene host over the engine tests' application, for tests that run scenes
// through the wallpaper factory and the screensaver controller; never part of
// the program. The catalogue entry's options choose the scene:
//   "background"  the loaded scene's colour, "r g b" (0..1 each);
//   "hold"        "1": the load waits until the test sets App()->allowLoad;
//   "fail"        how the load fails: "engine" (the engine's exception),
//                 "standard" (a standard library exception) or "false";
//   "renderTexture" "1": the scene draws into a render texture as well;
//   "offscreen"   "1": the windows draw through the offscreen renderer.
// The host's clock (for screen-saver mode's grace) can be set by the test.
class TestSceneWallpaper : public LMScreensaver
{
public:
    static const char* const kClassName;

    TestSceneWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                       const std::map<std::string, std::string>& options);

    // Registers the class with the factory as kClassName, display name "Test Scene".
    static void Register();

    TestApplication* App() { return static_cast<TestApplication*>(m_App); }

    // 100-ns ticks the host takes as the system clock; 0 = the real clock.
    std::atomic<int64_t> clock{0};

protected:
    bool CreateApplication() override;
    int64_t ClockNow() const override;

private:
    TestSceneOptions m_SceneOptions;
};
