// The croft on its kit under the harness: what its set-up hides and
// registers, the window glass, the rotors, the sun and its flare, the fans
// and the water's bump picture.
#include "VantscroftScene.h"

#include <Common/Modifiers/TRotationObject.h>

#include <ClearedTexels.h>
#include <CNoiseRotation.h>
#include <LensFlareSprite.h>
#include <LensFlaresSystem.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>
#include <OgreTextureUnitState.h>
#include <RenderSystems/GL3Plus/OgreGLRenderTexture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float kRadiansPerDegree = 0.017453292f;

class VantscroftSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Croft = new Vantscroft();
        m_Harness = LoadCroft(m_Croft);
        ASSERT_NE(nullptr, m_Harness);
    }

    Ogre::SceneManager* Scene() const { return m_Croft->sceneManager; }
    Ogre::Entity* Entity(const std::string& name) const { return Scene()->getEntity(name); }
    Ogre::Pass* FirstPass(const std::string& entity) const
    {
        return Entity(entity)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    }
    void Set(const std::string& key, float value) { m_Croft->tuning.SetParameter(key, value); }
    const TRotationObject& Rotor(const std::string& name) const
    {
        const std::vector<TRotationObject>& rotors = m_Croft->GetRotors().GetRotors();
        return *std::find_if(rotors.begin(), rotors.end(),
                             [&](const TRotationObject& rotor) { return rotor.node->getName() == name; });
    }

    Vantscroft* m_Croft = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};

bool Contains(const std::vector<Ogre::Entity*>& list, const Ogre::Entity* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}
}

TEST_F(VantscroftSceneTest, RunsHidingTheRoadAndWhatOnlyTheWaterShows)
{
    m_Harness->Frame(10);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Error").empty());
    EXPECT_FALSE(Entity("Land_road01")->isVisible());
    EXPECT_FALSE(Entity("Water_cubemap")->isVisible());
    EXPECT_FALSE(Entity("Bridge_pile01")->isVisible()) << "below a node named underwater";

    // A line that begins with "Underwater_" hides what it finds; the banks'
    // line only shows them below the surface as well.
    const WatermillWater& water = m_Croft->GetWater();
    EXPECT_TRUE(Contains(water.underwaterObjects, Entity("Underwater_Rock01")));
    EXPECT_FALSE(Entity("Underwater_Rock01")->isVisible());
    EXPECT_TRUE(Contains(water.underwaterObjects, Entity("Bank_near01")));
    EXPECT_TRUE(Entity("Bank_near01")->isVisible());
    EXPECT_TRUE(Contains(water.skyObjects, Entity("Reflection_Skybox01")));
    EXPECT_TRUE(Contains(water.abovewaterObjects, Entity("Reflection_Panorama01")));
    EXPECT_EQ(52, Entity("Water01")->getRenderQueueGroup());
    EXPECT_EQ(51, Entity("Hull_waterclip01")->getRenderQueueGroup());
    EXPECT_EQ(2u, m_Croft->GetBoats().GetRotations().size());
}

// From the first view the river is water along its whole width: it mirrors
// the sky, and nothing but the trees on its banks lays green on it.
TEST_F(VantscroftSceneTest, TheRiverMirrorsTheSkyBesideTheBoat)
{
    // Faded in, the water's textures drawn from the first camera's place
    // (the scene's own cameras take turns).
    const Ogre::Camera* first = Scene()->getCamera("Camera01_s_15");
    Ogre::Camera* camera = nullptr;
    for (int i = 0; i < 40; ++i)
    {
        camera = m_Croft->GetCurrentCamera();
        camera->getParentSceneNode()->setPosition(first->getDerivedPosition());
        camera->getParentSceneNode()->setOrientation(first->getDerivedOrientation());
        m_Harness->Frame();
    }
    // The middle of the river, beside the first boat, upstream of the fisher.
    for (float x : {-1000.0f, -900.0f})
    {
        const Ogre::Vector3 clip = camera->getProjectionMatrix() * (camera->getViewMatrix() * Ogre::Vector3(x, 2050, -20));
        const auto column = static_cast<unsigned>((clip.x + 1.0f) / 2.0f * m_Harness->Width());
        const auto row = static_cast<unsigned>((1.0f - clip.y) / 2.0f * m_Harness->Height());
        const uint32_t rgb = m_Harness->PixelAt(column, row);
        EXPECT_GT(rgb & 0xFF, (rgb >> 8) & 0xFF) << x << ": " << std::hex << rgb;
    }
}

