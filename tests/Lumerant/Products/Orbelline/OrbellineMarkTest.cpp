// The flight's mark: its timeline of fade and size, what it follows, the
// scene objects it makes, and the ring on screen.
#include "Orbelline/Navigation/OrbellineMark.h"

#include <CGlobalTimer.h>
#include <GLRenderRoot.h>
#include <HeadlessSceneRoot.h>
#include <TestPaths.h>
#include <TuningControl.h>
#include <VectorExpectations.h>

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgreTextureManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using Orbelline3D::COrbellineMark;

namespace
{
const float kOrbellineMarkStep = 0.05f;

// A mark in a scene without renderer: its template "DiffuseAlpha" has no
// programs, so the fade goes through the billboard's colour.
class OrbellineMarkTest : public ::testing::Test
{
protected:
    OrbellineMarkTest()
    {
        m_Clock.fixedStep = kOrbellineMarkStep;
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("DiffuseAlpha", "General");
        material->getTechnique(0)->getPass(0)->createTextureUnitState();
        m_Mark = std::make_unique<COrbellineMark>(m_Root.GetSceneManager(), &m_Tuning);
    }

    // Runs frames of 0.05 s up to the time since Show.
    void RunTo(float seconds)
    {
        while (m_Shown + kOrbellineMarkStep * 0.5f < seconds)
        {
            m_Clock.Update();
            m_Mark->Update();
            m_Shown += kOrbellineMarkStep;
        }
    }

    void Show(const Ogre::Vector3& at = Ogre::Vector3::ZERO, float scale = 1.0f)
    {
        m_Mark->Show(at, scale);
        m_Shown = 0.0f;
    }

    float Size() const { return m_Mark->GetBillboard()->getOwnWidth(); }
    float Alpha() const { return m_Mark->GetBillboard()->getColour().a; }
    bool Visible() const { return m_Mark->GetBillboardSet()->isVisible(); }

    HeadlessSceneRoot m_Root;
    // Texture units need a texture manager; the headless root has none.
    Ogre::DefaultTextureManager m_Textures;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
    TuningControl m_Tuning;
    std::unique_ptr<COrbellineMark> m_Mark;
    float m_Shown = 0.0f;
};
}

TEST_F(OrbellineMarkTest, MakesAHiddenBillboardOverTheWholeSceneWithADepthlessTwoSidedMaterial)
{
    Ogre::BillboardSet* set = m_Mark->GetBillboardSet();
    EXPECT_EQ("Mark", set->getName());
    EXPECT_EQ(20u, set->getPoolSize());
    EXPECT_EQ(1u, set->getNumBillboards());
    EXPECT_EQ(99, set->getRenderQueueGroup());
    EXPECT_EQ(2u, set->getVisibilityFlags());
    EXPECT_FALSE(set->isVisible());
    EXPECT_TRUE(set->getBoundingBox().isInfinite());
    EXPECT_EQ(std::numeric_limits<float>::max(), set->getBoundingRadius());
    EXPECT_EQ(m_Root.GetSceneManager()->getRootSceneNode(), set->getParentSceneNode()->getParentSceneNode());
    EXPECT_EQ("Mark", set->getMaterialName());
    const Ogre::Pass* pass = set->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_EQ(Ogre::CULL_NONE, pass->getCullingMode());
    EXPECT_FALSE(pass->getDepthCheckEnabled());
    EXPECT_FALSE(m_Mark->IsAnimating());
    for (const char* name : {"Mark.Size.Min", "Mark.Size.Max", "Mark.AlphaIncTime", "Mark.ResizeTime",
                             "Mark.MinSizeTime", "Mark.AlphaDecTime"})
        EXPECT_TRUE(m_Tuning.HasParameter(name)) << name;
}

// With the defaults: in over 0.3 s, from 500 to 150 over 1 s, held 1 s,
// out over 0.2 s.
TEST_F(OrbellineMarkTest, FadesInShrinksHoldsAndFadesOutOverItsTimeline)
{
    Show();
    const struct
    {
        float at;
        float size;
        float alpha;
        bool visible;
    } timeline[] = {
        {0.0f, 500.0f, 0.0f, true},  {0.15f, 447.5f, 0.5f, true}, {0.5f, 325.0f, 1.0f, true},
        {1.0f, 150.0f, 1.0f, true},  {2.0f, 150.0f, 1.0f, true},  {2.1f, 150.0f, 0.5f, true},
        {2.25f, 150.0f, 0.0f, false},
    };
    for (const auto& point : timeline)
    {
        RunTo(point.at);
        SCOPED_TRACE(point.at);
        EXPECT_NEAR(point.size, Size(), 0.01f);
        if (point.visible)
        {
            EXPECT_NEAR(point.alpha, Alpha(), 1e-3f);
        }
        EXPECT_EQ(point.visible, Visible());
        EXPECT_EQ(point.visible, m_Mark->IsAnimating());
    }
}

