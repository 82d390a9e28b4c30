#include "EffectTestScene.h"

#include <BatchesSentBy.h>

#include <CRandomBlur.h>
#include <GlowVisibilityMask.h>
#include <MaterialCloning.h>
#include <ShallowWater.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <regex>

namespace
{
const unsigned int kShallowWaterSide = 64;

size_t TextureCount()
{
    size_t count = 0;
    for (auto it = Ogre::TextureManager::getSingleton().getResourceIterator(); it.hasMoreElements(); it.moveNext())
        ++count;
    return count;
}

class ShallowWaterTest : public ::testing::Test
{
protected:
    ShallowWaterTest()
    {
        // A horizontal pond at height 0 seen from 1 above, looking along +Y.
        Ogre::Camera* camera = m_Scene.GetCamera();
        camera->getParentSceneNode()->setPosition(0.0f, -10.0f, 1.0f);
        camera->getParentSceneNode()->lookAt(Ogre::Vector3(0.0f, 0.0f, 1.0f), Ogre::Node::TS_WORLD);
        m_Water = m_Scene.AddSquare(Ogre::Vector3::ZERO, 100.0f, Ogre::ColourValue::Blue);
        m_Simple = m_Scene.AddSquare(Ogre::Vector3::ZERO, 100.0f, Ogre::ColourValue::Blue);
        MakeWater();
    }
    ~ShallowWaterTest() override
    {
        m_Shallow.reset();
        ReleaseAllGlowVisibilityFlags();
    }

    // A new water over the pond (the simple one shown again), set up as owners do before Initialize.
    void MakeWater()
    {
        m_Shallow.reset(new ShallowWater);
        m_Shallow->GetWaterSurface().CloneMaterial("BaseWater");
        m_Shallow->waterEntity = m_Water;
        m_Shallow->simpleWaterEntity = m_Simple;
        m_Shallow->UpdateWaterPlane();
        m_Water->setVisible(true);
        m_Simple->setVisible(true);
    }

    void SetTextureSizes(const std::string& level, float side)
    {
        for (const char* texture : {"Refraction", "Reflection", "Depth"})
        {
            m_Tuning.SetParameter("Water." + std::string(texture) + "Texture." + level + ".Width", side);
            m_Tuning.SetParameter("Water." + std::string(texture) + "Texture." + level + ".Height", side);
        }
    }

    // A square standing upright (facing the camera) with its foot on the water.
    Ogre::Entity* AddStandingSquare(float x, float side, const Ogre::ColourValue& colour)
    {
        Ogre::Entity* square = m_Scene.AddSquare(Ogre::Vector3(x, 0.0f, side / 2.0f), side, colour);
        square->getParentSceneNode()->pitch(Ogre::Degree(90.0f));
        return square;
    }

    // An entity whose material is a clone of the template under the name.
    Ogre::Entity* AddWithMaterial(const std::string& templateName, const std::string& name)
    {
        Ogre::Entity* entity = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -1.0f), 1.0f, Ogre::ColourValue::White);
        CloneMaterial(templateName, name, Ogre::RGN_DEFAULT);
        entity->setMaterialName(name);
        return entity;
    }

    EffectTestScene m_Scene{kShallowWaterSide, kShallowWaterSide};
    TuningControl m_Tuning;
    Ogre::Entity* m_Water = nullptr;
    Ogre::Entity* m_Simple = nullptr;
    std::unique_ptr<ShallowWater> m_Shallow;
};
}

TEST_F(ShallowWaterTest, TheQualityChoosesTheParameterNames)
{
    struct Case
    {
        int quality;
        const char* level;
        const char* blur;
    };
    const Case cases[] = {{1, "Low", "Water.ReflectionTexture.Smooth.Low.TotalBlur"},
                          {2, "Hi", "Water.ReflectionTexture.Smooth.TotalBlur"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        MakeWater();
        SetTextureSizes(c.level, 32.0f);
        m_Tuning.SetParameter(c.blur, 3.0f);
        m_Shallow->quality = c.quality;

        EXPECT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));

        EXPECT_EQ(c.quality, m_Shallow->quality);
        EXPECT_EQ(32u, m_Shallow->GetReflectionTexture()->getWidth());
        ASSERT_NE(nullptr, m_Shallow->GetReflectionBlur());
        EXPECT_EQ(2, m_Shallow->GetReflectionBlur()->samples);
        m_Tuning.SetParameter(c.blur, 15.0f);
        EXPECT_FLOAT_EQ(0.001001f, m_Shallow->GetReflectionBlur()->displacement);
        EXPECT_TRUE(m_Water->isVisible());
        EXPECT_FALSE(m_Simple->isVisible());
    }
}