// Nothing but the river shows its reflection: the picture is drawn only where
// the river reads it, a band across the middle of the first view, and the
// rest of it stays as cleared.
TEST_F(VantscroftSceneTest, TheRiversReflectionIsDrawnOnlyWhereTheRiverShowsIt)
{
    const Ogre::Camera* first = Scene()->getCamera("Camera01_s_15");
    for (int i = 0; i < 10; ++i)
    {
        Ogre::Camera* camera = m_Croft->GetCurrentCamera();
        camera->getParentSceneNode()->setPosition(first->getDerivedPosition());
        camera->getParentSceneNode()->setOrientation(first->getDerivedOrientation());
        m_Harness->Frame();
    }
    const double cleared = ClearedTexelShare(m_Croft->GetWater().GetReflectionTexture());
    EXPECT_GT(cleared, 0.3);
    EXPECT_LT(cleared, 0.95);
}

// The croft's textures (depth shadows, the river's reflection) belong to the
// GL context of the window that shows them: a frame draws them and the window
// without switching contexts.
TEST_F(VantscroftSceneTest, EveryTextureIsDrawnInTheContextOfTheWindow)
{
    m_Harness->Frame(2);
    Ogre::GLContext* windowContext = nullptr;
    m_Croft->windows.front()->renderWindow->getCustomAttribute("GLCONTEXT", &windowContext);
    ASSERT_NE(nullptr, windowContext);
    int textures = 0;
    for (auto targets = Ogre::Root::getSingleton().getRenderSystem()->getRenderTargetIterator();
         targets.hasMoreElements();)
    {
        Ogre::RenderTarget* target = targets.getNext();
        if (!dynamic_cast<Ogre::RenderTexture*>(target))
            continue;
        Ogre::GLFrameBufferObjectCommon* frameBuffer = nullptr;
        target->getCustomAttribute("FBO", &frameBuffer);
        ASSERT_NE(nullptr, frameBuffer) << target->getName();
        EXPECT_EQ(windowContext, frameBuffer->getContext()) << target->getName();
        ++textures;
    }
    EXPECT_GE(textures, 3);
}

TEST_F(VantscroftSceneTest, OnlyMaterialsLongerThanWindowBecomeGlassInGroupSixty)
{
    const auto& groups = m_Croft->GetEnvSpecGroups().Groups();
    ASSERT_EQ(1u, groups.count("Window"));
    EXPECT_EQ(1u, groups.at("Window").count("Window_glass01"));
    EXPECT_EQ(0u, groups.at("Window").count("Window"));

    EXPECT_EQ("Vantscroft/GlassFragment", FirstPass("Window_pane11")->getFragmentProgramName());
    EXPECT_EQ("Vantscroft/ShadedFragment", FirstPass("Window_frame11")->getFragmentProgramName());
    EXPECT_EQ(60, Entity("Window_pane11")->getRenderQueueGroup());
    EXPECT_NE(60, Entity("Window_frame11")->getRenderQueueGroup());

    Set("EnvSpecMaterials.Window.SpecularFactor", 0.25f);
    const Ogre::GpuProgramParametersSharedPtr constants = FirstPass("Window_pane11")->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* specular = constants->_findNamedConstantDefinition("specularFactor");
    ASSERT_NE(nullptr, specular);
    EXPECT_FLOAT_EQ(0.25f, *constants->getFloatPointer(specular->physicalIndex));
}

TEST_F(VantscroftSceneTest, RotorsShareTheirTuningByNameUpToTheUnderscore)
{
    ASSERT_EQ(3u, m_Croft->GetRotors().GetRotors().size());
    Set("RotationObjects.Rotor01_speed", 36.0f);
    Set("RotationObjects.Rotor04_speed", 18.0f);
    EXPECT_FLOAT_EQ(36.0f * kRadiansPerDegree, Rotor("Rotor01_a").speed);
    EXPECT_FLOAT_EQ(36.0f * kRadiansPerDegree, Rotor("Rotor01_b").speed);
    EXPECT_FLOAT_EQ(18.0f * kRadiansPerDegree, Rotor("Rotor04").speed);

    // Three rotors, one clock step a frame.
    m_Harness->Frame();
    const float before = m_Croft->GetRotors().GetTime();
    m_Harness->Frame(30);
    EXPECT_NEAR(1.0f, m_Croft->GetRotors().GetTime() - before, 1e-3f);
}

