#pragma once

#include "Lotavane/Lotavane/Lotavane.h"
#include "Lotavane/Lotavane/LotavaneEditions.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The host of the pond's four editions and its lite pond, told apart by the
// catalogue option "scene" (1 to 4: an edition and its pond; anything else:
// the lite pond), whichever of the two class names the entry gives. Drives
// the "Music" (editions only), "Ambient", "Splashes" and "WaterDrops" sound
// channels; the lite pond follows its caustic setting. GUI thread, except
// ObserveSettings (load thread).
class LotavaneWallpaper : public LMSceneHost<Lotavane3D::CLotavane>
{
public:
    LotavaneWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);

    const Lotavane3D::PondEdition& Edition() const { return m_Edition; }

    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;

protected:
    Lotavane3D::CLotavane* MakeApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    void ObserveSettings() override;

private:
    Lotavane3D::CLotavane* Pond() const { return dynamic_cast<Lotavane3D::CLotavane*>(m_App); }
    // The setting the pond follows: the editions' dragonflies, the lite pond's caustics.
    const std::string& ObservedKey() const;

    Lotavane3D::PondEdition m_Edition;
};

// The lite pond's catalogue class: the same host, the "scene" option choosing.
class LotavaneLiteWallpaper : public LotavaneWallpaper
{
public:
    using LotavaneWallpaper::LotavaneWallpaper;
};
