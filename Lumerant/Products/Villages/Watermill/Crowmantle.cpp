// The haunted watermill's set-up and frame order and what shapes its look:
// the background, the halos' fog, the background objects, the fish and the
// high water's fog.
#include "Villages/Watermill/Crowmantle.h"

#include "Common/Starry Sky/StarrySky.h"
#include "Common/TextFiles/EntityListFile.h"

#include <CSceneLoader.h>
#include <EngineLookups.h>
#include <FogModeOf.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

namespace
{
constexpr Ogre::uint8 kSkyQueue = 40;
constexpr Ogre::uint8 kHaloQueue = 61;
constexpr size_t kHighWater = 0;
const char* const kFishProgram = "Watermill/FishFragmentProgram";
// The witches, the imp and the cook show and hide with the people.
const char* const kFigureNodes =
    "(Unit_witch01_Bip01|Cook01|Unit_imp01_Dummy01|Unit_witch02_Dummy01|Unit_witch03_Dummy01|Unit_Little_witch01_Bip01)";

Ogre::Pass* PassOf(Ogre::SubEntity* sub)
{
    return FindFirstPass(sub->getMaterial());
}

Ogre::Pass* CrowmantleFirstPassOf(Ogre::Entity* entity)
{
    return entity->getNumSubEntities() > 0 ? PassOf(entity->getSubEntity(0)) : nullptr;
}
}

Crowmantle::Crowmantle()
    : m_liquid(nodeModifiers)
{
    m_sceneFile = "Crowmantle.SSS";
    m_projectionShadowsEnabled = false;
    m_waterParticlesPrefix = "WaterParticles.";
    m_ambientSoundFile = "Ambient_01.ogg";
    m_waterfallSoundFile = "Waterfall_Loop.ogg";
    // No skybox: the stars, the moon, the gradient and the backgrounds draw in its group.
    m_SkyboxFile.clear();
    m_SkyboxRenderQueue = kSkyQueue;
}

Crowmantle::~Crowmantle()
{
    // The heads' modifiers go with the lists; the sky before the scene manager.
    m_starrySky.reset();
}

void Crowmantle::createCamera()
{
    BaseApplication::createCamera();
    const Ogre::ColourValue background(tuning.GetParameter("BackgroundColor.R", 0.0f).Value,
                                       tuning.GetParameter("BackgroundColor.G", 0.0f).Value,
                                       tuning.GetParameter("BackgroundColor.B", 0.0f).Value, 1.0f);
    m_backgroundColour = background;
    ApplyBackground();
}

void Crowmantle::ApplyBackground()
{
    for (WindowRecord* record : windows)
        if (record->viewport)
            record->viewport->setBackgroundColour(m_backgroundColour);
}

bool Crowmantle::createScene()
{
    // The falls' templates fade their refraction, before the scene clones them.
    AddProgramDefinesToMaterials("Waterfall.*", "REFRACTION_FADE=1", "", "");
    if (!WatermillBase::createScene())
        return false;
    // The lantern glass draws without a second texture coordinate set.
    AddProgramDefinesToMaterials("Lantern_glass.*", "", "USE_TEXCOORD1=1", "");
    return true;
}

bool Crowmantle::InitScene()
{
    Haymarrow::InitScene();
    InitFog();
    InitBackgrounds();
    InitStarrySky();
    InitFireflies();
    InitLiquid();
    InitSteam();
    InitFlames();
    InitWitches();
    InitSkeletonAnimations();
    return true;
}

void Crowmantle::InitUnits()
{
    CSceneLoader().Load("Bat01.SSS", sceneManager);
    WatermillBase::InitUnits();
}

void Crowmantle::SetUnitsVisible(bool visible)
{
    WatermillBase::SetUnitsVisible(visible);
    for (Ogre::SceneNode* node : FindSceneNodes(kFigureNodes, sceneManager->getRootSceneNode(), sceneManager))
        node->setVisible(visible, true);
}

void Crowmantle::InitFish()
{
    // The fish template: the plain textured one with a program that takes the tint.
    CloneMaterial("Diffuse", "FishMaterial", Ogre::RGN_DEFAULT);
    Ogre::Pass* fishPass = FindFirstPass(Ogre::MaterialManager::getSingleton().getByName("FishMaterial", Ogre::RGN_DEFAULT));
    if (fishPass && Ogre::GpuProgramManager::getSingleton().resourceExists(kFishProgram, Ogre::RGN_AUTODETECT))
        fishPass->setFragmentProgram(kFishProgram);
    Haymarrow::InitFish();
    AddParameterLink("Fish.DiffuseColor.r", "Fish.DiffuseColor.g", "Fish.DiffuseColor.b",
                     [this](float r, float g, float b) { SetFishColour(r, g, b); });
}