TEST_F(OrbellineMarkTest, SizesFollowTheCameraScaleAndTheShowScale)
{
    m_Mark->cameraScale = 2.0f;
    Show();
    EXPECT_NEAR(250.0f, Size(), 0.01f);
    RunTo(0.5f);
    EXPECT_NEAR(162.5f, Size(), 0.01f);
    RunTo(1.0f);
    EXPECT_NEAR(75.0f, Size(), 0.01f);
    Show(Ogre::Vector3::ZERO, 3.0f);
    EXPECT_NEAR(750.0f, Size(), 0.01f) << "500 / 2 x 3";
}

TEST_F(OrbellineMarkTest, AShownMarkFollowsItsTargetNodeAndAHiddenOneIgnoresUpdate)
{
    Ogre::SceneNode* plane = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode("Plane");
    plane->setPosition(10, 20, 30);
    m_Mark->targetNode = plane;
    RunTo(0.5f);
    ExpectVectorNear(Ogre::Vector3::ZERO, m_Mark->GetBillboard()->getPosition());
    EXPECT_FALSE(Visible());

    Show(Ogre::Vector3(1, 2, 3));
    EXPECT_EQ(nullptr, m_Mark->targetNode) << "Show clears it";
    ExpectVectorNear(Ogre::Vector3(1, 2, 3), m_Mark->GetBillboard()->getPosition());
    m_Mark->targetNode = plane;
    RunTo(0.1f);
    ExpectVectorNear(Ogre::Vector3(10, 20, 30), m_Mark->GetBillboard()->getPosition());
    plane->setPosition(40, 50, 60);
    RunTo(0.2f);
    ExpectVectorNear(Ogre::Vector3(40, 50, 60), m_Mark->GetBillboard()->getPosition());

    m_Mark->Hide();
    EXPECT_FALSE(m_Mark->IsAnimating());
    EXPECT_EQ(nullptr, m_Mark->targetNode);
}

TEST_F(OrbellineMarkTest, ANewShowRestartsFromTheLargestSizeAndNoAlpha)
{
    Show();
    RunTo(1.5f);
    Show();
    EXPECT_NEAR(500.0f, Size(), 0.01f);
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    RunTo(2.1f);
    EXPECT_TRUE(Visible()) << "the timeline runs from the new Show";
}

// The kit's ring through the base template's programs, which fade it by
// "alphaFactor": on screen while shown, gone after its 2.2 s.
TEST(OrbellineMarkDrawTest, TheRingShowsAndGoesOnScreen)
{
    GLRenderRoot root;
    root.AddBaseResources();
    root.AddFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Textures");
    Ogre::Timer timer;
    CGlobalTimer clock(&timer);
    clock.fixedStep = 0.1f;
    TuningControl tuning;
    COrbellineMark mark(root.GetSceneManager(), &tuning);
    ASSERT_TRUE(mark.GetBillboardSet()->getMaterial()->getTechnique(0)->getPass(0)->hasFragmentProgram());

    const auto litPixels = [&root] {
        root.RenderFrame();
        const std::vector<uint8_t> pixels = root.ReadPixels();
        int lit = 0;
        for (unsigned int y = 0; y < 64; ++y)
            for (unsigned int x = 0; x < 64; ++x)
                lit += IsLit(pixels, 64, x, y) ? 1 : 0;
        return lit;
    };
    const Ogre::Vector3 ahead = root.GetCamera()->getDerivedPosition() + root.GetCamera()->getDerivedDirection() * 1000.0f;
    mark.Show(ahead, 1.0f);
    EXPECT_EQ(0, litPixels()) << "alpha 0 at the start";
    for (int frame = 0; frame < 5; ++frame)
    {
        clock.Update();
        mark.Update();
    }
    const int shown = litPixels();
    EXPECT_GT(shown, 20) << "the ring at 0.5 s";
    EXPECT_LT(shown, 64 * 64 / 2) << "a ring, not a filled square";
    for (int frame = 0; frame < 18; ++frame)
    {
        clock.Update();
        mark.Update();
    }
    EXPECT_FALSE(mark.IsAnimating());
    EXPECT_EQ(0, litPixels()) << "gone at 2.3 s";
}
