// The caustic light on the pond's kit: which materials become receivers and
// how, the switch, and the brightness texture's levels.
#include "Lotavane/Caustics/CCausticProjector.h"
#include "Lotavane/Lotavane/Lotavane.h"

#include <BatchesSentBy.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreManualObject.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <memory>

using Lotavane3D::CCausticProjector;
using Lotavane3D::CLotavane;
using Lotavane3D::CWaterHeightField;

namespace
{
class CausticProjectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
        options.options["FishCount"] = "0";
        pond = new CLotavane();
        pond->underwaterTextureWidth = 256;
        harness = std::make_unique<SceneHarness>(pond, options);
        ASSERT_TRUE(harness->Load());
        harness->Frame();
    }

    // A material of one pass with the named texture units.
    static Ogre::MaterialPtr MakeMaterial(const std::string& name, std::initializer_list<const char*> units)
    {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        for (const char* unit : units)
            pass->createTextureUnitState("white.png")->setName(unit);
        material->load();
        return material;
    }

    bool IsReceiver(const std::string& name) const
    {
        const auto& receivers = pond->Caustic().Receivers();
        return std::any_of(receivers.begin(), receivers.end(),
                           [&name](const Ogre::MaterialPtr& material) { return material->getName() == name; });
    }

    static Ogre::TextureUnitState* CausticUnit(const std::string& material)
    {
        return Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0)->getTextureUnitState(
            "Caustic");
    }

    CLotavane* pond = nullptr;
    std::unique_ptr<SceneHarness> harness;
};
}

TEST_F(CausticProjectorTest, AMaterialOfOneUnitBecomesACausticFloorKeepingItsDepthTestAndSorting)
{
    CCausticProjector& caustic = pond->Caustic();
    ASSERT_TRUE(caustic.IsInitialised());
    // The kit's floor is one already.
    EXPECT_TRUE(IsReceiver("Pond Floor"));
    ASSERT_TRUE(CausticUnit("Pond Floor"));
    EXPECT_EQ(CausticUnit("Pond Floor")->getTextureName(), caustic.CausticTexture()->getName());
    // The floor keeps its own picture under the light.
    const Ogre::TextureUnitState* floorPicture =
        Ogre::MaterialManager::getSingleton().getByName("Pond Floor")->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse");
    ASSERT_TRUE(floorPicture);
    EXPECT_EQ(floorPicture->getTextureName().rfind("pond_floor", 0), 0u) << floorPicture->getTextureName();

    Ogre::MaterialPtr single = MakeMaterial("Single Unit", {"Diffuse"});
    single->getTechnique(0)->getPass(0)->setDepthFunction(Ogre::CMPF_GREATER_EQUAL);
    single->getTechnique(0)->getPass(0)->setTransparentSortingForced(true);
    MakeMaterial("No Unit", {});
    MakeMaterial("Two Units", {"Diffuse", "Environment"});
    Ogre::MaterialPtr own = MakeMaterial("Own Caustic Pass", {"Diffuse"});
    own->getTechnique(0)->createPass()->setName("Caustic");
    own->load();
    for (const char* name : {"Single Unit", "No Unit", "Two Units", "Own Caustic Pass"})
        caustic.AddMaterial(name);

    Ogre::Pass* clone = Ogre::MaterialManager::getSingleton().getByName("Single Unit")->getTechnique(0)->getPass(0);
    ASSERT_TRUE(clone->getTextureUnitState("Caustic"));
    EXPECT_EQ(clone->getTextureUnitState("Caustic")->getTextureAddressingMode().u, Ogre::TAM_BORDER);
    EXPECT_EQ(clone->getDepthFunction(), Ogre::CMPF_GREATER_EQUAL);
    EXPECT_TRUE(clone->getTransparentSortingForced());
    EXPECT_TRUE(clone->hasVertexProgram());
    ASSERT_TRUE(clone->getTextureUnitState("Diffuse"));
    EXPECT_EQ(clone->getTextureUnitState("Diffuse")->getTextureName(), "white.png");
    EXPECT_TRUE(IsReceiver("Single Unit"));
    for (const char* refused : {"No Unit", "Two Units"})
    {
        EXPECT_FALSE(IsReceiver(refused)) << refused;
        EXPECT_TRUE(harness->Log().Contains(std::string("Can't initialize caustic material for \"") + refused + "\"."))
            << refused;
    }
    EXPECT_FALSE(IsReceiver("Own Caustic Pass"));
    EXPECT_FALSE(harness->Log().Contains("Own Caustic Pass"));
}

