#pragma once

#include "Orbelline/Entities/EntityInstance.h"

#include <CTuningControlListener.h>

#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CSceneLoader;

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
class VertexDeclaration;
}

namespace Orbelline3D
{
struct GeometryCache;

// Draws thousands of small objects of a thematic globe mode in few calls:
// merges them per material into merged entities of at most 20 objects and
// 65,535 vertices (AddEntity, then CreateGeometry) or reads merged entities
// ready-made from a geometry cache (LoadGeometryCache), and rewrites each
// merged entity's index buffer every frame (Update) with the objects inside
// the view and on the near side of the planet, at a level of detail by
// distance and zoom, nearest or farthest first.
//
// Owns its merged entities, their meshes and the vertex declaration; the
// material clones stay with the material manager. The globe fills it while
// its mode is built and updates it from its frame, on one thread at a time.
// The tuning links run where a parameter is set. The geometry cache is read
// in OrbellineEntitiesCache.cpp.
class OrbellineEntitiesManager : public CTuningControlListener
{
public:
    // Registers "<prefix>.LOD.<i>.Distance" for levels 1 to levelCount-1,
    // "<prefix>.LOD.Override" and "<prefix>.DrawNearestFirst".
    OrbellineEntitiesManager(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& prefix,
                             uint64_t levelCount);
    ~OrbellineEntitiesManager() override;

    OrbellineEntitiesManager(const OrbellineEntitiesManager&) = delete;
    OrbellineEntitiesManager& operator=(const OrbellineEntitiesManager&) = delete;

    // Called after CreateGeometry merged every group, while levels are active.
    virtual void OnLevelsPrepared() {}
    // Merges the levels 1 to L-1 of the group just merged from the members'
    // "_LOD<i>" entities; the members are destroyed after it.
    virtual void PrepareLODs(const std::vector<Ogre::Entity*>& members);

    // Registers a source entity to be merged. One whose first sub-mesh lacks
    // vertex data of its own, 16-bit indices, a float position or the
    // layout of the first entity registered is logged and left alone.
    void AddEntity(Ogre::Entity* entity);
    // Merges every registered entity per material into entities named
    // namePrefix and a number, and destroys the registered entities.
    void CreateGeometry(const std::string& namePrefix);
    // Fills the manager from a geometry cache of the resources, textures
    // resolved by the scene loader; each mesh's material is a clone of
    // material. False, with a log line and nothing made, for a missing or
    // bad file (GeometryCache.h lists what it must be).
    bool LoadGeometryCache(const std::string& fileName, const std::string& material, CSceneLoader& loader);
    // The same from bytes already read; source names them in the log.
    bool LoadGeometryCache(const uint8_t* data, size_t size, const std::string& source, const std::string& material,
                           CSceneLoader& loader);

    // Every merged entity now, and the ones made later; the owner may give
    // one of them a group of its own afterwards.
    void SetRenderQueueGroup(uint8_t group);
    // Once a frame: shows each group's objects that the camera sees, zoom
    // from -1 to 1 bringing the levels nearer as it grows above 0, and
    // orders the shown entities by distance in their render queue groups.
    void Update(Ogre::Camera* camera, float zoom);

    // The level of detail of a point for a camera at cameraPosition.
    uint64_t GetLevelIndex(const Ogre::Vector3& point, const Ogre::Vector3& cameraPosition, float zoom) const;
    // Whether some of the instance shows over the planet's horizon.
    static bool IsInstanceVisible(const EntityInstance& instance, const Ogre::Vector3& cameraPosition);

    // [level][group]: the merged entity that draws the group at that level.
    const std::vector<std::vector<Ogre::Entity*>>& GetLevels() const { return m_Levels; }
    // [group]: the objects merged into the group, in merge order.
    const std::vector<std::vector<EntityInstance>>& GetInstances() const { return m_Instances; }
    uint64_t GetLevelCount() const { return m_LevelCount; }
    uint64_t GetRegisteredCount() const { return m_RegisteredCount; }
    // Of the last Update.
    uint64_t GetInFrustumCount() const { return m_InFrustumCount; }
    uint64_t GetDrawnCount() const { return m_DrawnCount; }
    uint64_t GetTriangleCount() const { return m_TriangleCount; }
    bool IsGroupLevel() const { return m_GroupLevel; }

    // While false every merged entity stays hidden.
    bool m_Enabled = true;
    // Levels of detail are chosen and built; set before CreateGeometry.
    bool m_LevelsActive = false;

    // The planet's squared radius for the horizon test.
    static constexpr float kPlanetRadiusSquared = 343423520.0f;

protected:
    // The positions of a group's level-0 vertex buffer, in the world, as
    // they were written (the buffers keep no copy that could be read back).
    const std::vector<Ogre::Vector3>& GetPositions(uint64_t group) const { return m_Positions.at(group); }
    Ogre::Material* MaterialOf(Ogre::Entity* entity) const;
    // Makes every level draw the level-0 entities; entities of their own
    // that the other levels had are destroyed.
    void ShareLevelZero();

    Ogre::SceneManager* m_SceneManager;
    std::vector<std::vector<Ogre::Entity*>> m_Levels;
    std::vector<std::vector<EntityInstance>> m_Instances;
    Ogre::VertexDeclaration* m_VertexDeclaration = nullptr;
    uint64_t m_LevelCount;
    // All instances of a group at the group's level; clear: each its own,
    // which needs all levels to share one entity per group.
    bool m_GroupLevel = true;

private:
    struct MergedEntity;

    void RegisterTuning(const std::string& prefix);
    MergedEntity BuildMergedEntity(const std::vector<Ogre::Entity*>& members, const std::string& material);
    void DestroyEntity(Ogre::Entity* entity);
    void DestroyMergedEntities();
    bool CanMerge(Ogre::Entity* entity) const;
    // Replaces the contents by a cache's, entities made from its meshes in file order.
    void TakeCache(GeometryCache& cache, const std::vector<Ogre::Entity*>& entities);
    // Each group's box around its instances' world boxes, for Update to
    // pass over groups the camera cannot see.
    void GatherGroupBoxes();
    // The index lists of the visible instances, into the entity's buffer.
    void AppendIndices(Ogre::Entity* entity, uint64_t groupLevel, const Ogre::Vector3& cameraPosition, float zoom);

    std::map<std::string, std::vector<Ogre::Entity*>> m_Registered;
    std::vector<std::vector<Ogre::Vector3>> m_Positions;
    std::vector<Ogre::AxisAlignedBox> m_GroupBoxes;
    std::string m_NamePrefix;
    uint8_t m_RenderQueueGroup = 49;
    uint64_t m_RegisteredCount = 0;
    uint64_t m_InFrustumCount = 0;
    uint64_t m_DrawnCount = 0;
    uint64_t m_TriangleCount = 0;
    float m_LevelOverride = 0.0f;
    std::vector<float> m_LevelDistances;
    bool m_DrawNearestFirst = true;
    // Scratch of Update, kept so that frames allocate nothing.
    std::vector<std::pair<float, const EntityInstance*>> m_Visible;
    std::vector<std::pair<float, Ogre::Entity*>> m_Shown;
};
}
