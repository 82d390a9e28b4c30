#pragma once

#include "Tickerand/Tickerand/Tickerand.h"

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

// The Tickerand host: the full clock in the stored colour scheme, or with
// the option "lite" the reduced one in silver under keys of its own
// ("TickerandLite_..."). Its sound channels are Ticking and, for the full
// clock, Chimes (switches off in wallpaper mode and on in screen-saver mode
// until set; none is written in advance); the scene always makes its
// sounds. A new colour scheme restarts the scene. GUI thread, but for the
// channels, which the volume controller also runs on the render thread.
class TickerandWallpaper : public LMScreensaver
{
public:
    TickerandWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);
    ~TickerandWallpaper() override;

    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;

protected:
    // The reduced or the full clock, in place of the previous one.
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    // The base's settings, then the colour scheme of the full clock.
    void ObserveSettings() override;

private:
    // The running scene, or null before it is made.
    Tickerand* Scene() const;

    std::string m_colorSchemeKey;
};