TEST_F(CausticProjectorTest, SwitchedOffTheReceiversShowGreyAndOnTheLightAgain)
{
    const std::string texture = pond->Caustic().CausticTexture()->getName();
    pond->m_causticsOn = false;
    harness->Frame();
    EXPECT_EQ(CausticUnit("Pond Floor")->getTextureName(), "grey.png");
    pond->m_causticsOn = true;
    harness->Frame();
    EXPECT_EQ(CausticUnit("Pond Floor")->getTextureName(), texture);
    // "Caustic.Bright" above 0 darkens the light's ground.
    pond->tuning.SetParameter("Caustic.Bright", 0.01f);
    const Ogre::GpuProgramParametersSharedPtr fragment =
        Ogre::MaterialManager::getSingleton().getByName("Pond Floor")->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    float base[4] = {};
    fragment->_readRawConstants(fragment->getConstantDefinition("causticBaseColor").physicalIndex, 4, base);
    EXPECT_FLOAT_EQ(base[0], 0.25f);
}

TEST_F(CausticProjectorTest, TheLightIsDrawnOnlyWhileTheCameraSeesWhatCatchesIt)
{
    CCausticProjector& caustic = pond->Caustic();
    // A new surface at every drawing.
    uint64_t surface = 1000;
    const auto batches = [this, &caustic, &surface] {
        return BatchesSentBy([this, &caustic, &surface] {
            caustic.Render(Ogre::Vector3(0.0f, 0.0f, -505.0f), pond->Water().WaterEntity(), ++surface);
        });
    };
    EXPECT_GT(batches(), 0u);

    // Raised high above the pond and turned to the sky, the camera sees
    // neither the floor nor a koi.
    Ogre::SceneNode* node = pond->camera->getParentSceneNode();
    const Ogre::Quaternion facing = node->getOrientation();
    const Ogre::Vector3 standing = node->getPosition();
    node->translate(0.0f, 0.0f, 5000.0f);
    node->pitch(Ogre::Degree(180.0f));
    EXPECT_EQ(0u, batches());

    node->setPosition(standing);
    node->setOrientation(facing);
    EXPECT_GT(batches(), 0u);
}

// The light is drawn again only when the water's surface or what the light
// is drawn with has changed since the last drawing.
TEST_F(CausticProjectorTest, TheLightIsDrawnAgainOnlyWhenTheWaterOrTheLightHasChanged)
{
    CCausticProjector& caustic = pond->Caustic();
    Ogre::Entity* water = pond->Water().WaterEntity();
    const Ogre::Vector3 target(0.0f, 0.0f, -505.0f);
    struct Case
    {
        const char* name;
        std::function<void(uint64_t& surface, Ogre::Vector3& target)> change;
    };
    const std::vector<Case> cases = {
        {"the surface", [](uint64_t& surface, Ogre::Vector3&) { ++surface; }},
        {"the target", [](uint64_t&, Ogre::Vector3& at) { at.x += 10.0f; }},
        {"the refraction", [&caustic](uint64_t&, Ogre::Vector3&) { caustic.refraction += 1.0f; }},
        {"the light's way", [&caustic](uint64_t&, Ogre::Vector3&) { caustic.lightDirection = -Ogre::Vector3::UNIT_Z; }},
        {"the projection", [&caustic](uint64_t&, Ogre::Vector3&) { caustic.projectionWidth *= 2.0f; }},
        {"the mipmap bias", [&caustic](uint64_t&, Ogre::Vector3&) { caustic.SetMipmapBias(0.5f); }},
        {"the ground colour", [&caustic](uint64_t&, Ogre::Vector3&) { caustic.SetBaseColour(0.25f, 0.25f, 0.25f, 1.0f); }},
        {"the water's place", [water](uint64_t&, Ogre::Vector3&) { water->getParentSceneNode()->translate(0.0f, 0.0f, 1.0f); }},
    };
    uint64_t surface = 1;
    Ogre::Vector3 at = target;
    const auto batches = [&] { return BatchesSentBy([&] { caustic.Render(at, water, surface); }); };
    batches();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0u, batches());
        c.change(surface, at);
        EXPECT_GT(batches(), 0u);
    }
}

// A frame in which the water takes no step copies no vertices: the light
// sees the same surface number and is not drawn again.
TEST_F(CausticProjectorTest, AFrameWithoutAWaterStepLeavesTheSurfaceAsItIs)
{
    CCausticProjector& caustic = pond->Caustic();
    Ogre::Entity* water = pond->Water().WaterEntity();
    // Where the pond's frame aims the light ("Caustic.CameraTargetZ").
    const Ogre::Vector3 centre = pond->Water().FootprintCentre();
    const Ogre::Vector3 target(centre.x, centre.y, -505.0f);
    pond->Water().updatesPerSecond = 0.001f;
    harness->Frame(2);
    const uint64_t surface = pond->Water().UploadedSurface();
    harness->Frame();
    EXPECT_EQ(surface, pond->Water().UploadedSurface());
    EXPECT_EQ(0u, BatchesSentBy([&] { caustic.Render(target, water, pond->Water().UploadedSurface()); }));

    pond->Water().updatesPerSecond = 1000.0f;
    harness->Frame();
    EXPECT_NE(surface, pond->Water().UploadedSurface());
    EXPECT_GT(BatchesSentBy([&] { caustic.Render(target, water, pond->Water().UploadedSurface()); }), 0u);
}

