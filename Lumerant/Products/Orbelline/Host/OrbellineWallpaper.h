#pragma once

#include "Orbelline/Settings/OrbellineKeys.h"

#include <LMScreensaver.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace Orbelline3D
{
class COrbelline;
}

// The globe's host: the catalogue option "type" chooses the edition, and with
// it the settings keys ("Orbelline_<edition>_<option>"), the thematic mode,
// the second map and the scene (the reduced globe for Lite). It hands the
// scene its start options and resource folders, plays its music on the one
// channel "Music", applies every globe setting once the scene is loaded and
// again whenever one changes, and offers the edition's settings dialog.
//
// Each applier reads its settings first and then changes the scene between
// two frames, under the frame mutex; the rotation speed is stored without
// it. A change of the map is carried out by the render thread at its next
// pass, between two frames.
class OrbellineWallpaper : public LMScreensaver
{
public:
    OrbellineWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);
    ~OrbellineWallpaper() override;

    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;

    // The edition of the option "type": an integer in C's automatic base
    // (decimal, "0x" hexadecimal, leading "0" octal) with any text after it;
    // missing, unreadable or outside 0..5 is Lite.
    static int EditionOf(const std::map<std::string, std::string>& options);

    int GetEdition() const { return m_Edition; }
    // The key prefix, "_" and the option.
    std::string MakeKey(const std::string& option) const;
    // "Physical" for a stored "Map" of 0 (or none), else the edition's second map.
    std::string GetMapName() const;
    // The thematic mode the edition shows.
    std::string GetModeName() const;

protected:
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    // Load thread: follows the edition's keys, sets the mode and applies every setting once.
    void ObserveSettings() override;

    // The running scene, or null.
    Orbelline3D::COrbelline* Scene() const;

    void ApplyHighTexturesQuality();
    void ApplyDynamicZoom();
    void ApplyZoom();
    void ApplyMapSymbols();
    void ApplyShowClouds();
    void ApplyFontScale();
    void ApplyRotationSpeed();
    void ApplyOrbellineGrid(bool animate);
    void ApplyHighQualityGraphics();
    void ApplyShowCurrents();
    void ApplyLensFlares();
    void ApplyCameraMode(bool animate);
    void ApplyWeather();
    void ApplyShowShips();
    void ApplyShowAirplanes();
    // Render thread, from the timer list: the globe takes the stored map.
    void ApplyMap();

private:
    bool IsLiteEdition() const { return m_Edition == Orbelline3D::kEditionLite; }
    // The edition's stored value, or the key's default without a settings provider.
    bool Read(const Orbelline3D::OrbellineKeys::Key<bool>& key) const;
    float Read(const Orbelline3D::OrbellineKeys::Key<float>& key) const;
    int Read(const Orbelline3D::OrbellineKeys::Key<int>& key) const;
    // "MapSymbols" and the option, both on, in an edition that shows symbols.
    bool SymbolShown(const Orbelline3D::OrbellineKeys::Key<bool>& key) const;
    // Runs the change on the scene between two frames; nothing without a scene.
    void ChangeScene(const std::function<void(Orbelline3D::COrbelline&)>& change);

    const int m_Edition;
};
