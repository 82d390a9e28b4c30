// The harbour village on its kit: its yachts' noise, its lamp glass and
// backdrop, and villages made one after another in one process.
#include "HathercombeHarness.h"

#include "Villages/Shared/TransRotNoise.h"

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <GlowVisibilityMask.h>
#include <TestRerun.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

namespace
{
Ogre::Pass* HathercombeFirstPass(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT)->getTechnique(0)->getPass(0);
}

// The noise modifiers the village put on a node, rotation then translation.
std::vector<ObjectModifier*> ModifiersOf(const BaseApplication& app, const std::string& node)
{
    std::vector<ObjectModifier*> found;
    for (const auto& [modified, modifier] : app.nodeModifiers)
        if (modified->getName() == node)
            found.push_back(modifier);
    return found;
}
}

TEST(HathercombeSceneTest, EachYachtSamplesItsOwnStretchOfTheNoise)
{
    const float before = Villages::TransRotPhaseOffset();
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const std::vector<ObjectModifier*> first = ModifiersOf(Village(*harness), "Yacht01");
    const std::vector<ObjectModifier*> second = ModifiersOf(Village(*harness), "Yacht02");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    const auto phases = [](const std::vector<ObjectModifier*>& pair) {
        return std::make_pair(dynamic_cast<CNoiseRotation*>(pair[0])->m_StartPhase,
                              dynamic_cast<CNoiseTranslation*>(pair[1])->m_StartPhase);
    };
    const auto [rotation1, translation1] = phases(first);
    const auto [rotation2, translation2] = phases(second);
    for (const Ogre::Vector3& phase : {rotation1, translation1})
    {
        EXPECT_GE(phase.x, before);
        EXPECT_LT(phase.x, before + 9000.0f);
        EXPECT_EQ(phase.x, phase.y);
        EXPECT_EQ(phase.x, phase.z);
    }
    for (const Ogre::Vector3& phase : {rotation2, translation2})
    {
        EXPECT_GE(phase.x, before + 10000.0f);
        EXPECT_LT(phase.x, before + 19000.0f);
    }
    EXPECT_EQ(Villages::TransRotPhaseOffset(), before + 20000.0f);
}

TEST(HathercombeSceneTest, AStrengthSwitchesItsAxisOnOnlyAboveTheThreshold)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    Hathercombe& village = Village(*harness);
    auto* rotation = dynamic_cast<CNoiseRotation*>(ModifiersOf(village, "Yacht01")[0]);
    auto* translation = dynamic_cast<CNoiseTranslation*>(ModifiersOf(village, "Yacht01")[1]);
    // The kit leaves the rotation's z axis at 0.
    ASSERT_FALSE(rotation->m_EnabledZ);
    village.tuning.SetParameter("Yacht.Noise.Rotation.Strength.z", 0.0000005f);
    EXPECT_FALSE(rotation->m_EnabledZ);
    village.tuning.SetParameter("Yacht.Noise.Rotation.Strength.z", 0.00001f);
    EXPECT_TRUE(rotation->m_EnabledZ);
    EXPECT_FLOAT_EQ(rotation->m_Strength.z, 0.00001f);
    village.tuning.SetParameter("Yacht.Noise.Translation.Frequency.x", 0.7f);
    EXPECT_FLOAT_EQ(translation->m_Frequency.x, 0.7f);
    // Both yachts share the values.
    EXPECT_TRUE(dynamic_cast<CNoiseRotation*>(ModifiersOf(village, "Yacht02")[0])->m_EnabledZ);
}

TEST(HathercombeSceneTest, LampGlassAddsItsLightWhileOtherGlassBlends)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const Ogre::Pass* lamp = HathercombeFirstPass("Lamp_glass 01");
    EXPECT_EQ(lamp->getSourceBlendFactor(), Ogre::SBF_ONE);
    EXPECT_EQ(lamp->getDestBlendFactor(), Ogre::SBF_ONE);
    const Ogre::Pass* glass = HathercombeFirstPass("Glass_glass 01");
    EXPECT_EQ(glass->getSourceBlendFactor(), Ogre::SBF_SOURCE_ALPHA);
    EXPECT_EQ(glass->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    EXPECT_FALSE(HathercombeFirstPass("Back 01")->getLightingEnabled());
}

TEST(HathercombeSceneTest, TheLastOfThirteenVillagesStillHasBothPondBits)
{
    if (TestRerun::InANewProcess())
        return;
    EnterTestWorkingFolder();
    for (int i = 0; i < 12; ++i)
        delete new Hathercombe();
    Hathercombe last;
    EXPECT_NE(last.GetAboveWaterMask(), 0u);
    EXPECT_NE(last.GetUnderWaterMask(), 0u);
    EXPECT_NE(last.GetAboveWaterMask(), last.GetUnderWaterMask());
}
