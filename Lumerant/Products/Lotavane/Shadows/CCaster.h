#pragma once

#include "Lotavane/Shadows/IShadowCaster.h"

#include <Common/Shadows/ShadowPassInputs.h>

#include <OgreColourValue.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
}

namespace Lotavane3D
{
// The silhouettes of a group of entities seen from the shadow camera, drawn
// by hand into a render texture of their own: each entity's material gains a
// technique "Shadow" (a copy of "KoiShadows"'s first) that draws it flat in
// the caster colour with its picture's alpha. The picture is drawn again
// when it was invalidated or the shadow camera changed, and for a caster
// that is not static when one of its entities moved. Render thread.
class CCaster : public IShadowCaster
{
public:
    // sizes: the preferred side of the square texture and the one to try
    // when the renderer refuses it. mask: the visibility bit the caster
    // takes (the caster gives it back).
    CCaster(const std::vector<Ogre::Entity*>& entities, std::pair<int, int> sizes, Ogre::Camera* camera, bool isStatic,
            Ogre::SceneManager* sceneManager, uint32_t mask);
    ~CCaster() override;
    CCaster(const CCaster&) = delete;
    CCaster& operator=(const CCaster&) = delete;

    bool IsValid() const override { return m_valid; }
    bool Render() override;
    Ogre::TexturePtr GetTexture() const override { return m_texture; }
    void SetColour(float r, float g, float b, float a) override;
    void Invalidate() override { m_rendered = false; }

    bool IsRendered() const { return m_rendered; }
    uint32_t Mask() const { return m_mask; }

private:
    void PrepareShadowTechniques();

    bool m_valid = false;
    std::vector<Ogre::Entity*> m_entities;
    Ogre::Camera* m_camera;
    Ogre::TexturePtr m_texture;
    Ogre::ColourValue m_colour = Ogre::ColourValue::White;
    uint32_t m_mask;
    bool m_static;
    bool m_rendered = false;
    // What the picture was last drawn from.
    ShadowPassInputs m_inputs;
    Ogre::SceneManager* m_sceneManager;
};
}
