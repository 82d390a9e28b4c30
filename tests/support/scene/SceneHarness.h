#pragma once

#include <LogCapture.h>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseApplication;
class WaveCapture;

// A UTC date and time to the millisecond (month 1..12).
inline std::chrono::system_clock::time_point UtcTime(int year, int month, int day, int hour = 0, int minute = 0,
                                                     int second = 0, int millisecond = 0)
{
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    return std::chrono::system_clock::from_time_t(timegm(&utc)) + std::chrono::milliseconds(millisecond);
}

// How a scene runs under the harness.
struct SceneHarnessOptions
{
    // Display windows, each of this size in pixels, side by side.
    int windows = 1;
    unsigned int width = 320;
    unsigned int height = 180;
    // Further resource folders of the scene (its pack), in the group "General".
    std::vector<std::string> folders;
    // Adds a content folder as a scene host does: the folder, then its
    // "Materials", "Textures" and "Sounds".
    void AddContentFolder(const std::string& folder)
    {
        for (const char* sub : {"", "/Materials", "/Textures", "/Sounds"})
            folders.push_back(folder + sub);
    }
    // The scene's options ("values.txt" names its values file).
    std::map<std::string, std::string> options;
    // Seconds of engine time each frame advances.
    float step = 1.0f / 30.0f;
    // The seed of every program-wide random generator.
    uint32_t seed = 1;
    // The wall clock (UTC) that the scene and every process-wide clock read
    // (BaseApplication::wallClock, the wall-clock seams): 21 June 2026,
    // 12:00 UTC unless set. Local time follows "TZ".
    std::chrono::system_clock::time_point date = UtcTime(2026, 6, 21, 12);
    // The wall clock moves on with the engine clock, by the step each frame;
    // else it stands still between SetDate calls.
    bool advanceDate = false;
    // Records everything the scene plays (OpenAL Soft's wave output).
    bool recordSound = false;
    // Copies each frame back for Pixels; benchmarks that time frames turn it off.
    bool readPixels = true;
    // Leaves out the base material folder, as hosts whose kits carry every
    // material they draw with do.
    bool skipBaseMaterials = false;
};

// Runs a scene application through the host's calls without the host's
// threads, all on the calling thread: init with one X window per display
// window, load, then frame by frame beginFrame and, per window, selectWindow
// and renderFrame. The engine clock advances by a fixed step per frame, the
// wall clock stands at a set date (or moves with the step) and every
// program-wide generator is seeded. The process-wide clocks return to the
// system clock when the harness goes. It reads back each window's last frame, captures the engine log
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
    // Sets the wall clock between frames; the scene sees it from the next frame on.
    void SetDate(std::chrono::system_clock::time_point date);
    // Sets the seconds of engine time each frame advances, from the next frame on (once initialised).
    void SetStep(float seconds);
    std::chrono::system_clock::time_point Date() const { return m_Date; }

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
    std::chrono::system_clock::time_point m_Date;
    std::unique_ptr<WaveCapture> m_Sound;
    void* m_Display = nullptr;
    std::vector<unsigned long> m_NativeWindows;
    std::unique_ptr<BaseApplication> m_App;
    std::unique_ptr<LogCapture> m_Log;
    std::vector<std::unique_ptr<PixelReader>> m_Readers;
    bool m_Initialised = false;
};
