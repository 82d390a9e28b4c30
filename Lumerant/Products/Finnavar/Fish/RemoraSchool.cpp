#include "Finnavar/Fish/RemoraSchool.h"

#include "Finnavar/Units/DrawShuffle.h"
#include "Finnavar/Units/FinnavarManager.h"
#include "Finnavar/Units/Shark.h"

#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace Finnavar3D
{
namespace
{
const char* const kRemoraSchoolPrefix = "SharkFish.Finnavarucker01";
}

RemoraSchool::~RemoraSchool() = default;

void RemoraSchool::Create(Ogre::SceneManager* sceneManager, const std::string& name, FinnavarManager* manager)
{
    m_Manager = manager;
    // Looked up for the engine's error when the rotation node is missing.
    Ogre::SceneNode* source = sceneManager->getSceneNode(name + "Dummy01");
    sceneManager->getSceneNode(name + "rot_Dummy01");
    m_Remoras.push_back(std::make_unique<Remora>(source, sceneManager->getEntity(name), name));
    for (int clone = 0; clone < kClones; ++clone)
    {
        const std::string suffix = "_" + std::to_string(clone);
        Ogre::SceneNode* node = Marivelle3D::UnitManager::CloneNodeHierarchy(source, suffix,
                                                                             sceneManager->getRootSceneNode(), sceneManager);
        sceneManager->getSceneNode(name + "rot_Dummy01" + suffix);
        m_Remoras.push_back(std::make_unique<Remora>(node, sceneManager->getEntity(name + suffix), name));
    }
    for (const auto& remora : m_Remoras)
        remora->GetEntity()->setVisible(false);
    AttachToAll();
}

void RemoraSchool::AttachToAll()
{
    if (!m_Manager)
        return;
    for (const auto& unit : m_Manager->GetUnits())
        AttachToShark(static_cast<Shark*>(unit.get()));
}

void RemoraSchool::AttachToShark(Shark* shark)
{
    const int wanted = static_cast<int>(std::floor(Ogre::Math::UnitRandom() *
                                                       (static_cast<float>(numMax) + 0.99f - static_cast<float>(numMin)) +
                                                   static_cast<float>(numMin)));
    std::vector<int> points(shark->GetRemoraPoints().size());
    std::iota(points.begin(), points.end(), 0);
    // The same number of points always gives the same order.
    std::mt19937 order;
    DrawShuffle(points, order);
    points.resize(std::min(points.size(), static_cast<size_t>(std::max(wanted, 0))));
    const size_t boneRecords = shark->GetRemoraPointBones().size();
    for (int point : points)
    {
        // A point without a bone record has nothing to follow: it stays empty.
        if (static_cast<size_t>(point) >= boneRecords)
            continue;
        const auto free = std::find_if(m_Remoras.begin(), m_Remoras.end(),
                                       [](const std::unique_ptr<Remora>& remora) { return !remora->GetShark(); });
        if (free == m_Remoras.end())
            break;
        (*free)->Attach(shark, point, scaleMin + Ogre::Math::UnitRandom() * (scaleMax - scaleMin));
    }
}

void RemoraSchool::DetachAll()
{
    for (const auto& remora : m_Remoras)
        remora->Detach();
    m_OutOfViewTimers.clear();
}

void RemoraSchool::InitMaterials(bool bump)
{
    if (!m_Manager)
        return;
    m_Manager->InitUnitMaterial("Scomber 01", "Scomber 01_shader", "FinnavarShark", bump);
    for (const auto& remora : m_Remoras)
        remora->GetEntity()->setMaterialName("Scomber 01_shader");
}

void RemoraSchool::LoadParameters(TuningControl* tuning)
{
    const auto read = [tuning](const char* key, float defaultValue) {
        return tuning->GetParameter(std::string(kRemoraSchoolPrefix) + key, defaultValue).Value;
    };
    const Ogre::Vector3 strength(read(".Noise.strX", 1.0f), read(".Noise.strY", 1.0f), read(".Noise.strZ", 1.0f));
    const float noiseScale = read(".Noise.scale", 1.0f);
    const float noiseFrequency = read(".Noise.freq", 1.0f);
    scaleMin = read(".Scale.min", 0.3f);
    scaleMax = read(".Scale.max", 1.0f);
    numMin = std::max(0, static_cast<int>(read(".Num.min", 0.0f)));
    numMax = std::max(numMin, static_cast<int>(read(".Num.max", 1.0f)));
    for (const auto& remora : m_Remoras)
    {
        remora->noiseStrength = strength;
        remora->noiseScale = noiseScale;
        remora->noiseFrequency = noiseFrequency;
        remora->LoadParameters(tuning);
    }
}

void RemoraSchool::Update(float dt)
{
    if (!m_Manager)
        return;
    for (const auto& remora : m_Remoras)
        remora->Update(dt);
    const auto& units = m_Manager->GetUnits();
    // One clock per unit, also when an exchange brought more or fewer units.
    m_OutOfViewTimers.resize(units.size(), 0.0f);
    for (size_t i = 0; i < units.size(); ++i)
    {
        auto* shark = static_cast<Shark*>(units[i].get());
        float& timer = m_OutOfViewTimers[i];
        // After a new deal the clock waits until the shark has been seen again.
        if (timer >= 0.0f)
            timer = shark->GetOutOfViewTime();
        else if (shark->GetOutOfViewTime() == 0.0f)
            timer = 0.0f;
        if (timer <= redistributionDelay)
            continue;
        for (const auto& remora : m_Remoras)
        {
            if (remora->GetShark() == shark)
                remora->Detach();
        }
        AttachToShark(shark);
        timer = -1.0f;
    }
}

void RemoraSchool::SetVisible(bool visible)
{
    for (const auto& remora : m_Remoras)
        remora->GetEntity()->setVisible(visible && remora->GetShark());
}

void RemoraSchool::Clear()
{
    m_Remoras.clear();
    m_OutOfViewTimers.clear();
}
}
