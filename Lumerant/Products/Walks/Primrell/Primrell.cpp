#include "Walks/Primrell/Primrell.h"

#include "Walks/Shared/WalkMaterials.h"
#include "Walks/Shared/WalkOptions.h"
#include "Walks/Shared/WalkUnits.h"

#include "Common/Effects/WaterfallSetup.h"

#include <BASSSoundManager.h>
#include <CSceneLoader.h>
#include <CUnit.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

Primrell::Primrell() = default;

Primrell::~Primrell()
{
    // The script's destroy entry still sees the scene.
    m_unitController.reset();
}

bool Primrell::createScene()
{
    m_enableUnits = Walks::OptionOn(options, "EnableUnits");
    m_SunRaysEnabled = Walks::OptionOn(options, "EnableSunRays");
    if (!LMBaseApplication::createScene())
        return false;
    if (sceneManager->hasEntity("Sphere_underwater01"))
        sceneManager->getEntity("Sphere_underwater01")->setVisible(false);
    Walks::MakeMaterialsOpaqueByPrefix({"Spruce", "Back"});
    return true;
}

bool Primrell::LoadScene()
{
    CSceneLoader().Load(m_scenePack.c_str(), sceneManager);
    return true;
}

bool Primrell::InitScene()
{
    InitUnits();
    InitWaterfall();
    return true;
}

void Primrell::InitUnits()
{
    m_unitController = Walks::SetUpWoodlandUnits(sceneManager, tuning, m_enableUnits);
    if (!m_unitController)
        return;
    m_birdPerches.Create(sceneManager, *this);
    if (UnitManager* units = m_unitController->GetUnitManager())
    {
        for (CUnit* unit : units->GetUnits())
        {
            Ogre::Entity* entity = unit->GetEntity();
            if (!entity || entity->getName().rfind("Snegir", 0) != 0 || !entity->getParentSceneNode())
                continue;
            // A bird flies from where its script puts it, not from where the scene file left it.
            if (Ogre::SceneNode* holder = entity->getParentSceneNode()->getParentSceneNode())
            {
                holder->setPosition(Ogre::Vector3::ZERO);
                holder->setOrientation(Ogre::Quaternion::IDENTITY);
                holder->setScale(Ogre::Vector3::UNIT_SCALE);
                holder->setInitialState();
            }
        }
    }
    for (const char* wings : {"Snegir_big_wings01", "Snegir_big_wings02"})
    {
        if (sceneManager->hasEntity(wings))
            sceneManager->getEntity(wings)->setRenderQueueGroup(60);
    }
}

void Primrell::InitWaterfall()
{
    WaterfallSetup setup;
    setup.surfaces = {{"Waterfall01", "Waterfall."}};
    setup.foams = {{"WaterfallFoam01", "Waterfall.", true}};
    setup.underwaterFile = "Underwater.txt";
    setup.Apply(m_waterfall, sceneManager, &tuning);
}

void Primrell::InitSounds()
{
    m_sounds.Init(*this);
}

std::vector<CRandomSoundGroup*> Primrell::getSoundGroups()
{
    return m_sounds.Groups();
}

void Primrell::updateSoundGroups()
{
    LMBaseApplication::updateSoundGroups();
    if (soundManager)
        soundManager->Update();
}

void Primrell::UpdateBirds()
{
    if (m_unitController && m_CurrentCamera)
        m_birdPerches.Update(*m_unitController, *this, m_CurrentCamera->getDerivedPosition(), m_cameraSwitched);
    // The units hear of a switch once: the frame calls SetCurrentCamera every
    // time, but only a change sets the flag.
    m_cameraSwitched = false;
}

void Primrell::UpdateScene(const Ogre::FrameEvent&)
{
    if (m_enableUnits)
    {
        UpdateBirds();
        if (m_unitController)
            m_unitController->Update();
    }
    m_waterfall.Update(m_CurrentCamera);
}

void Primrell::PreUpdateScene(const Ogre::FrameEvent&)
{
    m_waterfall.Update(m_CurrentCamera);
}

bool Primrell::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    m_cameraSwitched = true;
    if (m_unitController)
        m_unitController->OnCameraChanged();
    return true;
}
