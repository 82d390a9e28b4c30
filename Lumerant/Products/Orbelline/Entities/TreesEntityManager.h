#pragma once

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Entities/TreeLevelReduction.h"

#include <vector>

namespace Orbelline3D
{
// The entity manager of the globe's tree crowns and branches: three levels
// that all draw the level-0 merged entity of a group, levels 1 and 2 of a
// tree being the triangles of its level 0 outside a dome in its box
// ("<prefix>.LOD.<i>.RadiusFactor", "...ReduceByCenters"), each tree at the
// level of its own distance. Sorted blending orders each tree's triangles
// from its origin outwards and stops its materials writing depth.
class TreesEntityManager : public OrbellineEntitiesManager
{
public:
    TreesEntityManager(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& prefix);
    ~TreesEntityManager() override;

    // Rebuilds the reduced levels from level 0.
    void OnLevelsPrepared() override;
    // The reduced levels come from level 0 (OnLevelsPrepared), not from "_LOD" entities.
    void PrepareLODs(const std::vector<Ogre::Entity*>&) override {}

    // On: the triangles are ordered outwards when the levels are next
    // prepared, and the level-0 materials stop writing depth; off writes it.
    void SetSortedBlending(bool on);

    const TreeLevelReduction& GetReduction(uint64_t level) const { return m_Reductions.at(level); }

private:
    void ReduceLevel(EntityInstance& instance, uint64_t level) const;
    void SortTrianglesByCentre();
    // A group's level-0 positions in the instance's own space.
    std::vector<Ogre::Vector3> LocalPositions(const EntityInstance& instance) const;
    void SetDepthWrite(bool on);

    std::vector<TreeLevelReduction> m_Reductions;
    bool m_SortedBlending = false;
};
}
