#include "Walks/Fennmarch/UnitShadows.h"

#include "Common/Tuning/OncePerProcess.h"

#include <CRandomBlur.h>
#include <EngineLog.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>

#include <algorithm>

namespace
{
const char* const kScope = "Fennmarch";
const char* const kUnitShadowsReceiverList = "Shadowed.txt";

bool IsPowerOfTwo(int size)
{
    return size > 0 && (size & (size - 1)) == 0;
}

ProjectedShadowPass::Settings PassSettings(const std::string& camera, const std::string& kind)
{
    ProjectedShadowPass::Settings settings;
    settings.camera = camera;
    settings.cameraPrefix = "Shadow." + kind + ".";
    settings.fovInDegrees = true;
    settings.nearClip = 10000.0f;
    settings.farClip = 2000000.0f;
    settings.texturePrefix = "Shadow.Texture.";
    settings.blurPrefix = "Shadow.Blur.";
    settings.colourPrefix = "Shadow." + kind + ".Color.";
    settings.colourScope = kScope;
    settings.skipHiddenEntities = true;
    return settings;
}

}

FennmarchNS::UnitShadows::UnitShadows(Ogre::SceneManager* sceneManager, Ogre::Camera* sceneCamera,
                                      TuningControl* tuning)
{
    // The cameras are part of the scene: without one the load ends here.
    sceneManager->getCamera("Camera_DirectShadow");
    sceneManager->getCamera("Camera_AmbientShadow");
    const int width = static_cast<int>(tuning->GetParameter("Shadow.Texture.Width", 0.0f).Value);
    const int height = static_cast<int>(tuning->GetParameter("Shadow.Texture.Height", 0.0f).Value);
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
    {
        LogEngineMessage(FormatString("Fennmarch: shadow textures of %i x %i are no powers of two; no unit shadows.",
                                      width, height));
        return;
    }
    m_direct = std::make_unique<ProjectedShadowPass>(sceneManager, sceneCamera, tuning,
                                                     PassSettings("Camera_DirectShadow", "DirectShadows"));
    m_ambient = std::make_unique<ProjectedShadowPass>(sceneManager, sceneCamera, tuning,
                                                      PassSettings("Camera_AmbientShadow", "AmbientShadows"));
    if (!IsActive())
        return;
    const std::string list = ReceiverListName();
    if (list.empty())
        LogEngineMessage(std::string("Fennmarch: no ") + kUnitShadowsReceiverList + "; nothing receives the unit shadows.");
    else
        m_receivers.MakeTwinsWithOwnMaterials(sceneManager, list, ProjectedShadowReceivers::Visibility::AsReceiver);
}

FennmarchNS::UnitShadows::~UnitShadows() = default;

std::string FennmarchNS::UnitShadows::ReceiverListName()
{
    return ProjectedShadowReceivers::FindListFile(kUnitShadowsReceiverList);
}

void FennmarchNS::UnitShadows::ApplyBlurSettings(ProjectedShadowPass& pass, const std::string& prefix)
{
    CRandomBlur* blur = pass.GetBlur();
    if (!blur)
        return;
    const auto value = [&pass, &prefix](const char* name, float defaultValue) {
        return ReadOncePerProcess(kScope, pass, prefix + name, defaultValue);
    };
    if (value("UseAdvancedSettings", 1.0f) > 0.5f)
        blur->SetSettings(std::max(0, static_cast<int>(value("IterNum", 2.0f))),
                          std::max(0, static_cast<int>(value("StepNum", 8.0f))), value("Disp", 0.0006f));
    else
        blur->SetTotalBlur(static_cast<int32_t>(value("TotalBlur", 0.0f)));
}

void FennmarchNS::UnitShadows::Render(const std::vector<Ogre::Entity*>& casters)
{
    if (!IsActive())
        return;
    const std::vector<ProjectedShadowCaster> units = {{casters, nullptr}};
    m_direct->Render(units);
    m_ambient->Render(units);
    ApplyBlurSettings(*m_direct, "Shadow.DirectShadows.Blur.");
    ApplyBlurSettings(*m_ambient, "Shadow.AmbientShadows.Blur.");
    m_receivers.Project({m_direct.get(), m_ambient.get()});
}
