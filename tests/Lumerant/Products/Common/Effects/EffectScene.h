#pragma once

#include "../FrameworkScene.h"

#include <OgreColourValue.h>
#include <OgreGpuProgramParams.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A family scene on the framework's test pack with the effects' templates and
// the water textures among its resources, and a camera of its own for the
// effects: at (0, -3000, 1500) looking at the origin, Z up, square picture.
// Makes coloured test objects and reads render textures back. Effects that
// a test keeps in members of its own go before the scene does.
class EffectSceneTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // Loads the scene with a values file of these lines (the pack's when
    // empty), with or without the effects' templates.
    void Load(const std::string& values = std::string(), bool withTemplates = true);

    Ogre::SceneManager* Manager() const { return m_Scene->sceneManager; }
    // A clone of "Solid" in this colour, culling nothing.
    Ogre::MaterialPtr SolidMaterial(const Ogre::ColourValue& colour);
    // An axis-aligned box between low and high in a solid colour, on a node of its own.
    Ogre::Entity* AddBox(const Ogre::Vector3& low, const Ogre::Vector3& high, const Ogre::ColourValue& colour);
    // A horizontal square of the side around centre, on a node of its own
    // (none when attached is false), in the material.
    Ogre::Entity* AddSquare(const Ogre::Vector3& centre, float side, const std::string& material, bool attached = true);

    // Red, green, blue, alpha bytes of a render texture, rows as stored.
    static std::vector<uint8_t> ReadColour(const Ogre::TexturePtr& texture);
    // The one float channel of a render texture, rows as stored.
    static std::vector<float> ReadFloat(const Ogre::TexturePtr& texture);
    // How many pixels of a read-back colour picture are near the colour.
    static int CountColour(const std::vector<uint8_t>& rgba, const Ogre::ColourValue& colour);

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::Camera* m_Camera = nullptr;
};

// The floats of a declared program constant.
std::vector<float> ConstantOf(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name);
// The fragment (or vertex) constant of the first pass of a material.
std::vector<float> FragmentConstant(const Ogre::MaterialPtr& material, const std::string& name);
std::vector<float> VertexConstant(const Ogre::MaterialPtr& material, const std::string& name);
// The preprocessor defines of the first pass's fragment program.
std::string FragmentDefines(const Ogre::MaterialPtr& material);
