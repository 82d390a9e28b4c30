#pragma once

#include <OgreSimpleRenderable.h>

// One textured rectangle of the loading screen: positions in texture pixels
// around the screen centre (y upwards), mapped to the screen by its material's
// vertex program with the content scale.
class LoadingScreenRect : public Ogre::SimpleRenderable
{
public:
    // Centre (cx, cy) and half extents (w, h).
    LoadingScreenRect(const std::string& name, float cx, float cy, float w, float h);
    ~LoadingScreenRect() override;

    // Gives the rectangle a copy of the "LSRect" material showing the texture.
    void SetTexture(const Ogre::TexturePtr& texture);
    void SetContentScale(float scale);

    Ogre::Real getSquaredViewDepth(const Ogre::Camera* camera) const override { return 0.0f; }
    Ogre::Real getBoundingRadius() const override { return 0.0f; }

private:
    Ogre::MaterialPtr m_ClonedMaterial;
};
