#include "EffectTestScene.h"

#include <SetNamedConstantIfExists.h>

#include <OgreColourValue.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

namespace
{
// The values written to a constant, as many as it holds.
std::vector<float> Values(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition(name);
    const float* values = parameters->getFloatPointer(definition.physicalIndex);
    return std::vector<float>(values, values + definition.elementSize * definition.arraySize);
}
}

TEST(SetNamedConstantIfExistsTest, SetsDeclaredConstantsAndSkipsTheRest)
{
    EffectTestScene scene(16, 16);
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("BaseWater");
    material->load();
    const Ogre::GpuProgramParametersSharedPtr fragment =
        material->getTechnique(0)->getPass(0)->getFragmentProgramParameters();

    EXPECT_FALSE(SetNamedConstantIfExists(Ogre::GpuProgramParametersSharedPtr(), "fresnelPow", 2.0f));
    EXPECT_FALSE(SetNamedConstantIfExists(fragment, "noSuchConstant", 2.0f));
    EXPECT_FALSE(SetNamedConstantIfExists(fragment, "noSuchConstant", Ogre::Vector4(1.0f, 0.0f, 0.0f, 0.0f)));

    EXPECT_TRUE(SetNamedConstantIfExists(fragment, "fresnelPow", 2.0f));
    EXPECT_EQ(std::vector<float>{2.0f}, Values(fragment, "fresnelPow"));
    EXPECT_TRUE(SetNamedConstantIfExists(fragment, "eyePosition", Ogre::Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f, 3.0f}), Values(fragment, "eyePosition"));
    EXPECT_TRUE(SetNamedConstantIfExists(fragment, "fogColor", Ogre::ColourValue(0.5f, 0.25f, 0.125f, 1.0f)));
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 0.125f, 1.0f}), Values(fragment, "fogColor"));

    const Ogre::MaterialPtr blur = Ogre::MaterialManager::getSingleton().getByName("Blur");
    blur->load();
    const Ogre::GpuProgramParametersSharedPtr blurFragment =
        blur->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    const float weights[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(SetNamedConstantArrayIfExists(blurFragment, "factor", weights));
    EXPECT_EQ(std::vector<float>(weights, weights + 8), Values(blurFragment, "factor"));
}
