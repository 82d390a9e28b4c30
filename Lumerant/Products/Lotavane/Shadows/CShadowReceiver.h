#pragma once

#include <OgreTexture.h>
#include <OgreMatrix4.h>

#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class Pass;
class SubEntity;
}

namespace Lotavane3D
{
// The entities a group's shadow falls on. Each material's first pass gets a
// unit "Shadow" that projects the shadow picture from the shadow camera; a
// material of four or more units without programs gets it in an extra pass
// "Shadow" that darkens what the first drew. Shader materials that declare a
// "Shadow" unit themselves read the picture through "matShadowProjection".
// Render thread.
class CShadowReceiver
{
public:
    CShadowReceiver(const std::vector<Ogre::Entity*>& entities, Ogre::Camera* camera);
    ~CShadowReceiver();
    CShadowReceiver(const CShadowReceiver&) = delete;
    CShadowReceiver& operator=(const CShadowReceiver&) = delete;

    bool IsValid() const { return m_valid; }
    // Gives every receiver the picture (when it changed) and, when the
    // camera's projection changed, the projection to read it with.
    void SetTexture(const Ogre::TexturePtr& texture);
    const Ogre::TexturePtr& CurrentTexture() const { return m_texture; }

    // The unit "Shadow" of the sub-entity's material: in its first pass, or
    // else in its pass "Shadow"; null when it has none.
    static Ogre::TextureUnitState* ShadowUnit(Ogre::SubEntity* sub);

private:
    void Prepare(Ogre::SubEntity* sub);

    bool m_valid = true;
    std::vector<Ogre::Entity*> m_entities;
    Ogre::TexturePtr m_texture;
    Ogre::Camera* m_camera;
    // The projection last given; none before the first.
    Ogre::Matrix4 m_lastProjection = Ogre::Matrix4::ZERO;
};
}