void Crowmantle::SetFishColour(float r, float g, float b)
{
    const Ogre::ColourValue tint(r, g, b, 1.0f);
    for (Ogre::Entity* fish : FindEntities("Fish.*", sceneManager))
    {
        Ogre::Pass* pass = CrowmantleFirstPassOf(fish);
        if (!pass || pass->getNumTextureUnitStates() == 0)
            continue;
        pass->getTextureUnitState(0)->setColourOperationEx(Ogre::LBX_MODULATE_X2, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                                           Ogre::ColourValue::White, tint, 0.0f);
        // The program draws what the fixed stages would.
        if (pass->hasFragmentProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
            if (parameters->_findNamedConstantDefinition("tint"))
                parameters->setNamedConstant("tint", tint);
        }
    }
}

void Crowmantle::InitFog()
{
    const Ogre::FogMode mode = FogModeOf(tuning.GetParameter("Fog.Mode", 0.0f).Value);
    const float density = tuning.GetParameter("Fog.Density", 0.0f).Value;
    const float start = tuning.GetParameter("Fog.LinearStart", 0.0f).Value;
    const float end = tuning.GetParameter("Fog.LinearEnd", 0.0f).Value;
    for (Ogre::Entity* halo : FindEntities("bb2.*_Halo.*", sceneManager))
    {
        halo->setRenderQueueGroup(kHaloQueue);
        Ogre::Pass* pass = CrowmantleFirstPassOf(halo);
        if (!pass)
            continue;
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        pass->setDepthWriteEnabled(false);
        // Black fog: far halos fade out instead of glowing through the mist.
        pass->setFog(true, mode, Ogre::ColourValue::Black, density, start, end);
    }
}

void Crowmantle::InitBackgrounds()
{
    // Required; a line that is no expression is logged and skipped.
    EntityListFile("Backgrounds.txt", EntityListFile::Missing::Raises)
        .ForEachEntity(sceneManager, [this](Ogre::Entity* entity, const std::string&) {
            for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
            {
                Ogre::Pass* pass = PassOf(entity->getSubEntity(i));
                if (!pass)
                    continue;
                pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
                pass->setDepthWriteEnabled(false);
            }
            entity->setRenderQueueGroup(m_SkyboxRenderQueue);
        });
}

void Crowmantle::UpdateWater()
{
    WatermillBase::UpdateWater();
    // The high water follows the scene fog, whatever its own values say; the
    // values are looked up once and held (they live as long as the tree).
    if (!m_fogDensity)
    {
        m_fogRed = &tuning.GetParameter("Fog.Color.R", 0.0f);
        m_fogGreen = &tuning.GetParameter("Fog.Color.G", 0.0f);
        m_fogBlue = &tuning.GetParameter("Fog.Color.B", 0.0f);
        m_fogDensity = &tuning.GetParameter("Fog.Density", 0.0f);
    }
    WatermillWater& high = m_water[kHighWater];
    high.SetFogColour(Ogre::ColourValue(m_fogRed->Value, m_fogGreen->Value, m_fogBlue->Value, 1.0f));
    high.SetFogDensity(m_fogDensity->Value);
}

void Crowmantle::UpdateScene(const Ogre::FrameEvent& event)
{
    // The loading screen and the switch to the scene paint the tree's lower-case colour over it.
    ApplyBackground();
    Haymarrow::UpdateScene(event);
    Ogre::Camera* current = GetCurrentCamera();
    if (m_starrySky)
        m_starrySky->Update(event.timeSinceLastFrame, current);
    if (m_enableFireflies)
        m_fireflies.Update(current);
    m_steam.renderer.camera = current;
    m_steam.Update(m_steam.timeFactor * FrameTime());
    m_steam.renderer.UpdateShaderParameters();
    for (CObjectAnimation& animation : m_witchAnimations)
        animation.Update();
    UpdateHeadModifiers(m_witchHeads, current);
    UpdateHeadModifiers(m_skeletonHeads, current);
}
