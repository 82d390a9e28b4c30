#include "Lotavane/Fish/CAquaSystem.h"

#include "Lotavane/Fish/CFishObjectControl.h"
#include "Lotavane/Fish/CFishPathPlanner.h"
#include "Lotavane/Fish/CFishSpeedControl.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <cstdio>
#include <regex>

namespace Lotavane3D
{
namespace
{
constexpr int kWarmUpSteps = 450;
constexpr float kWarmUpStep = 0.03f;

std::string DiffuseTexture(const Ogre::MaterialPtr& material)
{
    if (material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return std::string();
    Ogre::TextureUnitState* unit = material->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse");
    return unit ? unit->getTextureName() : std::string();
}
}

CAquaSystem::CAquaSystem(float regionWidth, float regionDepth, const Ogre::Vector3& cageSize)
    : m_RegionWidth(regionWidth)
    , m_RegionDepth(regionDepth)
    , m_CageSize(cageSize)
{
}

void CAquaSystem::BuildVolumes(const std::vector<Ogre::Camera*>& cameras, Ogre::SceneManager* sceneManager)
{
    // The groups point into the vector: they are moved on at the next Update.
    if (cameras.size() != volumes.size())
        for (auto& group : groups)
            group->volume = nullptr;
    volumes.resize(cameras.size());
    const std::regex obstacle("Bbox.*");
    for (size_t i = 0; i < cameras.size(); ++i)
    {
        const Ogre::Vector3 c = cameras[i]->getDerivedPosition();
        Ogre::Vector3 low(c.x - m_RegionWidth * 0.5f, c.y - m_RegionDepth * 0.5f, std::min(m_RegionFloor, m_RegionTop));
        Ogre::Vector3 high(c.x + m_RegionWidth * 0.5f, c.y + m_RegionDepth * 0.5f, std::max(m_RegionFloor, m_RegionTop));
        // A negative size turns the box inside out; each axis is put in order.
        const Ogre::Vector3 first = low;
        low.makeFloor(high);
        high.makeCeil(first);
        CAquaVolume& volume = volumes[i];
        volume.Init(Ogre::AxisAlignedBox(low, high), m_CageSize);
        for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        {
            if (!std::regex_match(name, obstacle) || !object->getParentSceneNode())
                continue;
            Ogre::SceneNode* node = object->getParentSceneNode();
            node->_update(true, false);
            node->_updateBounds();
            volume.MarkBox(node->_getWorldAABB(), true, true, 0);
        }
        volume.camera = cameras[i];
    }
    m_Started = false;
}

void CAquaSystem::RegisterFishSkin(int index)
{
    char first[32], second[32];
    std::snprintf(first, sizeof(first), "Fish %02i", index + 1);
    std::snprintf(second, sizeof(second), "Fish %02i_01", index + 1);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const Ogre::MaterialPtr body = materials.getByName(first);
    const Ogre::MaterialPtr paired = materials.getByName(second);
    if (!body || !paired)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "Fish materials %s %s are NOT found!", first, second);
        LogEngineMessage(text);
        return;
    }
    const std::string texture = DiffuseTexture(body);
    auto found = skins.find(texture);
    if (found == skins.end())
    {
        skins[texture] = TSkinEntry{DiffuseTexture(paired), 1, 0};
        ++freeSkins;
        return;
    }
    freeSkins += 1 - found->second.available;
    found->second.available = 1;
}

CFishGroup* CAquaSystem::CurrentGroup() const
{
    return m_CurrentGroup >= 0 && m_CurrentGroup < static_cast<int>(groups.size()) ? groups[m_CurrentGroup].get()
                                                                                   : nullptr;
}

void CAquaSystem::Update(int cameraIndex)
{
    if (groups.empty() || volumes.empty())
        return;
    if (!m_Started)
    {
        m_CameraIndex = std::clamp(cameraIndex, 0, static_cast<int>(volumes.size()) - 1);
        m_CurrentGroup = 0;
        CFishGroup& group = *groups[0];
        if (group.volume)
            group.volume->ClearMarks();
        group.volume = &volumes[m_CameraIndex];
        for (auto& fish : group.koi)
            fish->Activate(group.volume, group.volume->camera);
    }
    CFishGroup& current = *groups[m_CurrentGroup];
    current.Update();
    if (!m_Started)
    {
        if (CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
            timer->delta = kWarmUpStep;
        for (int step = 0; step < kWarmUpSteps; ++step)
            current.Update();
        m_Started = true;
    }
}

void CAquaSystem::SetFishParameters(const TFishSpeedSettings& speed, const TFishAnimationSettings& animation,
                                    const TFishTrajectorySettings& trajectory, const TFishGoalSettings& goals,
                                    const TFishMaterialSettings& materials)
{
    for (auto& group : groups)
    {
        for (auto& fish : group->koi)
        {
            fish->SpeedControl().settings = speed;
            fish->ObjectControl().animation = animation;
            fish->Planner().trajectory = trajectory;
            fish->ObjectControl().materials = materials;
            fish->ObjectControl().ApplyMaterialParameters();
        }
        group->goalSelector.SetSettings(goals);
    }
}
}
