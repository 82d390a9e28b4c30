// The watermill's set-up and frame order, its cameras, grass and sounds.
#include "Villages/Watermill/WatermillBase.h"

#include "Common/Shadows/CShadowVolumes.h"

#include <BoidFactory.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
// The scene may pause once the first fade-in has brought it this far.
constexpr float kFullyVisible = 0.99f;
}

float WatermillBase::FrameTime()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

WatermillBase::WatermillBase()
    : m_boat(nodeModifiers)
{
    m_DottedFogColourNames = true;
    transitionBrightness = 0.0f;
}

WatermillBase::~WatermillBase()
{
    delete m_unitController;
    m_unitController = nullptr;
    // A watermill with fish registered their kind for its schools.
    BoidFactory::Unregister("Fish");
}

bool WatermillBase::canPauseWhenStopped()
{
    return transitionBrightness >= kFullyVisible;
}

bool WatermillBase::createScene()
{
    if (!LMBaseApplication::createScene())
        return false;
    HideUnderwaterNodes();
    return true;
}

void WatermillBase::HideUnderwaterNodes()
{
    for (Ogre::SceneNode* node : FindSceneNodes(".*underwater.*", sceneManager->getRootSceneNode(), sceneManager))
        node->setVisible(false, true);
}

bool WatermillBase::LoadScene()
{
    CSceneLoader().Load(m_sceneFile.c_str(), sceneManager);
    return true;
}

bool WatermillBase::InitScene()
{
    // The units come before the shadows that collect them, the waters
    // before the splashes that the low water mirrors.
    InitBoat();
    InitWheel();
    InitUnits();
    InitShadowVolumesControl();
    InitProjectionShadows();
    InitWaterfalls();
    InitWater();
    InitWaterParticles();
    return true;
}

void WatermillBase::InitGrass()
{
    m_GrassDetail = m_highGrassDetail ? 4 : 0;
    LMBaseApplication::InitGrass();
}

void WatermillBase::InitSounds()
{
    Walks::ValleySounds::Files files;
    files.ambient = m_ambientSoundFile;
    files.waterfall = m_waterfallSoundFile;
    m_sounds.Load(*this, files);
}

bool WatermillBase::SetCurrentCamera(Ogre::Camera* camera)
{
    if (!LMBaseApplication::SetCurrentCamera(camera))
        return false;
    if (m_unitController && m_unitsVisible)
        m_unitController->OnCameraChanged();
    for (WatermillWater& water : m_water)
        water.camera = GetCurrentCamera();
    return true;
}

void WatermillBase::PreUpdateScene(const Ogre::FrameEvent&)
{
    UpdateWater();
    m_waterfall.Update(GetCurrentCamera());
}

void WatermillBase::UpdateScene(const Ogre::FrameEvent&)
{
    if (m_unitsVisibilityChanged.exchange(false))
        ApplyUnitsVisibility(m_unitsVisible);
    if (m_unitController && m_unitsVisible)
        m_unitController->Update();
    if (m_shadowVolumes)
        m_shadowVolumes->Update();
    // A frame after a window went away draws no off-screen passes.
    if (m_projectionShadowsEnabled && !windowsChanged)
        UpdateProjectionShadows();
    UpdateWheel();
    Ogre::Camera* current = GetCurrentCamera();
    m_waterfall.Update(current);
    m_waterParticleLines.Clear();
    m_waterParticles.Update(current, FrameTime(), m_waterParticleLines);
    UpdateWater();
}

void WatermillBase::UpdateWater()
{
    for (WatermillWater& water : m_water)
        water.Update();
}
