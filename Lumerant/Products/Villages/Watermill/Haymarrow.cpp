#include "Villages/Watermill/Haymarrow.h"

#include "Common/Boids/BirdFlock.h"
#include "Common/Fish/CFishBoid.h"
#include "Common/Fish/CFishBoidArea.h"

#include <BoidFactory.h>
#include <CSceneLoader.h>
#include <CUnit.h>
#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <util.h>

#include <OgreAxisAlignedBox.h>
#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace
{
// The schools take this many fish: their "NumBoids_5".
constexpr int kFishCountIndex = 4;
// The axe strikes the block at this frame of its animation.
constexpr float kWoodcutFrame = 210.0f;
const char* const kAxe = "Axe01";
}

Haymarrow::Haymarrow()
{
    m_sceneFile = "Haymarrow.SSS";
    BoidFactory::Register("Fish", [](Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area) {
        return std::make_shared<CFishBoid>(entity, node, area);
    });
}

Haymarrow::~Haymarrow()
{
    m_fishGroups.clear();
    m_birds.reset();
    delete m_duckController;
    m_duckController = nullptr;
    BoidFactory::Unregister("Fish");
}

bool Haymarrow::InitScene()
{
    WatermillBase::InitScene();
    InitFish();
    InitBirds();
    return true;
}

void Haymarrow::InitUnits()
{
    WatermillBase::InitUnits();
    InitSwansAndDucks();
}

void Haymarrow::InitSwansAndDucks()
{
    CSceneLoader().Load("Swans&ducks.SSS", sceneManager);
    for (Ogre::SceneNode* swan : FindSceneNodes("Swan.*", sceneManager->getRootSceneNode(), sceneManager))
        swan->setVisible(false, true);

    m_duckController = new UnitController();
    m_duckController->SetBuildSurface(false);
    m_duckController->SetUnitSceneManager(sceneManager);
    m_duckController->InitLuaState(sceneManager, &tuning, "Ducks.lua", "UnitSurface.bin");
    for (CUnit* duck : UnitsOf(m_duckController))
    {
        m_unitEntities.push_back(RecordOf(duck));
        Ogre::Entity* entity = duck->GetEntity();
        if (entity && entity->getNumSubEntities() > 0)
            CloneMaterialDefaultGroup("DiffuseSkin", entity->getSubEntity(0)->getMaterialName());
    }
}

void Haymarrow::InitFish()
{
    if (!m_creaturesEnabled)
        return;
    CSceneLoader().Load("Fish01.SSS", sceneManager);
    m_fishTemplates = FindEntities(R"(Fish\d+)", sceneManager);
    for (Ogre::Entity* fish : m_fishTemplates)
    {
        for (Ogre::SubEntity* subEntity : fish->getSubEntities())
        {
            const std::string& material = subEntity->getMaterialName();
            if (!CloneMaterialDefaultGroup("FishMaterial", material))
                CloneMaterialDefaultGroup("DiffusePhong", material);
        }
    }
    GetParameter("Fish.NumGroups", 5.0f);
    AddParameterLink("Fish.NumGroups", [this](float count) {
        while (static_cast<float>(m_fishGroups.size()) < count)
            AddFishGroup(FormatString("FishGroup%02i", static_cast<int>(m_fishGroups.size()) + 1));
    });
    for (const std::shared_ptr<CFishBoidArea>& group : m_fishGroups)
        group->Update(FrameTime());
}

void Haymarrow::AddFishGroup(const std::string& name)
{
    auto group =
        std::make_shared<CFishBoidArea>(sceneManager, &tuning, kFishCountIndex, "Fish." + name + ".", m_fishTemplates);
    m_fishGroups.push_back(group);
    const std::vector<WatermillWater*> waters = WatersOver(*group);
    for (const std::shared_ptr<Boid>& fish : group->GetBoids())
    {
        Ogre::Entity* entity = fish->GetEntity();
        entity->setVisible(false);
        for (WatermillWater* water : waters)
            water->underwaterObjects.push_back(entity);
    }
}

std::vector<WatermillWater*> Haymarrow::WatersOver(const BoidArea& school)
{
    const Ogre::Vector3 half = school.GetAreaDimensions() * 0.5f;
    const Ogre::AxisAlignedBox area(school.GetAreaCenter() - half, school.GetAreaCenter() + half);
    std::vector<WatermillWater*> over;
    for (WatermillWater& water : m_water)
    {
        if (water.LiesUnder(area))
            over.push_back(&water);
    }
    if (over.empty())
    {
        for (WatermillWater& water : m_water)
            over.push_back(&water);
    }
    return over;
}

void Haymarrow::InitBirds()
{
    m_birds.reset();
    if (m_creaturesEnabled)
        m_birds = std::make_unique<BirdFlock>(sceneManager, &tuning);
}

void Haymarrow::InitSounds()
{
    WatermillBase::InitSounds();
    if (!soundManager || !sceneManager->hasSceneNode(kAxe))
        return;
    Ogre::SceneNode* axe = sceneManager->getSceneNode(kAxe);
    m_woodcutSound = LoadSound("woodcut", "Wood_cut03_mono.ogg", false, true);
    if (m_woodcutSound)
    {
        m_woodcutSound->Set3DPositionAndRange(axe->_getDerivedPosition(), GetParameter("Sounds.Woodcut.MinDistance", 0.0f),
                                              GetParameter("Sounds.Woodcut.MaxDistance", 0.0f));
    }
    NodeObject* object = ObjectManager::getSingleton().GetNodeObject(axe);
    object->AddTimedCallback(kWoodcutFrame * object->GetFrameDuration(), [this](void*, Object* owner, float) {
        // Heard only while the axe shows.
        if (!m_woodcutSound || !soundsEnabled || !sceneManager->hasEntity(owner->GetName()) ||
            !sceneManager->getEntity(owner->GetName())->isVisible())
            return;
        m_woodcutSound->Play(false);
    });
}

void Haymarrow::setSoundsVolume(float volume)
{
    WatermillBase::setSoundsVolume(volume);
    if (m_woodcutSound)
        m_woodcutSound->SetVolume(volume);
}

void Haymarrow::UpdateScene(const Ogre::FrameEvent& event)
{
    WatermillBase::UpdateScene(event);
    if (m_duckController)
        m_duckController->Update();
    const float step = FrameTime();
    for (const std::shared_ptr<CFishBoidArea>& group : m_fishGroups)
        group->Update(step);
    if (m_birds)
        m_birds->Update(step);
}
