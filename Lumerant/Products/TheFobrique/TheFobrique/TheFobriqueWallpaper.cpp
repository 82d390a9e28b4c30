#include "TheFobrique/TheFobrique/TheFobriqueWallpaper.h"

TheFobriqueWallpaper::TheFobriqueWallpaper(const std::filesystem::path& contentFolder,
                                           const std::map<std::string, std::string>& options)
    : LMSceneHost("The Fobrique", contentFolder, options, {}, SceneShadows::None)
    , m_WaterThread(
          m_FrameMutex, [this] { return m_Rendering && !m_Paused; },
          [this] {
              if (auto* scene = static_cast<TheFobrique*>(m_App))
                  scene->UpdateWater();
          })
{
}

TheFobriqueWallpaper::~TheFobriqueWallpaper()
{
    m_WaterThread.Stop();
}

void TheFobriqueWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    FillRenderWindowParamsWithSounds(params);
}

void TheFobriqueWallpaper::ObserveSettings()
{
    LMSceneHost::ObserveSettings();
    m_WaterThread.Start();
}