TEST_F(VantscroftSceneTest, ARotorAtThirtySixDegreesASecondWithoutWanderingIsBackAfterTenSeconds)
{
    Set("RotationObjects.Rotor04_speed", 36.0f);
    Set("RotationObjects.Rotor04_speedChangeFreq", 0.0f);
    Set("RotationObjects.Rotor04_speedMaxDelta", 0.0f);
    Ogre::SceneNode* rotor = Scene()->getSceneNode("Rotor04");
    const Ogre::Quaternion start = rotor->getOrientation();
    m_Harness->Frame(150);
    EXPECT_LT(std::fabs(start.Dot(rotor->getOrientation())), 0.01f) << "half way it stands turned by half a turn";
    m_Harness->Frame(150);
    EXPECT_NEAR(1.0f, std::fabs(start.Dot(rotor->getOrientation())), 1e-3f);
}

TEST_F(VantscroftSceneTest, TheSunGlowsInTheSkyQueueScaledInXAndYAndItsFlarePassesBeyondTheFarPlane)
{
    Ogre::Entity* sun = Entity("Sun_billboard_01");
    EXPECT_EQ(5, sun->getRenderQueueGroup());
    EXPECT_TRUE(sun->getMesh()->getBounds().isInfinite());
    const Ogre::Pass* glow = FirstPass("Sun_billboard_01");
    EXPECT_FALSE(glow->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::SBF_ONE, glow->getDestBlendFactor());

    Ogre::SceneNode* node = sun->getParentSceneNode();
    const Ogre::Vector3 scale = node->getScale();
    Set("SunScale", 2.0f);
    EXPECT_EQ(Ogre::Vector3(scale.x * 2, scale.y * 2, scale.z), node->getScale());

    // The sun stands 44 km away; with the far plane at 20 km the test of its
    // flare still sees it, and the camera keeps its own projection.
    LensFlaresSystem* flares = m_Croft->GetLensFlares();
    ASSERT_NE(nullptr, flares) << "the render system answers occlusion queries";
    Ogre::Camera* camera = m_Croft->GetCurrentCamera();
    camera->setFarClipDistance(20000.0f);
    camera->lookAt(Scene()->getSceneNode("Dummy_sun01")->_getDerivedPosition());
    m_Harness->Frame(3);
    EXPECT_TRUE(flares->IsVisible());
    EXPECT_FALSE(camera->isCustomProjectionMatrixEnabled());
}

// A render system without occlusion queries: the sun still glows in the sky
// queue and follows its scale, but there is no flare to test or draw.
TEST(VantscroftSunTest, WithoutOcclusionQueriesTheSunGlowsWithoutAFlare)
{
    auto croft = new Vantscroft();
    croft->occlusionQueries = [] { return false; };
    const std::unique_ptr<SceneHarness> harness = LoadCroft(croft);
    ASSERT_NE(nullptr, harness);
    EXPECT_EQ(nullptr, croft->GetLensFlares());
    Ogre::Entity* sun = croft->sceneManager->getEntity("Sun_billboard_01");
    EXPECT_EQ(5, sun->getRenderQueueGroup());
    Ogre::SceneNode* node = sun->getParentSceneNode();
    const Ogre::Vector3 scale = node->getScale();
    croft->tuning.SetParameter("SunScale", 2.0f);
    EXPECT_EQ(Ogre::Vector3(scale.x * 2, scale.y * 2, scale.z), node->getScale());
    harness->Frame(3);
}