TEST_F(ShallowWaterTest, NothingOfTheWaterGoesToAnotherScene)
{
    // Its name sorts before the water's scene, as a loading scene's may.
    Ogre::Root& root = Ogre::Root::getSingleton();
    Ogre::SceneManager* other = root.createSceneManager("DefaultSceneManager", "A loading scene");
    other->createCamera("Loading camera");
    SetTextureSizes("Hi", 32.0f);
    m_Tuning.SetParameter("Water.ReflectionTexture.Smooth.TotalBlur", 3.0f);
    m_Shallow->quality = 2;
    const bool initialized = m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water");
    const unsigned short otherNodes = other->getRootSceneNode()->numChildren();
    root.destroySceneManager(other);

    ASSERT_TRUE(initialized);
    EXPECT_EQ(0u, otherNodes) << "the reflection blur's node";
    const Ogre::TexturePtr& depth = m_Shallow->GetWaterSurface().GetDepthTexture();
    ASSERT_TRUE(depth);
    EXPECT_EQ(m_Scene.GetCamera(), depth->getBuffer()->getRenderTarget()->getViewport(0)->getCamera());
    ASSERT_NE(nullptr, m_Shallow->GetReflectionBlur());
    EXPECT_TRUE(m_Shallow->GetReflectionBlur()->Render());
}

TEST_F(ShallowWaterTest, RefusedRenderTexturesFallBackToTheSimpleWater)
{
    SetTextureSizes("Hi", 32.0f);
    m_Tuning.SetParameter("Water.ReflectionTexture.Hi.Width", 0.0f);
    const size_t texturesBefore = TextureCount();

    EXPECT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));

    EXPECT_EQ(0, m_Shallow->quality);
    EXPECT_FALSE(m_Shallow->GetReflectionTexture());
    EXPECT_FALSE(m_Shallow->GetRefractionTexture());
    EXPECT_EQ(texturesBefore, TextureCount()) << "nothing left behind";
    EXPECT_FALSE(m_Water->isVisible());
    EXPECT_TRUE(m_Simple->isVisible());
    EXPECT_TRUE(m_Shallow->Update());
}

// Asked as large as the window or larger, the pictures take the window's size
// and show the same.
TEST_F(ShallowWaterTest, TheReflectionShowsTheObjectsAboveTheWaterMirrored)
{
    for (const unsigned asked : {kShallowWaterSide, 4 * kShallowWaterSide})
    {
        SCOPED_TRACE(asked);
        MakeWater();
        SetTextureSizes("Hi", float(asked));
        ASSERT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));
        for (const Ogre::TexturePtr& picture : {m_Shallow->GetReflectionTexture(), m_Shallow->GetRefractionTexture()})
        {
            EXPECT_EQ(kShallowWaterSide, picture->getWidth());
            EXPECT_EQ(kShallowWaterSide, picture->getHeight());
        }
        m_Shallow->AddReflectedObject(AddStandingSquare(0.0f, 2.0f, Ogre::ColourValue::Red));
        const Ogre::Matrix4 projection = m_Scene.GetCamera()->getProjectionMatrix();

        m_Shallow->RenderReflection(m_Scene.GetCamera());

        // The square stands from height 0 to 2 at distance 10: seen from height 1,
        // it fills rows 29 to 35; its mirror image hangs from the water line
        // (row 35) down to row 41.
        const std::vector<uint8_t> pixels = m_Scene.ReadTexture(m_Shallow->GetReflectionTexture());
        EXPECT_GT(RedAt(pixels, kShallowWaterSide, kShallowWaterSide / 2, 39), 200) << "below the water line";
        EXPECT_EQ(0, RedAt(pixels, kShallowWaterSide, kShallowWaterSide / 2, 30)) << "where the square itself stands";
        EXPECT_EQ(0, RedAt(pixels, kShallowWaterSide, 4, 39)) << "beside it";
        EXPECT_FALSE(m_Scene.GetCamera()->isReflected());
        EXPECT_EQ(projection, m_Scene.GetCamera()->getProjectionMatrix());
    }
}