// The water's grid reaches well beyond the light's window: the cells whose
// light lands outside the texture are left out, and the texture comes out
// as from the whole mesh, wherever the light is aimed.
TEST_F(CausticProjectorTest, TheLightDrawsOnlyTheCellsThatLandInItsTextureWithTheSamePicture)
{
    harness->Frame(60);
    CCausticProjector& caustic = pond->Caustic();
    Ogre::Entity* water = pond->Water().WaterEntity();
    const Ogre::Vector3 centre = pond->Water().FootprintCentre();
    const Ogre::TexturePtr& texture = caustic.CausticTexture();
    const auto width = static_cast<size_t>(texture->getWidth());
    const auto height = static_cast<size_t>(texture->getHeight());
    const auto picture = [&] {
        std::vector<uint8_t> texels(4 * width * height);
        texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, texels.data()));
        return texels;
    };
    ASSERT_TRUE(pond->Water().VerticesUploaded());
    // The whole texture.
    caustic.SetReaders({}, 0.0f, 0.0f);
    struct Case
    {
        const char* name;
        Ogre::Vector3 shift;
        // Of the whole mesh's triangles, at most.
        double share;
    };
    const Case cases[] = {
        // The kit's light window takes about half of the grid.
        {"at the pond's centre", Ogre::Vector3::ZERO, 0.75},
        {"toward a corner", Ogre::Vector3(300.0f, -200.0f, 0.0f), 0.6},
        {"beside the pond", Ogre::Vector3(6000.0f, 0.0f, 0.0f), 0.0},
    };
    uint64_t surface = 1000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Ogre::Vector3 target(centre.x + c.shift.x, centre.y + c.shift.y, -505.0f);
        const size_t whole = TrianglesSentBy([&] { caustic.Render(target, water, ++surface); });
        const std::vector<uint8_t> wholePicture = picture();
        const size_t landing = TrianglesSentBy([&] { caustic.Render(target, water, ++surface, &pond->Water()); });
        EXPECT_GT(whole, 0u);
        EXPECT_LE(landing, static_cast<size_t>(static_cast<double>(whole) * c.share));
        EXPECT_EQ(c.share > 0.0, landing > 0u);
        EXPECT_TRUE(wholePicture == picture());
    }
}

// The pond's receivers look up only part of the texture: the light is drawn
// only there, and the underwater picture comes out as with the whole light.
TEST_F(CausticProjectorTest, TheLightIsDrawnOnlyWhereTheReceiversLookItUp)
{
    harness->Frame(60);
    CCausticProjector& caustic = pond->Caustic();
    CWaterHeightField& field = pond->Water();
    const Ogre::Vector3 centre = field.FootprintCentre();
    const Ogre::Vector3 target(centre.x, centre.y, -505.0f);
    Ogre::RenderTarget* underwater = pond->UnderwaterTexture()->getBuffer()->getRenderTarget();
    const auto picture = [underwater] {
        std::vector<uint8_t> texels(4 * underwater->getWidth() * underwater->getHeight());
        underwater->copyContentsToMemory(
            Ogre::Box(0, 0, underwater->getWidth(), underwater->getHeight()),
            Ogre::PixelBox(underwater->getWidth(), underwater->getHeight(), 1, Ogre::PF_BYTE_RGBA, texels.data()));
        return texels;
    };
    uint64_t surface = 1000;
    const auto lightAndPicture = [&](size_t& triangles) {
        triangles = TrianglesSentBy([&] { caustic.Render(target, field.WaterEntity(), ++surface, &field); });
        underwater->update();
        return picture();
    };
    size_t whole = 0, read = 0;
    caustic.SetReaders({}, 0.0f, 0.0f);
    const std::vector<uint8_t> wholePicture = lightAndPicture(whole);
    pond->SetCausticReaders();
    const std::vector<uint8_t> readPicture = lightAndPicture(read);
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, whole * 3 / 4);
    EXPECT_TRUE(wholePicture == readPicture);
}