// The river seen from above is its water, not the bed and banks below it:
// the water's material culls back faces, so its sheet must face the sky.
TEST_F(VantscroftSceneTest, TheRiverSeenFromAboveIsItsWater)
{
    Ogre::Camera* camera = m_Croft->GetCurrentCamera();
    const Ogre::Vector3 river = Entity("Water01")->getWorldBoundingBox(true).getCenter();
    camera->setPosition(river + Ogre::Vector3(0, -300, 1500));
    camera->lookAt(river);
    m_Harness->Frame(3);
    const uint32_t withWater = m_Harness->PixelAt(m_Harness->Width() / 2, m_Harness->Height() / 2);
    Entity("Water01")->setVisible(false);
    m_Harness->Frame(3);
    EXPECT_NE(withWater, m_Harness->PixelAt(m_Harness->Width() / 2, m_Harness->Height() / 2));
}

// The kit's one flare is the sun's halo: it must sit on the sun, not part of
// the way to the screen centre, where it would show as a second sun.
TEST_F(VantscroftSceneTest, TheHaloSitsOnTheSunAwayFromTheScreenCentre)
{
    LensFlaresSystem* flares = m_Croft->GetLensFlares();
    ASSERT_NE(nullptr, flares);
    ASSERT_EQ(1u, flares->GetFlareCount());
    Ogre::Camera* camera = m_Croft->GetCurrentCamera();
    camera->lookAt(Scene()->getSceneNode("Dummy_sun01")->_getDerivedPosition() + Ogre::Vector3(12000, 0, -9000));
    m_Harness->Frame(60);
    ASSERT_GT(flares->GetAlpha(), 0.01f) << "the sun is in view and not covered";
    const Ogre::Vector2 asKitPlacesIt(flares->GetSprite(0).x, flares->GetSprite(0).y);
    EXPECT_GT(flares->GetSprite(0).size, 200.0f) << "a halo round the sun, wider than its disc";

    Set("LensFlares.Flare00.Position", 0.0f);
    m_Harness->Frame();
    const Ogre::Vector2 onTheSun(flares->GetSprite(0).x, flares->GetSprite(0).y);
    EXPECT_LT(asKitPlacesIt.distance(onTheSun), 0.5f);
    Set("LensFlares.Flare00.Position", 0.1f);
    m_Harness->Frame();
    EXPECT_GT(onTheSun.distance(Ogre::Vector2(flares->GetSprite(0).x, flares->GetSprite(0).y)), 5.0f)
        << "the sun stands away from the screen centre";
}

TEST_F(VantscroftSceneTest, AFansPlainStrengthEnablesEveryAxisEvenAtAnAxisStrengthOfZero)
{
    ASSERT_EQ(2u, m_Croft->GetFans().GetRotations().size());
    Set("NoiseObjects.Sarai_fan.Strength.x", 0.0f);
    Set("NoiseObjects.Sarai_fan.Strength", 0.5f);
    for (const CNoiseRotation* fan : m_Croft->GetFans().GetRotations())
    {
        EXPECT_TRUE(fan->m_EnabledX);
        EXPECT_FLOAT_EQ(0.0f, fan->m_Strength.x);
    }
}

TEST(VantscroftWaterTest, TheRiversOwnBumpPictureElseBumpDds)
{
    const struct
    {
        const char* riverMaterial;
        const char* bump;
    } cases[] = {{"Vantscroft/River", "RiverBump.png"}, {"Vantscroft/RiverPlain", "bump.dds"}};
    for (const auto& entry : cases)
    {
        const std::string kit = EditedKit([&](ScenePack::Scene& scene) {
            for (ScenePack::GeomObject& object : *scene.mutable_geomobject())
            {
                if (object.object().name() == "Water01")
                    object.mutable_meshframe(0)->mutable_mesh(0)->set_materialname(entry.riverMaterial);
            }
        });
        auto croft = new Vantscroft();
        const std::unique_ptr<SceneHarness> harness = LoadCroft(croft, CroftOptions(kit));
        ASSERT_NE(nullptr, harness);
        const Ogre::MaterialPtr water = croft->sceneManager->getEntity("Water01")->getSubEntity(0)->getMaterial();
        const Ogre::TextureUnitState* bump = water->getTechnique(0)->getPass(0)->getTextureUnitState("Bump");
        ASSERT_NE(nullptr, bump);
        ASSERT_TRUE(bump->_getTexturePtr());
        EXPECT_EQ(entry.bump, bump->_getTexturePtr()->getName()) << entry.riverMaterial;
    }
}
