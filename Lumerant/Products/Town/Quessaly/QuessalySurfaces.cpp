// The snowy town's surfaces: the blob shadows projected onto the walkways,
// the reflecting rails and ice rink, and the yachts rocking in the harbour.
#include "Town/Quessaly/Quessaly.h"

#include "Town/Scene/FirstPass.h"

#include <Common/Modifiers/NoiseStrength.h>
#include <Common/Shadows/ProjectedShadowPass.h>
#include <Common/Shadows/ProjectedShadowReceivers.h>
#include <Common/Shadows/UnitBlobShadows.h>

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <MaterialCloning.h>
#include <PerlinNoise.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

#include <cmath>

namespace
{
const char* const kRailLights[] = {"Light_Unit_walk_station_01_02", "Light_Unit_walk_station_01_03",
                                   "Light_Unit_walk_station_01_10", "Light_train_tunnel_01",
                                   "Light_train_tunnel_03",         "Light_train_tunnel_09",
                                   "Light_train_tunnel_11"};
// The shadow texture's format as the scene asks for it; the pass falls back
// to R8G8B8 where the render system cannot draw into it.
constexpr auto kShadowFormat = static_cast<Ogre::PixelFormat>(9);
// A yacht's noise starts this far into the noise, at random.
constexpr double kYachtOffsetSpread = 9000.0;
constexpr double kYachtOffsetStep = 10000.0;

bool HasTextureUnit(Ogre::Pass* pass, const char* name)
{
    return pass && pass->getTextureUnitState(name) != nullptr;
}

void ShowEnvironment(const Ogre::MaterialPtr& material, const Ogre::TexturePtr& environment)
{
    Ogre::Pass* pass = Town3D::FirstPass(material);
    if (!pass || !environment)
        return;
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Environment"))
        unit->setTexture(environment);
}

// A start offset of the yachts' noise: the offset counter plus [0, 9000),
// brought into the noise's first period (the noise repeats there), so that
// the float phase keeps its fraction however far the counter has risen.
float YachtStartOffset(double counter)
{
    const double offset = counter + static_cast<double>(SharedRandom()() >> 8) * kYachtOffsetSpread / 16777216.0;
    return static_cast<float>(std::fmod(offset, kPerlinNoisePeriod));
}
}

void Quessaly::InitProjectionShadows()
{
    if (!m_projectionShadowsEnabled)
        return;
    ProjectedShadowPass::Settings settings;
    settings.camera = "Camera_shadow";
    settings.cameraPrefix.clear();
    settings.linkOrthoWindow = true;
    settings.format = kShadowFormat;
    settings.blur = false;
    Ogre::Camera* camera = sceneManager->hasCamera("Camera_shadow") ? sceneManager->getCamera("Camera_shadow") : nullptr;
    m_shadowPass = std::make_unique<ProjectedShadowPass>(sceneManager, camera, &tuning, settings);
    if (!m_shadowPass->GetCamera())
    {
        // The pass has said what the scene lacks.
        m_projectionShadowsEnabled = false;
        return;
    }
    if (sceneManager->hasEntity("Unit_walk_shadow_01"))
    {
        m_shadowReceiver = sceneManager->getEntity("Unit_walk_shadow_01");
        m_shadowReceiver->setMaterialName("ProjShadowSolid");
        m_shadowReceiver->setRenderQueueGroup(51);
        m_shadowReceiver->setVisibilityFlags(1);
        m_shadowReceiver->setVisible(true);
    }
    m_unitShadows = std::make_unique<UnitBlobShadows>();
    m_unitShadows->Init(sceneManager, *this);
    m_projectedPasses = {m_shadowPass.get()};
}

void Quessaly::UpdateProjectionShadows()
{
    if (!m_shadowPass || !m_shadowPass->IsActive())
        return;
    m_unitShadows->Draw(*m_shadowPass, m_pelvisNodes);
    ProjectedShadowReceivers().Project(m_projectedPasses);
}

