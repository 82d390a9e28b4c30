#pragma once

#include "TheChronelle/TheChronelle/TheChronelle.h"

#include <Common/ClockScenes/WaterStepThread.h>
#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

// The Chronelle's host: the full watch in the stored colour scheme, or with
// the option "lite" the reduced one in silver under keys of its own
// ("TheChronelleLite_..."). Its sound channels are Ambient, Water, Ticking
// and Drops; the scene always makes its sounds. The view options (sprigs,
// leaves and, for the full watch, the pendant and the user's photo) apply
// live; a new colour scheme restarts the scene. From the time the scene has
// loaded until the host goes, a thread of its own steps the water every
// 12.5 ms while the scene is drawn (joined before the scene is deleted). GUI
// thread, but for ObserveSettings (load thread) and the channels, which the
// volume controller also runs on the render thread. Its settings dialog is
// ChronelleSettingsDialog.
class ChronelleWallpaper : public LMScreensaver
{
public:
    ChronelleWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);
    ~ChronelleWallpaper() override;

    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;

protected:
    // The reduced or the full watch, in place of the previous one.
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    // The base's settings, the view options (applied at once), the colour
    // scheme of the full watch; then the water thread.
    void ObserveSettings() override;

private:
    // The running scene, or null before it is made.
    TheChronelle* Scene() const;
    std::string Key(const char* name) const { return m_ProductKey + "_" + name; }
    // Water thread: one step with the damping the first stepping scene of the process read.
    void StepWater();

    WaterStepThread m_WaterThread;
};