TEST_F(ShallowWaterTest, BumpedMaterialsGetAPlainSubstitute)
{
    struct Case
    {
        const char* templateName;
        const char* name;
        const char* substituteSource; // null: no substitute
    };
    const Case cases[] = {
        {"Diffuse-Lightmap-Bump", "Rock", "Diffuse-Lightmap"},
        {"Diffuse-Bump-EnvironmentAlpha", "Glass", "Diffuse"},
        {"Diffuse-Lightmap", "Wall", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Shallow->AddReflectedObject(AddWithMaterial(c.templateName, c.name));
        const ShallowWater::ObjectRecord& record = m_Shallow->GetReflectedObjects().back();
        ASSERT_EQ(1u, record.substitutes.size());
        if (!c.substituteSource)
        {
            EXPECT_FALSE(record.substitutes[0]);
            EXPECT_FALSE(record.materials[0]);
            continue;
        }
        ASSERT_TRUE(record.substitutes[0]);
        EXPECT_EQ(c.name, record.materials[0]->getName());
        EXPECT_TRUE(std::regex_match(record.substitutes[0]->getName(), std::regex(std::string(c.name) + "_clone[0-9]+")));
        const Ogre::Pass* source = Ogre::MaterialManager::getSingleton().getByName(c.substituteSource)->getTechnique(0)->getPass(0);
        EXPECT_EQ(source->getFragmentProgramName(),
                  record.substitutes[0]->getTechnique(0)->getPass(0)->getFragmentProgramName());
        EXPECT_TRUE(record.entity->getVisibilityFlags() & m_Shallow->GetReflectionFlag());
    }
}

TEST_F(ShallowWaterTest, OpaqueObjectsRefractBeforeTransparentOnes)
{
    Ogre::Entity* firstClear = AddWithMaterial("DiffuseAlpha", "FirstClear");
    Ogre::Entity* firstSolid = AddWithMaterial("Diffuse", "FirstSolid");
    Ogre::Entity* secondSolid = AddWithMaterial("Diffuse", "SecondSolid");
    Ogre::Entity* secondClear = AddWithMaterial("DiffuseAlpha", "SecondClear");
    for (Ogre::Entity* entity : {firstClear, firstSolid, secondSolid, secondClear})
        m_Shallow->AddRefractedObject(entity);

    std::vector<Ogre::Entity*> order;
    for (const ShallowWater::ObjectRecord& record : m_Shallow->GetRefractedObjects())
        order.push_back(record.entity);
    EXPECT_EQ((std::vector<Ogre::Entity*>{secondSolid, firstSolid, firstClear, secondClear}), order);
    EXPECT_TRUE(firstClear->getVisibilityFlags() & m_Shallow->GetRefractionFlag());
}

// The refraction is the camera's own view: what lies outside it is not drawn.
TEST_F(ShallowWaterTest, TheRefractionDrawsOnlyWhatTheCameraSees)
{
    SetTextureSizes("Hi", float(kShallowWaterSide));
    ASSERT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));
    Ogre::Camera* camera = m_Scene.GetCamera();
    // Below the pond in front of the camera, and below the land behind it.
    Ogre::Entity* seen = m_Scene.AddSquare(Ogre::Vector3(0.0f, 5.0f, -1.0f), 4.0f, Ogre::ColourValue::Green);
    Ogre::Entity* behind = m_Scene.AddSquare(Ogre::Vector3(0.0f, -300.0f, -1.0f), 4.0f, Ogre::ColourValue::Green);
    ASSERT_TRUE(camera->isVisible(seen->getWorldBoundingBox(true)));
    ASSERT_FALSE(camera->isVisible(behind->getWorldBoundingBox(true)));
    m_Shallow->AddRefractedObject(seen);
    const size_t alone = TrianglesSentBy([&] { m_Shallow->RenderRefraction(camera); });
    ASSERT_GT(alone, 0u);
    m_Shallow->AddRefractedObject(behind);
    EXPECT_EQ(alone, TrianglesSentBy([&] { m_Shallow->RenderRefraction(camera); }));
}

