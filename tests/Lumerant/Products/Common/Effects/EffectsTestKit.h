#pragma once

#include <GLRenderRoot.h>
#include <RandomGenerators.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneNode.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A drawing root for the scene effects: the base materials and the effect
// textures the build draws, a tuning tree, the shared generator seeded, and
// the camera at the origin of a Z-up scene looking along +Y.
class EffectsTestRoot : public GLRenderRoot
{
public:
    explicit EffectsTestRoot(unsigned int side = 64)
        : GLRenderRoot(Shown(side, side))
    {
        SharedRandom().seed(1);
        AddBaseResources();
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
            TestPaths::BinDir() + "/Resources/Base/Textures/Effects", "FileSystem", "General");
        Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
        Ogre::SceneNode* node = GetCamera()->getParentSceneNode();
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        node->lookAt(Ogre::Vector3(0.0f, 1.0f, 0.0f), Ogre::Node::TS_WORLD);
        GetCamera()->setFOVy(Ogre::Degree(90.0f));
        GetCamera()->setFarClipDistance(100000.0f);
    }

    // Renders one frame; the number of lit pixels.
    int LitPixels()
    {
        RenderFrame();
        const std::vector<uint8_t> pixels = ReadPixels();
        const unsigned int width = GetWindow()->getWidth();
        int lit = 0;
        for (unsigned int y = 0; y < GetWindow()->getHeight(); ++y)
            for (unsigned int x = 0; x < width; ++x)
                lit += IsLit(pixels, width, x, y, 32) ? 1 : 0;
        return lit;
    }

    TuningControl tuning;
};

// The bytes of a vertex buffer.
inline std::vector<uint8_t> ReadBuffer(Ogre::HardwareVertexBuffer& buffer)
{
    std::vector<uint8_t> bytes(buffer.getSizeInBytes());
    buffer.readData(0, bytes.size(), bytes.data());
    return bytes;
}

// A float of a read-back vertex buffer: vertex index, byte offset in the vertex.
inline float VertexFloat(const std::vector<uint8_t>& bytes, size_t vertex, size_t offset)
{
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + vertex * 32 + offset, sizeof(value));
    return value;
}
