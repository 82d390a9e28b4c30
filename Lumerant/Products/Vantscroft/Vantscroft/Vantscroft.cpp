#include "Vantscroft/Vantscroft/Vantscroft.h"

#include "Vantscroft/Cameras/CCameraControl.h"

#include <Common/Effects/SunFlare.h>
#include <Common/Effects/WaterSetup.h>

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <LensFlaresSystem.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace
{
// Queue group after which the flare is tested and drawn.
constexpr Ogre::uint8 kFlareQueue = 49;

float FrameTime()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

void SwitchOffFixedLighting()
{
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        auto* material = static_cast<Ogre::Material*>(resources.getNext().get());
        if (material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0)
            material->getTechnique(0)->getPass(0)->setLightingEnabled(false);
    }
}
}

Vantscroft::Vantscroft()
    : m_Boats(nodeModifiers)
    , m_Fans(nodeModifiers)
{
    m_SkyboxFile = "Skybox.SSS";
    m_UseFogController = true;
}

Vantscroft::~Vantscroft() = default;

bool Vantscroft::createScene()
{
    m_CameraControl = std::make_unique<Vantscroft3D::CCameraControl>();
    SwitchOffFixedLighting();
    return LMBaseApplication::createScene();
}

bool Vantscroft::LoadScene()
{
    CSceneLoader().Load("Vantscroft.SSS", sceneManager);
    return true;
}

bool Vantscroft::InitScene()
{
    if (sceneManager->hasEntity("Land_road01"))
        sceneManager->getEntity("Land_road01")->setVisible(false);
    InitUnits();
    InitBoat();
    InitLensFlares();
    InitEnvSpecObjects();
    for (Ogre::SceneNode* fan : FindSceneNodes("Sarai_fan.*", nullptr, sceneManager))
        AddNoiseObject(fan->getName(), "Sarai_fan");
    InitSmoke();
    InitDepthShadows();
    InitWater();
    InitRotationObjects();
    for (Ogre::SceneNode* node : FindSceneNodes(".*underwater.*", nullptr, sceneManager))
        node->setVisible(false, true);
    return true;
}

void Vantscroft::InitUnits()
{
    m_Units.Init(sceneManager, &tuning);
}

void Vantscroft::InitBoat()
{
    m_Boats.Create(sceneManager, &tuning, BoatRocking::Setup::Vantscroft());
}

void Vantscroft::InitLensFlares()
{
    SunFlare::BillboardSettings sun;
    sun.renderQueue = m_SkyboxRenderQueue;
    sun.infiniteBounds = true;
    sun.opacityDefine = false;
    sun.alphaToOpacity = false;
    sun.linkScale = true;
    SunFlare::DressBillboard(sceneManager, *this, sun);
    m_LensFlares = SunFlare::CreateFlare(sceneManager, &tuning, occlusionQueries);
}

void Vantscroft::InitEnvSpecObjects()
{
    EnvSpecGroups::Settings settings;
    settings.prefixes = {"Window"};
    settings.alphaBlending = false;
    settings.linkFresnel = false;
    m_EnvSpecGroups.Init(&tuning, sceneManager, settings);
}

void Vantscroft::AddNoiseObject(const std::string& nodeName, const std::string& tuningName)
{
    m_Fans.Add(sceneManager, &tuning, nodeName, tuningName);
}

void Vantscroft::InitSmoke()
{
    m_Smoke.Create(sceneManager, &tuning);
}

void Vantscroft::InitDepthShadows()
{
    m_DepthShadows.Init(sceneManager, &tuning, "(Fisher|Cat|Cicken|Blonde|Dude|Miller|Wife)_mesh.*",
                        "(Dude_bag01|Fisher_rod01|Fisher_stul01|Fisher_hat01)");
}

void Vantscroft::InitWater()
{
    if (sceneManager->hasEntity("Water_cubemap"))
        sceneManager->getEntity("Water_cubemap")->setVisible(false);
    WaterSetup::Vantscroft().Apply(m_Water, sceneManager, GetCurrentCamera(), &tuning);
    // No other surface of the croft shows what the river mirrors.
    m_Water.SetReflectionShownByWaterOnly(true);
}

void Vantscroft::InitRotationObjects()
{
    m_Rotors.Create(sceneManager, &tuning, RotorSet::Naming::UpToUnderscore);
}

void Vantscroft::InitSounds()
{
    m_Sounds.Load(*this);
}

void Vantscroft::UpdateScene(const Ogre::FrameEvent&)
{
    m_Units.Update();
    m_DepthShadows.Update();
    if (m_LensFlares)
        m_LensFlares->Update(GetCurrentCamera());
    m_Water.Update();
    m_Rotors.Update();
    m_Smoke.Update(FrameTime());
    m_Sounds.Update(soundsEnabled);
}

void Vantscroft::PreUpdateScene(const Ogre::FrameEvent&)
{
    m_Water.Update();
}

bool Vantscroft::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (const UnitController* units = m_Units.GetController())
        units->OnCameraChanged();
    m_Water.camera = newCamera;
    return true;
}

void Vantscroft::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    LMBaseApplication::renderQueueEnded(queueGroupId, invocation, repeat);
    if (m_LensFlares && queueGroupId == kFlareQueue && IsDisplayViewport())
        SunFlare::DrawAfterQueue(m_LensFlares.get(), queueGroupId, kFlareQueue, GetCurrentCamera(),
                                 sceneManager->getCurrentViewport(), true);
}