TEST_F(ShallowWaterTest, ThePlanesFollowTheWaterAndTheClipShift)
{
    m_Water->getParentSceneNode()->setPosition(0.0f, 0.0f, 3.0f);
    SetTextureSizes("Hi", 16.0f);
    m_Tuning.SetParameter("Water.ClipPlaneShift", 0.5f);
    ASSERT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));

    EXPECT_EQ(Ogre::Vector3::UNIT_Z, m_Shallow->GetWaterPlane().normal);
    EXPECT_EQ(-3.0f, m_Shallow->GetWaterPlane().d);
    EXPECT_EQ(-2.5f, m_Shallow->GetReflectionClipPlane().d) << "the reflection's clip plane at 2.5";
    EXPECT_EQ(3.5f, m_Shallow->GetWaterSurface().GetClipPlane().d) << "the water surface's at 3.5";
}

TEST_F(ShallowWaterTest, EachWaterTakesTwoVisibilityFlags)
{
    EXPECT_EQ(1u << 8, m_Shallow->GetReflectionFlag());
    EXPECT_EQ(1u << 9, m_Shallow->GetRefractionFlag());
    ShallowWater second;
    EXPECT_EQ(1u << 10, second.GetReflectionFlag());
    EXPECT_EQ(1u << 11, second.GetRefractionFlag());

    while (TakeGlowVisibilityFlag() != 0)
    {
    }
    ShallowWater late;
    EXPECT_EQ(0u, late.GetReflectionFlag());
    EXPECT_EQ(0u, late.GetRefractionFlag());
}

TEST_F(ShallowWaterTest, UpdateHandsTheReflectionOverAndAnimatesTheWater)
{
    SetTextureSizes("Low", 16.0f);
    m_Shallow->quality = 1;
    m_Shallow->refraction = false;
    ASSERT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));
    EXPECT_FALSE(m_Shallow->GetRefractionTexture());
    EXPECT_FALSE(m_Shallow->GetWaterSurface().GetDepthTexture());
    EXPECT_FALSE(m_Tuning.HasParameter("Water.Refraction.Intensity"));
    m_Shallow->GetWaterSurface().camera = m_Scene.GetCamera();

    m_Shallow->RenderReflection(m_Scene.GetCamera());
    EXPECT_TRUE(m_Shallow->Update());

    const Ogre::Pass* pass = m_Water->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_EQ(m_Shallow->GetReflectionTexture()->getName(), pass->getTextureUnitState("Reflection")->getTextureName());
}

// With the eye mirrored onto the reflection's clip plane the oblique near
// plane runs through the eye: that frame's reflection is left out.
TEST_F(ShallowWaterTest, AnEyeMirroredOntoTheClipPlaneLeavesTheLastReflection)
{
    const struct
    {
        float shift;
        float height;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {-0.25f, -0.25f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("clip shift " + std::to_string(c.shift) + ", eye at " + std::to_string(c.height));
        MakeWater();
        SetTextureSizes("Hi", float(kShallowWaterSide));
        m_Tuning.SetParameter("Water.ClipPlaneShift", c.shift);
        ASSERT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));
        m_Shallow->AddReflectedObject(AddStandingSquare(0.0f, 2.0f, Ogre::ColourValue::Red));
        Ogre::Camera* camera = m_Scene.GetCamera();
        camera->getParentSceneNode()->setPosition(0.0f, -10.0f, 1.0f);
        m_Shallow->RenderReflection(camera);
        const std::vector<uint8_t> before = m_Scene.ReadTexture(m_Shallow->GetReflectionTexture());
        ASSERT_GT(RedAt(before, kShallowWaterSide, kShallowWaterSide / 2, 39), 200) << "the reflection drawn from above";
        const Ogre::Matrix4 projection = camera->getProjectionMatrix();

        camera->getParentSceneNode()->setPosition(0.0f, -10.0f, c.height);
        m_Shallow->GetWaterSurface().camera = camera;
        m_Shallow->RenderReflection(camera);
        m_Shallow->RenderRefraction(camera);
        EXPECT_TRUE(m_Shallow->Update());

        EXPECT_EQ(before, m_Scene.ReadTexture(m_Shallow->GetReflectionTexture()));
        EXPECT_FALSE(camera->isReflected());
        EXPECT_EQ(projection, camera->getProjectionMatrix());
    }
}

