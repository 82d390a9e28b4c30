#include "EffectsTestKit.h"

#include <Common/Effects/Fireflies/CFireflies.h>

#include <CGlobalTimer.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
std::vector<float> Constant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition(name);
    const float* values = parameters->getFloatPointer(definition.physicalIndex);
    return std::vector<float>(values, values + definition.elementSize);
}

// Fireflies under "Fireflies" in a box 100 ahead of the camera, the engine
// clock stepping half a second per update.
class FirefliesTest : public ::testing::Test
{
protected:
    FirefliesTest()
        : m_Clock(&m_Timer)
    {
        m_Clock.fixedStep = 0.5f;
        CFireflies::LastCamera() = nullptr;
        m_Fireflies.sceneManager = m_Root.GetSceneManager();
    }
    ~FirefliesTest() override { CFireflies::LastCamera() = nullptr; }

    void Set(const std::string& name, float value) { m_Root.tuning.SetParameter("Fireflies." + name, value); }
    void Start()
    {
        m_Fireflies.AddToTuningControl(&m_Root.tuning, "Fireflies");
        m_Fireflies.AddArea(Ogre::Vector3(0.0f, 100.0f, 0.0f), Ogre::Vector3(60.0f, 20.0f, 60.0f));
    }
    void Update(Ogre::Camera* camera)
    {
        m_Clock.Update();
        m_Fireflies.Update(camera);
    }
    const CFireflies::Area& Area() const { return m_Fireflies.GetAreas().front(); }
    Ogre::GpuProgramParametersSharedPtr Parameters() const
    {
        return m_Fireflies.material->getTechnique(0)->getPass(0)->getVertexProgramParameters();
    }

    EffectsTestRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
    CFireflies m_Fireflies;
};

TEST_F(FirefliesTest, BoxesGlowWithTheTuningInTheirConstants)
{
    Set("NumFirefliesMin", 40.0f);
    Set("NumFirefliesMax", 40.0f);
    Set("Color.g", 0.5f);
    m_Fireflies.additive = true;
    Start();
    Update(m_Root.GetCamera());

    ASSERT_TRUE(m_Fireflies.material);
    EXPECT_EQ(0u, m_Fireflies.material->getName().find("Fireflies"));
    EXPECT_EQ(std::vector<float>({45.0f, 0.1f, 1.0f, 0.001f}), Constant(Parameters(), "FireflyParams"));
    EXPECT_EQ(std::vector<float>({200.0f, 200.0f, 0.0f, 0.0f}), Constant(Parameters(), "Strength"));
    EXPECT_EQ(std::vector<float>({1.0f, 0.5f, 1.0f, 1.0f}), Constant(Parameters(), "Color"));
    const Ogre::Pass* pass = m_Fireflies.material->getTechnique(0)->getPass(0);
    EXPECT_EQ(Ogre::SBF_ONE, pass->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());

    ASSERT_EQ(40u, Area().positions.size());
    for (const Ogre::Vector3& point : Area().positions)
        EXPECT_TRUE(Area().box.contains(point)) << point;
    ASSERT_NE(nullptr, Area().entity);
    EXPECT_EQ(70, Area().entity->getRenderQueueGroup());
    EXPECT_EQ(m_Fireflies.material, Area().entity->getSubEntity(0)->getMaterial());
    EXPECT_GT(m_Root.LitPixels(), 20);
}

TEST_F(FirefliesTest, SizeFactorsSpreadAroundTheMeanSize)
{
    Set("NumFirefliesMin", 200.0f);
    Set("NumFirefliesMax", 200.0f);
    Start();
    EXPECT_FLOAT_EQ(45.0f, m_Fireflies.meanSize);
    EXPECT_FLOAT_EQ(2.0f / 3.0f, m_Fireflies.spread);
    Update(m_Root.GetCamera());
    ASSERT_TRUE(Area().vertexBuffer);
    const std::vector<uint8_t> bytes = ReadBuffer(*Area().vertexBuffer);
    float smallest = 10.0f;
    float largest = 0.0f;
    for (size_t vertex = 0; vertex < 4 * 200; ++vertex)
    {
        float offset[2];
        std::memcpy(offset, bytes.data() + vertex * 28 + 20, sizeof(offset));
        const float factor = 2.0f * std::hypot(offset[0], offset[1]);
        smallest = std::min(smallest, factor);
        largest = std::max(largest, factor);
    }
    EXPECT_LE(2.0f / 3.0f - 1e-5f, smallest);
    EXPECT_GT(4.0f / 3.0f, largest);
    EXPECT_GT(largest - smallest, 0.5f);
}

TEST_F(FirefliesTest, CountsOfZeroHideTheBoxAndOutOfOrderCountsAreClamped)
{
    Start();
    Update(m_Root.GetCamera());
    ASSERT_NE(nullptr, Area().entity);
    EXPECT_TRUE(Area().entity->isVisible());
    const size_t built = Area().builtSize;

    struct Case
    {
        float low, high;
        size_t count;
    };
    const Case cases[] = {{0, 0, 0}, {100, 20, 20}, {20000, 30000, 16384}, {-5, 3, 3}};
    for (const Case& c : cases)
    {
        Set("NumFirefliesMin", c.low);
        Set("NumFirefliesMax", c.high);
        Update(m_Root.GetCamera());
        EXPECT_EQ(c.count, Area().positions.size()) << c.low << " " << c.high;
        EXPECT_EQ(c.count > 0, Area().entity->isVisible());
    }
    EXPECT_LT(built, 16384u);
}

TEST_F(FirefliesTest, TheTimeRestartsOnlyWhenTheCameraChanges)
{
    Start();
    Update(m_Root.GetCamera());
    const float first = Constant(Parameters(), "Time")[0];
    Update(m_Root.GetCamera());
    EXPECT_FLOAT_EQ(first + 0.5f, Constant(Parameters(), "Time")[0]);

    m_Fireflies.time.elapsed = 100000.5f;
    Update(m_Root.GetCamera());
    EXPECT_LT(100000.0f, Constant(Parameters(), "Time")[0]) << "the same camera: no restart";

    Ogre::Camera* other = m_Root.GetSceneManager()->createCamera("Other");
    Update(other);
    EXPECT_FLOAT_EQ(0.0f, Constant(Parameters(), "Time")[0]);
}
}

namespace
{
TEST_F(FirefliesTest, WithoutTheTemplateMaterialNothingIsBuiltAndTheCloneIsTriedAgain)
{
    Ogre::MaterialManager::getSingleton().remove("Fireflies", "General");
    Start();
    Update(m_Root.GetCamera());
    EXPECT_FALSE(m_Fireflies.material);
    EXPECT_EQ(nullptr, Area().entity);
    EXPECT_EQ(0, m_Root.LitPixels()) << "and the frame draws";
    const int before = NextUniqueNameNumber();
    Update(m_Root.GetCamera());
    EXPECT_EQ(before + 2, NextUniqueNameNumber()) << "one more name taken by the second try";
}
}
