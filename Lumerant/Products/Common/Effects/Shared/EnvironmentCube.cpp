#include "Common/Effects/Shared/EnvironmentCube.h"

#include <OgreImage.h>
#include <OgrePixelFormat.h>
#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kFaces = 6;
constexpr float kEnvironmentCubePi = 3.14159265f;

// The world direction (Z up) of a cube texel at s, t in [-1, 1] of a face, in the GL face order.
Ogre::Vector3 FaceDirection(int face, float s, float t)
{
    const Ogre::Vector3 directions[kFaces] = {{1, -t, -s}, {-1, -t, s}, {s, 1, t}, {s, -1, -t}, {s, -t, 1}, {-s, -t, -1}};
    return directions[face].normalisedCopy();
}

// The picture as the file holds it; a texture made in memory is read back.
Ogre::Image PictureOf(const Ogre::TexturePtr& texture)
{
    Ogre::Image picture;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string& name = texture->getName();
    if (groups.resourceExistsInAnyGroup(name))
        picture.load(name, groups.findGroupContainingResource(name));
    else
        texture->convertToImage(picture);
    return picture;
}

Ogre::Image PanoramaCube(const Ogre::Image& flat)
{
    const uint32_t width = flat.getWidth();
    const uint32_t height = flat.getHeight();
    const uint32_t side = std::clamp<uint32_t>(height, 16, 256);
    Ogre::Image cube;
    cube.create(Ogre::PF_BYTE_RGBA, side, side, 1, kFaces, 0);
    for (int face = 0; face < kFaces; ++face)
    {
        Ogre::PixelBox box = cube.getPixelBox(face, 0);
        for (uint32_t y = 0; y < side; ++y)
        {
            for (uint32_t x = 0; x < side; ++x)
            {
                const Ogre::Vector3 d =
                    FaceDirection(face, (x + 0.5f) / side * 2.0f - 1.0f, (y + 0.5f) / side * 2.0f - 1.0f);
                const float u = 0.5f + std::atan2(d.y, d.x) / (2.0f * kEnvironmentCubePi);
                const float v = std::acos(std::clamp(d.z, -1.0f, 1.0f)) / kEnvironmentCubePi;
                const Ogre::ColourValue colour =
                    flat.getColourAt(std::min(static_cast<uint32_t>(u * width), width - 1),
                                     std::min(static_cast<uint32_t>(v * height), height - 1), 0);
                box.setColourAt(colour, x, y, 0);
            }
        }
    }
    return cube;
}
}

Ogre::TexturePtr EnvironmentCube(const Ogre::TexturePtr& texture)
{
    if (!texture || texture->getTextureType() == Ogre::TEX_TYPE_CUBE_MAP)
        return texture;
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const std::string name = texture->getName() + "/Cube";
    if (Ogre::TexturePtr made = textures.getByName(name, Ogre::RGN_DEFAULT))
        return made;
    Ogre::Image picture = PictureOf(texture);
    if (Ogre::PixelUtil::isCompressed(picture.getFormat()))
        return texture;
    if (picture.getNumFaces() != kFaces)
        picture = PanoramaCube(picture);
    return textures.loadImage(name, Ogre::RGN_DEFAULT, picture, Ogre::TEX_TYPE_CUBE_MAP, Ogre::MIP_DEFAULT, 1.0f);
}
