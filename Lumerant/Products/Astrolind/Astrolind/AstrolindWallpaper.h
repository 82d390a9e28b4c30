#pragma once

#include "Astrolind/Astrolind/Astrolind.h"

#include <LMScreensaver.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

// The stargazing scene's host: makes the scene with the globe's materials
// and the kit's font, artwork and space folders, hands it the zoom and the
// texture size, plays its music on the one channel "Music", and applies its
// seventeen settings at start and whenever one changes. Each applier reads
// its keys first and then changes the scene between two frames.
class AstrolindWallpaper : public LMScreensaver
{
public:
    AstrolindWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);
    ~AstrolindWallpaper() override;

    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;

    // (the "_Zoom" setting - 50) x 0.02; 0 without settings.
    float GetZoom() const;

protected:
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    void ObserveSettings() override;

    void ApplyZoom();
    void ApplyRotationSpeed();
    void ApplyHighTexturesQuality();
    void ApplyStarBrightness();
    void ApplyNames();
    void ApplyFontScale();
    void ApplyGrid(bool animated);
    void ApplyPlanetsSize(bool animated);
    void ApplyConstellationImages();
    void ApplyConstellationBoundaries();
    void ApplyConstellationFigures();
    void ApplyLensFlares();
    void ApplyLensFlaresBrightness();

    // The running scene, or null before it is made.
    Astrolind* Scene() const;
    // The "_MapSymbols" switch and another bool setting, both on.
    bool MapSymbolsAnd(const char* suffix, bool defaultValue) const;
    // Runs the change on the scene between two frames; nothing without a scene or settings.
    void ChangeScene(const std::function<void(Astrolind&)>& change);
};
