#include "LMScenePlayer.h"

#include "LMScreensaver.h"

#include <BaseApplication.h>

#include <mutex>

namespace
{
const uint8_t kLeftButton = 1;
const uint8_t kRightButton = 3;
}

LMScenePlayer::LMScenePlayer(std::unique_ptr<LMScreensaver> host)
    : m_Host(std::move(host))
{
}

LMScenePlayer::~LMScenePlayer()
{
    // The host's threads call the product host's hooks: they end before the
    // product's part of the host goes.
    if (m_Host)
        m_Host->StopThreads();
}

QObject* LMScenePlayer::Notifier() const
{
    return m_Host.get();
}

bool LMScenePlayer::Run()
{
    return m_Host->Run();
}

const std::shared_ptr<PSProduct>& LMScenePlayer::GetProduct() const
{
    return m_Host->GetProduct();
}

void LMScenePlayer::SetProduct(const std::shared_ptr<PSProduct>& product)
{
    m_Host->SetProduct(product);
}

bool LMScenePlayer::IsReady()
{
    return m_Host->IsReady();
}

bool LMScenePlayer::IsWallpaperEnabled() const
{
    return m_Host->m_WallpaperEnabled;
}

bool LMScenePlayer::IsPaused() const
{
    return m_Host->m_Paused;
}

bool LMScenePlayer::IsInScreensaverMode() const
{
    return m_Host->m_ScreensaverMode;
}

void LMScenePlayer::SetWallpaperState(bool enabled, bool paused)
{
    m_Host->m_WallpaperEnabled = enabled;
    m_Host->m_Paused = paused;
    m_Host->OnWallpaperStateChanged();
}

void LMScenePlayer::EnterScreensaverMode()
{
    m_Host->EnterScreensaverMode();
}

void LMScenePlayer::ExitScreensaverMode()
{
    m_Host->ExitScreensaverMode();
}

bool LMScenePlayer::InputGraceOver() const
{
    return m_Host->InputGraceOver();
}

void LMScenePlayer::GetWindowDescriptions(std::vector<WindowDescription>& descriptions)
{
    m_Host->GetWindowDescriptions(descriptions);
}

void LMScenePlayer::UpdateWindowsNoDelay()
{
    m_Host->UpdateWindowsNoDelay();
}

bool LMScenePlayer::HasApplication() const
{
    return m_Host->m_App != nullptr;
}

void LMScenePlayer::OnKeyDown(uint32_t keyCode)
{
    m_Host->OnKeyDown(keyCode);
}

void LMScenePlayer::OnKeyUp(uint32_t keyCode)
{
    if (!m_Host->m_App)
        return;
    std::lock_guard<std::recursive_mutex> frame(m_Host->m_FrameMutex);
    m_Host->m_App->onKeyUp(static_cast<int>(WinScreensaverBase::TranslateKeyCode(keyCode)));
}

void LMScenePlayer::OnMouseMotion(int x, int y, int dx, int dy)
{
    m_Host->OnMouseMotion(x, y, dx, dy);
}

void LMScenePlayer::OnMouseButton(uint8_t button, bool down)
{
    if (button == kRightButton)
    {
        m_Host->m_RightButtonDown = down;
        return;
    }
    if (button != kLeftButton || !m_Host->m_App)
        return;
    m_Host->m_LeftButtonDown = down;
    std::lock_guard<std::recursive_mutex> frame(m_Host->m_FrameMutex);
    if (down)
        m_Host->m_App->onMouseLeftDown();
    else
        m_Host->m_App->onMouseLeftUp();
}

void LMScenePlayer::PumpKeyboardHook()
{
    m_Host->PumpKeyboardHook();
}

LMScreensaverSettingsDialog* LMScenePlayer::CreateSettingsDialog(QWidget* parent)
{
    return m_Host->CreateSettingsDialog(parent);
}

bool LMScenePlayer::UsesDefaultSoundSettings() const
{
    return m_Host->UsesDefaultSoundSettings();
}
