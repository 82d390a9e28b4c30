#include "EffectTestScene.h"

#include <MaterialCloning.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

namespace
{
const Ogre::uint32 kEngineDefaultFlags = 0xFFFFFFFF;
}

EffectTestScene::EffectTestScene(unsigned int width, unsigned int height)
    : GLRenderRoot(Shown(width, height))
{
    AddBaseResources();
    Ogre::MovableObject::setDefaultVisibilityFlags(1);
    GetCamera()->setFOVy(Ogre::Degree(90.0f));
    GetCamera()->setAspectRatio(float(width) / float(height));
    GetCamera()->setFarClipDistance(1000.0f);
}

EffectTestScene::~EffectTestScene()
{
    Ogre::MovableObject::setDefaultVisibilityFlags(kEngineDefaultFlags);
}

Ogre::Entity* EffectTestScene::AddSquare(const Ogre::Vector3& centre, float side, const Ogre::ColourValue& colour)
{
    const std::string name = MakeUniqueName("TestSquare");
    Ogre::MeshManager::getSingleton().createPlane(name, Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f),
                                                  side, side);
    CloneMaterial("Solid", name, Ogre::RGN_DEFAULT);
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
    material->getTechnique(0)->getPass(0)->getFragmentProgramParameters()->setNamedConstant("colour", colour);

    Ogre::Entity* entity = GetSceneManager()->createEntity(name, name);
    entity->setMaterial(material);
    GetSceneManager()->getRootSceneNode()->createChildSceneNode(centre)->attachObject(entity);
    return entity;
}

Ogre::TexturePtr EffectTestScene::MakeTexture(unsigned int width, unsigned int height,
                                              const std::vector<uint8_t>& pixels, Ogre::PixelFormat format)
{
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        MakeUniqueName("TestTexture"), Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, width, height, 0, format);
    const Ogre::PixelBox box(width, height, 1, format, const_cast<uint8_t*>(pixels.data()));
    texture->getBuffer()->blitFromMemory(box);
    return texture;
}

std::vector<uint8_t> CheckerboardPixels(unsigned int width, unsigned int height)
{
    std::vector<uint8_t> rgb;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            const uint8_t value = (x + y) % 2 ? 255 : 0;
            rgb.insert(rgb.end(), {value, value, value});
        }
    }
    return rgb;
}

double RedVariance(const std::vector<uint8_t>& pixels)
{
    const size_t count = pixels.size() / 4;
    double sum = 0.0;
    double squares = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double red = pixels[i * 4];
        sum += red;
        squares += red * red;
    }
    const double mean = sum / double(count);
    return squares / double(count) - mean * mean;
}

uint8_t RedAt(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y)
{
    return pixels[(size_t(y) * width + x) * 4];
}

std::vector<uint8_t> EffectTestScene::ReadTexture(const Ogre::TexturePtr& texture) const
{
    return ReadPixels(texture->getBuffer()->getRenderTarget());
}