TEST_F(CausticProjectorTest, EachBrightnessLevelIsOneStepFromTheLast)
{
    CCausticProjector projector;
    ASSERT_TRUE(projector.Init(64, 64, 1.0f, -0.1f, pond->sceneManager));
    const Ogre::TexturePtr& bright = projector.BrightTexture();
    ASSERT_GE(bright->getNumMipmaps(), 2u);
    const uint8_t expected[] = {255, 229, 204};
    for (uint32_t level = 0; level < 3; ++level)
    {
        std::vector<uint8_t> texels(4 * (256 >> level) * (256 >> level));
        const Ogre::PixelBox box(256 >> level, 256 >> level, 1, Ogre::PF_BYTE_RGBA, texels.data());
        bright->getBuffer(0, level)->blitToMemory(box);
        EXPECT_EQ(texels[0], expected[level]) << "level " << level;
        EXPECT_EQ(texels[texels.size() - 3], expected[level]) << "level " << level;
    }
}

TEST_F(CausticProjectorTest, TheWavesDrawALightPatternWellBeyondOneStepOfTheTexture)
{
    // Five seconds of waves: the surface's crowding and spreading must show
    // as many brightness levels, not the flat ground colour with a speck.
    harness->Frame(150);
    const Ogre::TexturePtr& texture = pond->Caustic().CausticTexture();
    const auto width = static_cast<size_t>(texture->getWidth());
    const auto height = static_cast<size_t>(texture->getHeight());
    std::vector<uint8_t> texels(4 * width * height);
    texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, texels.data()));
    std::set<uint8_t> levels;
    for (size_t i = 0; i < texels.size(); i += 4)
        levels.insert(texels[i]);
    EXPECT_GE(levels.size(), 8u);
    EXPECT_GE(*levels.rbegin() - *levels.begin(), 80);
}

TEST_F(CausticProjectorTest, TheProjectedPatternLiesWhereTheLightDrewItNotMirrored)
{
    // A bright patch off the centre in both directions, on a flat surface so
    // that it lands straight below itself: the receivers must look it up
    // where the light drew it. A mirrored projection swaps the sides.
    CCausticProjector projector;
    ASSERT_TRUE(projector.Init(64, 64, 1.0f, 0.0f, pond->sceneManager));
    projector.projectionWidth = 900.0f;
    projector.projectionHeight = 900.0f;
    projector.bottomHeight = -500.0f;
    const Ogre::Vector3 target(0.0f, 0.0f, -500.0f);
    const Ogre::Vector3 patch(150.0f, 60.0f, -500.0f);
    Ogre::ManualObject* quad = pond->sceneManager->createManualObject("Asymmetric Patch");
    quad->begin("Caustic", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (const auto& corner : {Ogre::Vector2(-30, -30), Ogre::Vector2(30, -30), Ogre::Vector2(30, 30), Ogre::Vector2(-30, 30)})
    {
        quad->position(patch.x + corner.x, patch.y + corner.y, 0.0f);
        quad->normal(Ogre::Vector3::UNIT_Z);
    }
    quad->quad(0, 1, 2, 3);
    quad->end();
    quad->convertToMesh("Asymmetric Patch.mesh");
    Ogre::Entity* entity = pond->sceneManager->createEntity("Asymmetric Patch.mesh");
    projector.Render(target, entity, 1);

    const Ogre::TexturePtr& texture = projector.CausticTexture();
    const auto size = static_cast<size_t>(texture->getWidth());
    std::vector<uint8_t> texels(4 * size * size);
    texture->getBuffer()->blitToMemory(Ogre::PixelBox(size, size, 1, Ogre::PF_BYTE_RGBA, texels.data()));
    // Rows as the sampler reads them: the first row is v = 0.
    double u = 0.0, v = 0.0;
    int lit = 0;
    for (size_t row = 0; row < size; ++row)
        for (size_t column = 0; column < size; ++column)
            if (texels[4 * (row * size + column)] > 200)
            {
                u += (column + 0.5) / size;
                v += (row + 0.5) / size;
                ++lit;
            }
    ASSERT_GT(lit, 0);
    u /= lit;
    v /= lit;
    // The receivers see the texture spread over twice the light's window.
    const Ogre::Vector4 looked = projector.Projection() * Ogre::Vector4(patch.x, patch.y, patch.z, 1.0f);
    const double expectedU = 0.5 + 2.0 * (looked.x - 0.5), expectedV = 0.5 + 2.0 * (looked.y - 0.5);
    EXPECT_NEAR(u, expectedU, 0.04);
    EXPECT_NEAR(v, expectedV, 0.04);
    EXPECT_GT(std::abs(expectedU - 0.5), 0.1);
    EXPECT_GT(std::abs(expectedV - 0.5), 0.03);
    pond->sceneManager->destroyEntity(entity);
    pond->sceneManager->destroyManualObject(quad);
    projector.Release();
}
