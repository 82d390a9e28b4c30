#pragma once

#include "Braziel/Braziel/Braziel.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The host of the three fireside products, told apart by their catalogue
// options: the full scene ("Braziel", which follows its style setting), the
// lite one ("lite": BrazielLite on "braziel_lite.SSS", style 1, key prefix
// "BrazielLite") and Emberlow ("emberlow": the main pack's own surround, key
// prefix "Emberlow"; with "lite" too it runs the lite scene). Drives the
// "Fire" and "Crackles" sound channels and applies a style change between
// two frames. GUI thread, except ObserveSettings (load thread).
class BrazielWallpaper : public LMSceneHost<Braziel>
{
public:
    BrazielWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);

    bool IsEmberlow() const { return IsOptionTrue("emberlow"); }
    const std::string& GetStyleKey() const { return m_StyleKey; }

    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;

protected:
    Braziel* MakeApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    void ObserveSettings() override;

private:
    // Whether the product follows the style setting (only the full one does).
    bool FollowsStyle() const { return !IsEmberlow() && !IsLite(); }
    void ApplyStyle(Braziel& scene, int style);

    std::string m_StyleKey;
};