TEST_F(ShallowWaterTest, TheReflectionWaitsWhileTheCameraDoesNotSeeTheWater)
{
    SetTextureSizes("Hi", float(kShallowWaterSide));
    ASSERT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));
    Ogre::Entity* square = AddStandingSquare(0.0f, 2.0f, Ogre::ColourValue::Red);
    m_Shallow->AddReflectedObject(square);
    Ogre::Camera* camera = m_Scene.GetCamera();
    m_Shallow->RenderReflection(camera);
    const std::vector<uint8_t> before = m_Scene.ReadTexture(m_Shallow->GetReflectionTexture());
    ASSERT_GT(RedAt(before, kShallowWaterSide, kShallowWaterSide / 2, 39), 200);

    // Out over the land beyond the pond, looking away from it, with the square moved along.
    Ogre::SceneNode* eye = camera->getParentSceneNode();
    eye->setPosition(0.0f, -200.0f, 1.0f);
    eye->lookAt(Ogre::Vector3(0.0f, -300.0f, 1.0f), Ogre::Node::TS_WORLD);
    square->getParentSceneNode()->setPosition(0.0f, -210.0f, 1.0f);
    m_Shallow->RenderReflection(camera);
    EXPECT_EQ(before, m_Scene.ReadTexture(m_Shallow->GetReflectionTexture()));
}

TEST_F(ShallowWaterTest, TheTexturesFollowTheWindowsPictureWhenItIsResized)
{
    SetTextureSizes("Hi", float(kShallowWaterSide));
    m_Tuning.SetParameter("Water.ReflectionTexture.Smooth.TotalBlur", 3.0f);
    ASSERT_TRUE(m_Shallow->Initialize(m_Scene.GetSceneManager(), m_Tuning, "Water"));
    m_Shallow->AddReflectedObject(AddStandingSquare(0.0f, 2.0f, Ogre::ColourValue::Red));
    const Ogre::Pass* pass = m_Water->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);

    // The window's picture shrinks to half and grows back, as a resized window's does.
    for (const unsigned int part : {2u, 1u})
    {
        SCOPED_TRACE(part);
        m_Scene.GetViewport()->setDimensions(0.0f, 0.0f, 1.0f / float(part), 1.0f / float(part));
        Ogre::Root::getSingleton()._fireFrameStarted();

        const Ogre::TexturePtr depth = m_Shallow->GetWaterSurface().GetDepthTexture();
        for (const Ogre::TexturePtr& picture :
             {m_Shallow->GetReflectionTexture(), m_Shallow->GetRefractionTexture(), depth})
        {
            EXPECT_EQ(kShallowWaterSide / part, picture->getWidth()) << picture->getName();
            EXPECT_EQ(kShallowWaterSide / part, picture->getHeight()) << picture->getName();
        }
        EXPECT_EQ(m_Shallow->GetReflectionTexture(), m_Shallow->GetReflectionBlur()->GetSource());
        EXPECT_EQ(m_Shallow->GetRefractionTexture()->getName(),
                  pass->getTextureUnitState("Refraction")->getTextureName());
        EXPECT_EQ(depth->getName(), pass->getTextureUnitState("Depth")->getTextureName());

        // The mirror image below the water line, drawn into the new texture.
        m_Shallow->RenderReflection(m_Scene.GetCamera());
        const std::vector<uint8_t> pixels = m_Scene.ReadTexture(m_Shallow->GetReflectionTexture());
        EXPECT_GT(RedAt(pixels, kShallowWaterSide / part, kShallowWaterSide / part / 2, 39 / part), 200);
    }
}
