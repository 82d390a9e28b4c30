#pragma once

#include "Lotavane/Shadows/IShadowCaster.h"

namespace Lotavane3D
{
// A group with nothing in it casts no shadow: its picture is plain white.
class CDummyCaster : public IShadowCaster
{
public:
    CDummyCaster();
    ~CDummyCaster() override;

    bool IsValid() const override { return true; }
    bool Render() override { return false; }
    Ogre::TexturePtr GetTexture() const override { return m_texture; }
    void SetColour(float, float, float, float) override {}
    void Invalidate() override {}

private:
    Ogre::TexturePtr m_texture;
};
}
