#pragma once

#include <LogCapture.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseApplication;
class WaveCapture;

// How a scene runs under the harness.
struct SceneHarnessOptions
{
    // Display windows, each of this size in pixels, side by side.
    int windows = 1;
    unsigned int width = 320;
    unsigned int height = 180;
    // Further resource folders of the scene (its pack), in the group "General".
    std::vector<std::string> folders;
    // The scene's options ("values.txt" names its values file).
    std::map<std::string, std::string> options;
    // Seconds of engine time each frame advances.
    float step = 1.0f / 30.0f;
    // The seed of every program-wide random generator.
    uint32_t seed = 1;
    // The wall clock the scene reads (local time): 21 June 2026, 12:00 UTC unless set.
    std::time_t date = 1782043200;
    // Records everything the scene plays (OpenAL Soft's wave output).
    bool recordSound = false;
};

// Runs a scene application through the host's calls without the host's
// threads, all on the calling thread: init with one X window per display
// window, load, then frame by frame beginFrame and, per window, selectWindow
// and renderFrame. The engine clock advances by a fixed step per frame, the
// wall clock stands still at a set date and every program-wide generator is
// seeded. It reads back each window's last frame, captures the engine log
// and dumps the scene as JSON. Works in a working folder laid out as the
// program's (EnterTestWorkingFolder); the test's X display must be set.
class SceneHarness
{
public:
    // Takes the application.
    SceneHarness(BaseApplication* application, const SceneHarnessOptions& options = SceneHarnessOptions());
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // init; false when the application refuses or the engine throws (logged).
    bool Init();
    // Init when not done, then load and the switch to the main scene; false
    // when load fails or throws (the exception's description is logged).
    bool Load();
    // Renders frames as the host's render thread does.
    void Frame(int count = 1);

    BaseApplication* App() const { return m_App.get(); }
    LogCapture& Log() { return *m_Log; }
    // The last frame of a window: red, green, blue, alpha bytes, rows from the top.
    const std::vector<uint8_t>& Pixels(size_t window = 0) const;
    // 0xRRGGBB of a pixel of the last frame of a window.
    uint32_t PixelAt(unsigned int x, unsigned int y, size_t window = 0) const;
    unsigned int Width() const { return m_Options.width; }
    unsigned int Height() const { return m_Options.height; }
    // The native windows, in display order.
    const std::vector<unsigned long>& Windows() const { return m_NativeWindows; }
    // The mono mix recorded so far; complete once the scene's audio output is closed.
    std::vector<float> RecordedSamples() const;

    // The main scene as sorted JSON: nodes, entities, the materials they use,
    // lights, cameras, fog and ambient light; floats rounded to 4 decimals.
    nlohmann::json Dump() const;

private:
    class PixelReader;

    void OpenWindows();
    void SeedGenerators() const;

    SceneHarnessOptions m_Options;
    std::unique_ptr<WaveCapture> m_Sound;
    void* m_Display = nullptr;
    std::vector<unsigned long> m_NativeWindows;
    std::unique_ptr<BaseApplication> m_App;
    std::unique_ptr<LogCapture> m_Log;
    std::vector<std::unique_ptr<PixelReader>> m_Readers;
    bool m_Initialised = false;
};
