#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <vector>

class GrassPatch;

// One rectangle of a grass patch: the instances scattered into it, baked
// into one static mesh with one entity on its own node, shown or hidden by
// its distance from the camera. Owned by its patch.
class GrassCell
{
public:
    struct Instance
    {
        Ogre::Vector3 base;
        float scale;
    };

    GrassCell(Ogre::SceneManager* sceneManager, GrassPatch* patch, float x0, float y0, float x1, float y1);
    ~GrassCell();
    GrassCell(const GrassCell&) = delete;
    GrassCell& operator=(const GrassCell&) = delete;

    // Whether the point lies on the rectangle, edges included.
    bool Contains(float x, float y) const;
    void AddInstance(const Ogre::Vector3& base, float scale);
    // The eight corners of the cell's box: widened by margin on every side,
    // from the lowest instance up to the highest plus the sample's height.
    void SetCorners(float margin, float sampleHeight);
    // (Re)creates the cell's mesh and entity for its instances.
    void BuildMesh();
    // Writes every instance, turned at random about +z, into the mesh.
    void FillMesh();
    // Removes the entity and its mesh; logged.
    void Destroy();
    void ClearInstances() { m_Instances.clear(); }
    // The camera distance is the nearest corner's.
    void UpdateCameraDistance(const Ogre::Vector3& camera);

    int32_t GetInstanceCount() const { return m_InstanceCount; }
    const std::vector<Instance>& GetInstances() const { return m_Instances; }
    float GetCameraDistance() const { return m_CameraDistance; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    const std::array<Ogre::Vector3, 8>& GetCorners() const { return m_Corners; }
    Ogre::Vector2 GetLowerCorner() const { return m_Lower; }
    Ogre::Vector2 GetUpperCorner() const { return m_Upper; }

private:
    void RemoveEntity();

    Ogre::SceneManager* m_SceneManager;
    Ogre::Entity* m_Entity = nullptr;
    GrassPatch* m_Patch;
    int32_t m_InstanceCount = 0;
    std::vector<Instance> m_Instances;
    Ogre::Vector2 m_Lower;
    float m_LowestZ = FLT_MAX;
    Ogre::Vector2 m_Upper;
    float m_HighestZ = -FLT_MAX;
    std::array<Ogre::Vector3, 8> m_Corners;
    float m_CameraDistance = 0.0f;
};
