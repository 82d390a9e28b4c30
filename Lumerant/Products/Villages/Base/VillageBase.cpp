#include "Villages/Base/VillageBase.h"

#include "Common/Events/EventManager.h"
#include "Common/Events/EventHandler.h"
#include "Common/Events/LuaEventManager.h"
#include "Common/Shadows/CShadowVolumes.h"

#include "Villages/Base/VillageBats.h"

#include "Walks/Shared/WalkOptions.h"

#include <CGlowOgre.h>
#include <CRandomBlur.h>
#include <CSceneLoader.h>
#include <EngineLookups.h>
#include <GlowVisibilityMask.h>
#include <LensFlaresSystem.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <UnitController.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreViewport.h>

namespace
{
// Bits 0 to 7 of an entity's visibility flags: the ordinary viewports'.
constexpr uint32_t kOrdinaryVisibility = 0xFFu;
constexpr Ogre::uint8 kFlareQueue = 49;
}

VillageBase::VillageBase()
{
    m_aboveWaterMask = TakeGlowVisibilityFlag();
    m_underWaterMask = TakeGlowVisibilityFlag();
}

VillageBase::~VillageBase()
{
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
        root->removeFrameListener(this);
    delete m_unitController;
    delete m_lensFlares;
    delete m_reflectionBlur;
    delete EventManager::getSingletonPtr();
}

bool VillageBase::Option(const std::string& name) const
{
    return Walks::OptionOn(options, name);
}

bool VillageBase::createScene()
{
    CloneMaterial("Village/WindowGlass", "Diffuse-Lightmap-Bump-EnvironmentAlpha", "General");
    m_boidsEnabled = Option("EnableBoids");
    m_shadowsEnabled = Option("EnableShadows");
    if (m_glowAllowed)
        m_glowEnabled = Option("EnableGlow");
    m_LeavesEnabled = Option("EnableLeaves");
    m_flaresEnabled = Option("EnableFlares");
    m_GrassEnabled = Option("EnableGrass");
    m_waterReflectionsEnabled = Option("EnableWaterReflections");
    if (!LMBaseApplication::createScene())
        return false;
    if (sceneManager->hasSceneNode("Landscape03"))
        sceneManager->getSceneNode("Landscape03")->setVisible(false, true);
    if (sceneManager->hasEntity("Flag01"))
    {
        Ogre::Entity* flag = sceneManager->getEntity("Flag01");
        if (flag->hasAnimationState("Animation"))
        {
            Ogre::AnimationState* state = flag->getAnimationState("Animation");
            state->setEnabled(true);
            state->setLoop(true);
            animations[flag->getName()] = {state, state->getLength()};
        }
        if (flag->getNumSubEntities() > 0)
        {
            const std::string material = flag->getSubEntity(0)->getMaterialName();
            const Ogre::Pass* pass = FindFirstPass(flag->getSubEntity(0)->getMaterial());
            CloneMaterial(pass && pass->getTextureUnitState("Lightmap") ? "DiffuseLightmapPhong" : "DiffusePhong",
                          material, "General");
        }
    }
    AddProgramDefinesToMaterials("Flag 01.*", "", "USE_TEXCOORD1.*", "");
    return true;
}

bool VillageBase::LoadScene()
{
    CSceneLoader().Load(m_sceneFile.c_str(), sceneManager);
    return true;
}

bool VillageBase::InitScene()
{
    InitUnits();
    if (m_boidsEnabled)
        InitBoids();
    InitBridgeVolumes();
    InitProjectionShadows();
    InitWater();
    InitEnvSpecObjects();
    InitFountain();
    InitLensFlares();
    HideListedObjects();
    InitShadowVolumesControl();
    InitNoiseSmoke();
    InitEvents();
    InitClockArrows();
    InitBillboards();
    if (m_glowEnabled)
        InitGlow();
    return true;
}

void VillageBase::HideListedObjects()
{
    // Required: a village without the file stops loading here.
    for (const std::string& name : LoadStringsFromFile("HiddenObjects.txt"))
    {
        if (!sceneManager->hasEntity(name))
            continue;
        Ogre::Entity* entity = sceneManager->getEntity(name);
        entity->setVisibilityFlags(entity->getVisibilityFlags() & ~kOrdinaryVisibility);
    }
}

void VillageBase::InitEvents()
{
    if (!EventManager::getSingletonPtr())
        new EventManager();
    if (m_unitController && m_unitController->GetLuaState())
        m_eventHandlers = RegisterEventManager(m_unitController->GetLuaState());
}

void VillageBase::UpdateScene(const Ogre::FrameEvent&)
{
    EventManager* events = EventManager::getSingletonPtr();
    if (events && m_eventHandlers)
    {
        events->UpdateHandlers();
        events->FireEvent(EventManager::ET_FRAME_RENDER);
    }
    if (m_shadowVolumes)
        m_shadowVolumes->Update();
    if (m_unitController)
        m_unitController->Update();
    if (m_boidsEnabled)
        UpdateBoids();
    if (m_shadowsEnabled && !windowsChanged)
        UpdateProjectionShadows();
    m_clockHands.Update(localTime);
    if (m_lensFlares)
        m_lensFlares->Update(GetCurrentCamera());
}

void VillageBase::postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (!windowsChanged)
    {
        RenderPondRefraction();
        RenderPondReflection();
        RenderPondSpecular();
        if (m_refractionTexture)
        {
            m_pond.camera = GetCurrentCamera();
            m_pond.Update();
        }
    }
    LMBaseApplication::postFrameUpdate(firstWindowOfFrame, event);
}

void VillageBase::postUpdateRenderTextures()
{
    if (m_glowEnabled && m_glow && m_glow->IsInitialised() && !windowsChanged)
        m_glow->Update();
}

void VillageBase::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    LMBaseApplication::renderQueueEnded(queueGroupId, invocation, repeat);
    if (queueGroupId != kFlareQueue || !m_lensFlares || !m_flaresEnabled || !IsDisplayViewport())
        return;
    Ogre::Viewport* viewport = sceneManager->getCurrentViewport();
    m_lensFlares->TestOcclusion(GetCurrentCamera(), viewport);
    m_lensFlares->Render(GetCurrentCamera(), viewport);
}

bool VillageBase::SetCurrentCamera(Ogre::Camera* camera)
{
    if (!LMBaseApplication::SetCurrentCamera(camera))
        return false;
    if (m_glowEnabled && m_glow && m_glow->IsInitialised() && m_glow->GetTexture())
    {
        Ogre::RenderTarget* target = m_glow->GetTexture()->getBuffer()->getRenderTarget();
        if (target->getNumViewports() > 0)
            target->getViewport(0)->setCamera(camera);
    }
    if (EventManager* events = EventManager::getSingletonPtr())
        events->FireEvent(EventManager::ET_CAMERA_CHANGED);
    return true;
}
