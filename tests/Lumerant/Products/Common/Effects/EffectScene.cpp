#include "EffectScene.h"

#include <SetNamedConstantIfExists.h>
#include <TestMesh.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreGpuProgram.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>

#include <cmath>

void EffectSceneTest::SetUp()
{
    EnterTestWorkingFolder();
}

void EffectSceneTest::Load(const std::string& values, bool withTemplates)
{
    SceneHarnessOptions options = FrameworkOptions(values);
    if (withTemplates)
        options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Effects");
    m_Harness.reset();
    m_Scene = new FrameworkScene();
    m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
    ASSERT_TRUE(m_Harness->Load());

    m_Camera = Manager()->createCamera("EffectCamera");
    Ogre::SceneNode* node = Manager()->getRootSceneNode()->createChildSceneNode();
    node->attachObject(m_Camera);
    node->setPosition(0.0f, -3000.0f, 1500.0f);
    node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
    node->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
    m_Camera->setNearClipDistance(10.0f);
    m_Camera->setFarClipDistance(500000.0f);
    m_Camera->setAspectRatio(1.0f);
    m_Camera->setFOVy(Ogre::Degree(60.0f));
}

Ogre::MaterialPtr EffectSceneTest::SolidMaterial(const Ogre::ColourValue& colour)
{
    const Ogre::MaterialPtr material =
        Ogre::MaterialManager::getSingleton().getByName("Solid")->clone(MakeUniqueName("TestSolid"));
    material->load();
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setCullingMode(Ogre::CULL_NONE);
    SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "colour", colour);
    return material;
}

Ogre::Entity* EffectSceneTest::AddBox(const Ogre::Vector3& low, const Ogre::Vector3& high,
                                      const Ogre::ColourValue& colour)
{
    const Ogre::Vector3 centre = (low + high) * 0.5f;
    const std::string name = MakeUniqueName("TestBox");
    MakeTexturedMesh(name, {Box(low - centre, high - centre, SolidMaterial(colour)->getName())});
    Ogre::Entity* entity = Manager()->createEntity(name, name);
    Manager()->getRootSceneNode()->createChildSceneNode(centre)->attachObject(entity);
    return entity;
}

Ogre::Entity* EffectSceneTest::AddSquare(const Ogre::Vector3& centre, float side, const std::string& material,
                                         bool attached)
{
    const std::string name = MakeUniqueName("TestSquare");
    MakeTexturedMesh(name, {Square(side, material)});
    Ogre::Entity* entity = Manager()->createEntity(name, name);
    if (attached)
        Manager()->getRootSceneNode()->createChildSceneNode(centre)->attachObject(entity);
    return entity;
}

std::vector<uint8_t> EffectSceneTest::ReadColour(const Ogre::TexturePtr& texture)
{
    std::vector<uint8_t> pixels(texture->getWidth() * texture->getHeight() * 4);
    Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data());
    texture->getBuffer()->blitToMemory(box);
    return pixels;
}

std::vector<float> EffectSceneTest::ReadFloat(const Ogre::TexturePtr& texture)
{
    std::vector<float> pixels(texture->getWidth() * texture->getHeight());
    Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_FLOAT32_R, pixels.data());
    texture->getBuffer()->blitToMemory(box);
    return pixels;
}

int EffectSceneTest::CountColour(const std::vector<uint8_t>& rgba, const Ogre::ColourValue& colour)
{
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        if (std::abs(rgba[i] - colour.r * 255) < 40 && std::abs(rgba[i + 1] - colour.g * 255) < 40 &&
            std::abs(rgba[i + 2] - colour.b * 255) < 40)
            ++count;
    }
    return count;
}

std::vector<float> ConstantOf(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition(name);
    const float* values = parameters->getFloatPointer(definition.physicalIndex);
    return std::vector<float>(values, values + definition.elementSize);
}

std::vector<float> FragmentConstant(const Ogre::MaterialPtr& material, const std::string& name)
{
    return ConstantOf(material->getTechnique(0)->getPass(0)->getFragmentProgramParameters(), name);
}

std::vector<float> VertexConstant(const Ogre::MaterialPtr& material, const std::string& name)
{
    return ConstantOf(material->getTechnique(0)->getPass(0)->getVertexProgramParameters(), name);
}

std::string FragmentDefines(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0)->getFragmentProgram()->getParameter("preprocessor_defines");
}