void Quessaly::LinkReflection(const std::string& material, const std::string& prefix)
{
    const auto fragmentParameters = [material]() {
        Ogre::Pass* pass = Town3D::FirstPass(Town3D::MaterialNamed(material));
        return pass && pass->hasFragmentProgram() ? pass->getFragmentProgramParameters()
                                                  : Ogre::GpuProgramParametersSharedPtr();
    };
    AddParameterLink(prefix + "EnvironmentFactor", prefix + "FresnelPow", prefix + "MinReflect",
                     prefix + "ReflectFactor",
                     [fragmentParameters](float environment, float fresnelPow, float minReflect, float reflect) {
                         const Ogre::GpuProgramParametersSharedPtr parameters = fragmentParameters();
                         SetNamedConstantIfExists(parameters, "EnvironmentFactor", environment);
                         SetNamedConstantIfExists(parameters, "FresnelParams",
                                                  Ogre::Vector3(fresnelPow, minReflect, reflect));
                     });
    AddParameterLink(prefix + "SpecularFactor", prefix + "SpecularPower",
                     [fragmentParameters](float factor, float power) {
                         SetNamedConstantIfExists(fragmentParameters(), "SpecParams", Ogre::Vector2(factor, power));
                     });
}

void Quessaly::InitRails()
{
    if (!sceneManager->hasEntity("Railway_01"))
        return;
    for (const char* name : kRailLights)
    {
        if (sceneManager->hasLight(name))
        {
            Ogre::Light* light = sceneManager->getLight(name);
            light->setLightMask(light->getLightMask() | kRailLightMask);
        }
    }
    if (m_sunLight)
        m_sunLight->setLightMask(m_sunLight->getLightMask() | kRailLightMask);
    Ogre::Entity* rails = sceneManager->getEntity("Railway_01");
    rails->setLightMask(kRailLightMask);
    for (unsigned int i = 0; i < rails->getNumSubEntities(); ++i)
    {
        const Ogre::MaterialPtr& material = rails->getSubEntity(i)->getMaterial();
        if (!material || !HasTextureUnit(Town3D::FirstPass(material), "EnvAlpha"))
            continue;
        const std::string name = material->getName();
        if (!CloneMaterial("Rails", name, ""))
            continue;
        ShowEnvironment(Town3D::MaterialNamed(name), m_glassEnvironment);
        LinkReflection(name, "Rails.");
    }
}

void Quessaly::InitIce()
{
    if (!sceneManager->hasEntity("IceRink_01"))
        return;
    Ogre::Entity* ice = sceneManager->getEntity("IceRink_01");
    if (ice->getNumSubEntities() > 0)
    {
        const std::string name = ice->getSubEntity(0)->getMaterialName();
        if (CloneMaterial("QYIce", name, ""))
        {
            ShowEnvironment(Town3D::MaterialNamed(name), m_glassEnvironment);
            LinkReflection(name, "Ice.");
        }
    }
    ice->setLightMask(kIceLightMask);
    ice->setListener(this);
}

double& Quessaly::YachtNoiseOffset()
{
    static double offset = 0.0;
    return offset;
}

void Quessaly::InitYachts()
{
    for (const char* yacht : {"Dummy_Yacht01", "Dummy_Yacht02"})
        AddTransRotModifiers(sceneManager->hasSceneNode(yacht) ? sceneManager->getSceneNode(yacht) : nullptr, "Yacht");
}

void Quessaly::AddTransRotModifiers(Ogre::SceneNode* node, const std::string& prefix)
{
    if (!node)
        return;
    node->setInitialState();
    CNoiseRotation& rotation = m_yachtModifiers.Add<CNoiseRotation>(node);
    CNoiseTranslation& translation = m_yachtModifiers.Add<CNoiseTranslation>(node);
    LinkNoiseFrequencyAndStrength(*this, rotation, prefix + ".Noise.Rotation.");
    LinkNoiseFrequencyAndStrength(*this, translation, prefix + ".Noise.Translation.");
    double& counter = YachtNoiseOffset();
    const float rotationStart = YachtStartOffset(counter);
    rotation.m_StartPhase = Ogre::Vector3(rotationStart, rotationStart, rotationStart);
    const float translationStart = YachtStartOffset(counter);
    translation.m_StartPhase = Ogre::Vector3(translationStart, translationStart, translationStart);
    counter += kYachtOffsetStep;
}
