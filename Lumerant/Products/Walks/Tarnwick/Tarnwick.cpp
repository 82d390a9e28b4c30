#include "Walks/Tarnwick/Tarnwick.h"

#include "Walks/Shared/WalkMaterials.h"
#include "Walks/Shared/WalkOptions.h"
#include "Walks/Shared/WalkUnits.h"

#include <CGlowManual.h>
#include <CSceneLoader.h>
#include <UnitController.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreTexture.h>
#include <OgreViewport.h>

#include <algorithm>

Tarnwick::Tarnwick() = default;

Tarnwick::~Tarnwick()
{
    // The script's destroy entry still sees the scene.
    m_unitController.reset();
    m_glow.reset();
}

bool Tarnwick::createScene()
{
    m_enableUnits = Walks::OptionOn(options, "EnableUnits");
    m_SunRaysEnabled = Walks::OptionOn(options, "EnableSunRays");
    if (!LMBaseApplication::createScene())
        return false;
    Walks::ExcludePanoramasFromFog(sceneManager);
    Walks::MakeAlphaBlendedMaterialsOpaque();
    Walks::MakeHalosAdditive(sceneManager);
    return true;
}

bool Tarnwick::LoadScene()
{
    CSceneLoader().Load("Tarnwick.SSS", sceneManager);
    return true;
}

bool Tarnwick::InitScene()
{
    m_unitController = Walks::SetUpWoodlandUnits(sceneManager, tuning, m_enableUnits);
    m_leafFalls.Create(sceneManager, &tuning);
    InitGlow();
    return true;
}

void Tarnwick::InitGlow()
{
    m_glow = std::make_unique<CGlowManual>();
    const auto size = [this](const char* name) { return static_cast<int>(GetParameter(name, 1024.0f)); };
    if (!m_glow->Init(sceneManager, camera, static_cast<unsigned int>(size("Glow.Width")),
                      static_cast<unsigned int>(size("Glow.Height")), size("Glow.BlurSize")))
        return;
    for (Ogre::Entity* sky : m_SkyboxEntities)
        m_glow->AddGlowObject(sky);
    m_glow->AddToTuningControl(&tuning, "Glow");
    if (m_SkyboxEntities.empty())
        return;
    // Whatever stands in front of the sky hides its glow; the sun rays do not.
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        auto* entity = static_cast<Ogre::Entity*>(object);
        const bool sky = std::find(m_SkyboxEntities.begin(), m_SkyboxEntities.end(), entity) != m_SkyboxEntities.end();
        if (!sky && name.rfind("bb_Ray", 0) != 0)
            m_glow->AddOccluder(entity);
    }
}

bool Tarnwick::IsGlowReady() const
{
    return m_enableGlow && m_glow && m_glow->IsInitialised();
}

void Tarnwick::InitSounds()
{
    InitSoundGroups(*this);
}

std::vector<CRandomSoundGroup*> Tarnwick::getSoundGroups()
{
    return SoundGroups();
}

void Tarnwick::UpdateScene(const Ogre::FrameEvent& event)
{
    m_leafFalls.Update(event.timeSinceLastFrame);
    if (m_enableUnits && m_unitController)
        m_unitController->Update();
}

bool Tarnwick::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (m_unitController)
        m_unitController->OnCameraChanged();
    if (IsGlowReady())
    {
        Ogre::RenderTarget* target = m_glow->GetTexture()->getBuffer()->getRenderTarget();
        if (target->getNumViewports() > 0)
            target->getViewport(0)->setCamera(m_CurrentCamera);
    }
    return true;
}

void Tarnwick::postUpdateRenderTextures()
{
    // Without a current window the window it drew for has just gone.
    if (IsGlowReady() && currentWindow)
        m_glow->Update();
}
