#include "TheFobrique/TheFobrique/TheFobriqueWallpaper.h"

TheFobriqueWallpaper::TheFobriqueWallpaper(const std::filesystem::path& contentFolder,
                                           const std::map<std::string, std::string>& options)
    : LMSceneHost("The Fobrique", contentFolder, options, {}, SceneShadows::None)
    , m_WaterThread(
          m_FrameMutex, std::chrono::milliseconds(20), [this] { return m_Rendering && !m_Paused; },
          [this] {
              if (auto* scene = static_cast<TheFobrique*>(m_App))
                  scene->UpdateWater();
          })
{
    // The kit carries every material and program the scene draws with.
    m_SkipBaseMaterials = true;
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
