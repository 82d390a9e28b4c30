#pragma once

#include <InstancedGeometry.h>

#include <OgreMaterial.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

namespace Pellucine3D
{
// Flip entities of one material and textures drawn as one batch of
// instances: the entities themselves are never drawn, their instances
// follow their nodes. Panels whose digit scrolls ("...a1", "...b2") get
// their scroll into the batch's program as a shift per instance.
class FlipMaterialGroup
{
public:
    static const size_t kMaxEntities = 60;

    // What the instance was last given.
    struct InstanceState
    {
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::Vector3 scale = Ogre::Vector3::ZERO;
        Ogre::Quaternion orientation = Ogre::Quaternion::ZERO;
        bool visible = true;
    };

    // A group for entities of the key, its material a clone of the batch
    // template with the entity's material's properties.
    FlipMaterialGroup(const std::string& key, Ogre::Entity* first);

    void Add(Ogre::Entity* entity);
    // Builds the batch the first time, then moves, shows and hides the
    // instances as their entities are.
    void Update();

    std::string m_Key;
    Ogre::MaterialPtr m_Material;
    bool m_TexCoordShifted = false;
    std::vector<Ogre::Entity*> m_Entities;
    std::vector<InstanceState> m_States;
    std::vector<Ogre::MaterialPtr> m_OwnMaterials;
    std::unique_ptr<InstancedGeometry> m_Geometry;
};

// The key of an entity: the name of its first sub-entity's material and
// the texture names of pass 0 of its technique 0.
std::string FlipMaterialKey(Ogre::Entity* entity);
}
