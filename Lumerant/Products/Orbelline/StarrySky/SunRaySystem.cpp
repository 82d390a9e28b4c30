#include "Orbelline/StarrySky/SunRaySystem.h"

#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Orbelline3D
{
namespace
{
const float kSunRaySystemEpsilon = std::numeric_limits<float>::epsilon();

// Gives the ray entity its own clone of "OrbellineSunRays" drawn additively
// in front of the sky, with its quarter of the ray texture.
void PrepareRayEntity(Ogre::Entity* entity, int k)
{
    const std::string material = entity->getName() + "_material";
    CloneMaterialDefaultGroup("OrbellineSunRays", material);
    ReapplyCloneProperties(entity->getSubEntity(0)->getMaterialName(), material);
    entity->setMaterialName(material);
    entity->setRenderQueueGroupAndPriority(97, 50);
    entity->getMesh()->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, true);
    Ogre::Pass* pass = FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(material));
    if (!pass)
        return;
    pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    if (pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "fTexOffsetX", float(k % 4) * 0.25f);
}
}

void SunRaySystem::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    for (int k = 1;; ++k)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Sunray%02i_%02i", 1, k);
        if (!sceneManager->hasEntity(name))
            break;
        Ogre::Entity* entity = sceneManager->getEntity(name);
        PrepareRayEntity(entity, k);
        rays.push_back(std::make_unique<SunRay>(entity, &settings));
    }
    AddToTuning();

    const float show = settings.ShowTimeMin + settings.ShowTimeMax;
    const float cycle = show + settings.HiddenTimeMin + settings.HiddenTimeMax;
    const float showingOdds = cycle > 0.0f ? show / cycle : 0.0f;
    for (const std::unique_ptr<SunRay>& ray : rays)
        ray->StartPhase(showingOdds);
}

void SunRaySystem::AddToTuning()
{
    const std::string P = "Sun.SunRays.";
    const struct
    {
        const char* name;
        float value;
    } defaults[] = {{"ShowTime.Min", 2.0f},        {"ShowTime.Max", 5.0f},  {"HiddenTime.Min", 1.0f},
                    {"HiddenTime.Max", 3.0f},      {"FadeTime", 1.0f},      {"MinScale", 0.1f},
                    {"ObturatingAlphaTime", 0.2f}, {"Noise.NoiseFreq", 1.1f}, {"Noise.NoiseScale", 0.2f},
                    {"Noise.NoiseStr", 0.2f}};
    for (const auto& parameter : defaults)
        GetParameter(P + parameter.name, parameter.value);
    // MaxScale and ZeroObturatingAlphaTimeAngle come from the scene's values alone.
    AddParameterLink(P + "ShowTime.Min", P + "ShowTime.Max", [this](float minimum, float maximum) {
        settings.ShowTimeMin = minimum;
        settings.ShowTimeMax = maximum;
    });
    AddParameterLink(P + "HiddenTime.Min", P + "HiddenTime.Max", [this](float minimum, float maximum) {
        settings.HiddenTimeMin = minimum;
        settings.HiddenTimeMax = maximum;
    });
    AddParameterLink(P + "FadeTime", [this](float time) { settings.FadeTime = time; });
    AddParameterLink(P + "MinScale", P + "MaxScale", [this](float minimum, float maximum) {
        settings.MinScale = minimum;
        settings.MaxScale = maximum;
    });
    AddParameterLink(P + "ObturatingAlphaTime", P + "ZeroObturatingAlphaTimeAngle", [this](float time, float angle) {
        settings.ObturatingAlphaTime = time;
        settings.ZeroObturatingAlphaTimeAngle = angle;
    });
    AddParameterLink(P + "Noise.NoiseFreq", P + "Noise.NoiseScale", P + "Noise.NoiseStr",
                     [this](float frequency, float scale, float strength) {
                         settings.NoiseFreq = frequency;
                         settings.NoiseScale = scale;
                         settings.NoiseStr = strength;
                     });
}

float SunRaySystem::FadeFactor(COrbellineCameraManager& cameras) const
{
    if (cameras.GetCurrentType() != 0 || !cameras.GetCurrentCamera())
        return 1.0f;
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    cameras.GetCurrentCamera()->GetFrameRotation().ToAngleAxis(angle, axis);
    const float Z = settings.ZeroObturatingAlphaTimeAngle;
    if (Z < kSunRaySystemEpsilon)
        return 1.0f / kSunRaySystemEpsilon;
    // Infinite once the camera turned by Z in one frame: the ray vanishes at once.
    return 1.0f / (1.0f - std::min(Z, angle.valueRadians()) / Z);
}

float SunRaySystem::UpdateRays(COrbellineCameraManager& cameras, const Ogre::Vector3& anchor, float radius,
                               float sunVisibility, float totalVisibility, float noiseTime)
{
    if (rays.empty())
        return sunVisibility;
    const float fade = FadeFactor(cameras);
    const auto seen = std::count_if(rays.begin(), rays.end(), [](const std::unique_ptr<SunRay>& ray) {
        return ray->visibleBits != 0 && ray->enabled;
    });
    const float share = static_cast<float>(seen) / static_cast<float>(rays.size());
    for (const std::unique_ptr<SunRay>& ray : rays)
        ray->Update(anchor, radius, std::min(share, totalVisibility), noiseTime, fade);
    return std::min(share, sunVisibility);
}
}
