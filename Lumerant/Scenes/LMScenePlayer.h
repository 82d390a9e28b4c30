#pragma once

#include "ScenePlayer.h"

#include <memory>

// The player of one scene host made by the wallpaper factory: hands the
// program's calls to the engine's host, taking the frame mutex where input
// reaches the scene's application. Owns the host. GUI thread.
class LMScenePlayer final : public ScenePlayer
{
public:
    explicit LMScenePlayer(std::unique_ptr<LMScreensaver> host);
    ~LMScenePlayer() override;

    QObject* Notifier() const override;
    LMScreensaver* Host() override { return m_Host.get(); }
    bool Run() override;
    const std::shared_ptr<PSProduct>& GetProduct() const override;
    void SetProduct(const std::shared_ptr<PSProduct>& product) override;
    bool IsReady() override;
    bool IsWallpaperEnabled() const override;
    bool IsPaused() const override;
    bool IsInScreensaverMode() const override;
    void SetWallpaperState(bool enabled, bool paused) override;
    void EnterScreensaverMode() override;
    void ExitScreensaverMode() override;
    bool InputGraceOver() const override;
    void GetWindowDescriptions(std::vector<WindowDescription>& descriptions) override;
    void UpdateWindowsNoDelay() override;
    bool HasApplication() const override;
    void OnKeyDown(uint32_t keyCode) override;
    void OnKeyUp(uint32_t keyCode) override;
    void OnMouseMotion(int x, int y, int dx, int dy) override;
    void OnMouseButton(uint8_t button, bool down) override;
    void PumpKeyboardHook() override;
    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    bool UsesDefaultSoundSettings() const override;

private:
    std::unique_ptr<LMScreensaver> m_Host;
};
