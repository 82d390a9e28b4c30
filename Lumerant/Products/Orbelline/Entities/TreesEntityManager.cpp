#include "Orbelline/Entities/TreesEntityManager.h"

#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orbelline3D
{
namespace
{
constexpr uint64_t kTreeLevels = 3;

// Whether a point in the tree's space lies outside the dome. A dome with a
// zero semi-axis (a radius factor the values file leaves unset, a flat
// tree) holds no point, so such a level keeps every triangle.
bool IsOutside(const Ogre::Vector3& point, const Ogre::Vector3& centre, const Ogre::Vector3& semiAxes)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (semiAxes[axis] == 0.0f)
            return true;
        const float ratio = (point[axis] - centre[axis]) / semiAxes[axis];
        sum += ratio * ratio;
    }
    return sum > 1.0f;
}
}

TreesEntityManager::TreesEntityManager(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                       const std::string& prefix)
    : OrbellineEntitiesManager(sceneManager, tuning, prefix, kTreeLevels)
    , m_Reductions(kTreeLevels)
{
    m_GroupLevel = false;
    for (uint64_t level = 1; level < kTreeLevels; ++level)
    {
        const std::string name = FormatString("%s.LOD.%i.", prefix.c_str(), static_cast<int>(level));
        AddParameterLink(name + "RadiusFactor", name + "ReduceByCenters", [this, level](float radius, float flag) {
            TreeLevelReduction& reduction = m_Reductions[level];
            if (std::fabs(radius - reduction.radiusFactor) <= 0.01f && (flag > 0.5f) == reduction.reduceByCenters)
                return;
            reduction.radiusFactor = radius;
            reduction.reduceByCenters = flag > 0.5f;
            OnLevelsPrepared();
        });
    }
}

TreesEntityManager::~TreesEntityManager()
{
    for (uint64_t level = 1; level < m_Levels.size(); ++level)
        m_Levels[level].clear();
}

void TreesEntityManager::OnLevelsPrepared()
{
    if (m_SortedBlending)
        SortTrianglesByCentre();
    if (m_LevelsActive)
    {
        for (std::vector<EntityInstance>& group : m_Instances)
            for (EntityInstance& instance : group)
                for (uint64_t level = 1; level < kTreeLevels; ++level)
                    ReduceLevel(instance, level);
        // A cache with blocks of its own per level loses them here.
        if (!m_Levels[0].empty())
            ShareLevelZero();
    }
    if (m_SortedBlending)
        SetDepthWrite(false);
}

std::vector<Ogre::Vector3> TreesEntityManager::LocalPositions(const EntityInstance& instance) const
{
    const Ogre::Matrix4 toTree = instance.transform.inverse();
    std::vector<Ogre::Vector3> positions = GetPositions(instance.group);
    for (Ogre::Vector3& position : positions)
        position = toTree * position;
    return positions;
}

void TreesEntityManager::ReduceLevel(EntityInstance& instance, uint64_t level) const
{
    if (level == 0 || level >= kTreeLevels)
        return;
    const std::vector<uint16_t>& full = instance.indexLists[0];
    std::vector<uint16_t>& reduced = instance.indexLists[level];
    if (instance.noReduction)
    {
        reduced = full;
        return;
    }
    const std::vector<Ogre::Vector3> positions = LocalPositions(instance);
    const Ogre::AxisAlignedBox& box = instance.localBox;
    Ogre::Vector3 size = Ogre::Vector3::ZERO;
    Ogre::Vector3 minimum = Ogre::Vector3::ZERO;
    if (box.isFinite())
    {
        size = box.getSize();
        minimum = box.getMinimum();
    }
    else if (box.isInfinite())
        size = Ogre::Vector3(std::numeric_limits<float>::infinity());
    const float factor = m_Reductions[level].radiusFactor;
    const Ogre::Vector3 centre(minimum.x + size.x / 2, minimum.y + size.y / 2, minimum.z);
    const Ogre::Vector3 semiAxes(factor * size.x / 2, factor * size.y / 2, factor * size.z);
    const bool byCentres = m_Reductions[level].reduceByCenters;

    reduced.clear();
    for (size_t i = 0; i + 2 < full.size(); i += 3)
    {
        const Ogre::Vector3& a = positions[full[i]];
        const Ogre::Vector3& b = positions[full[i + 1]];
        const Ogre::Vector3& c = positions[full[i + 2]];
        const bool outside = byCentres ? IsOutside((a + b + c) / 3.0f, centre, semiAxes)
                                       : IsOutside(a, centre, semiAxes) || IsOutside(b, centre, semiAxes) ||
                                             IsOutside(c, centre, semiAxes);
        if (outside)
            reduced.insert(reduced.end(), full.begin() + i, full.begin() + i + 3);
    }
}

void TreesEntityManager::SortTrianglesByCentre()
{
    for (std::vector<EntityInstance>& group : m_Instances)
        for (EntityInstance& instance : group)
        {
            const std::vector<Ogre::Vector3> positions = LocalPositions(instance);
            std::vector<uint16_t>& list = instance.indexLists[0];
            std::vector<std::pair<float, size_t>> triangles;
            for (size_t i = 0; i + 2 < list.size(); i += 3)
                triangles.emplace_back(
                    ((positions[list[i]] + positions[list[i + 1]] + positions[list[i + 2]]) / 3.0f).squaredLength(),
                    i);
            std::stable_sort(triangles.begin(), triangles.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<uint16_t> sorted;
            sorted.reserve(list.size());
            for (const auto& triangle : triangles)
                sorted.insert(sorted.end(), list.begin() + triangle.second, list.begin() + triangle.second + 3);
            list = std::move(sorted);
        }
}

void TreesEntityManager::SetSortedBlending(bool on)
{
    m_SortedBlending = on;
    SetDepthWrite(!on);
}

void TreesEntityManager::SetDepthWrite(bool on)
{
    for (Ogre::Entity* entity : m_Levels[0])
        if (Ogre::Material* material = MaterialOf(entity))
            if (material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0)
                material->getTechnique(0)->getPass(0)->setDepthWriteEnabled(on);
}
}
