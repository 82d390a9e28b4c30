// The snowy night cottage on its kit under the harness: the toys and people
// lit by their nearest lights, the draw order in front, the smokes, the lamp
// ropes, the ice with its live blur and what it shows, the box without
// snow, the falling star and the snow that shows.
#include "CottageScene.h"

#include "Cottage/Belvoren/Belvoren.h"
#include "Cottage/Snowfall/FlakeSight.h"

#include "Common/Effects/Ice.h"
#include "Common/Effects/Snowfall/TSnowfallParticle.h"
#include "Common/Effects/MaterialConstants.h"
#include "Common/Lights/LightSystem.h"

#include <CRandomBlur.h>
#include <WindowRecord.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
Belvoren& SceneOf(const SceneHarness& harness)
{
    return *static_cast<Belvoren*>(harness.App());
}

Ogre::Pass* FirstPassOf(const SceneHarness& harness, const std::string& entity)
{
    return SceneOf(harness).sceneManager->getEntity(entity)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

// Belvoren with its clock standing still and no snow falling.
std::unique_ptr<SceneHarness> LoadStillWithoutSnow()
{
    WalkScene still = BelvorenScene();
    still.options.step = 0.0f;
    auto* belvoren = new Belvoren();
    belvoren->m_snowfallEnabled = false;
    return still.Load(belvoren);
}

// Belvoren whose scene pack lacks some objects: they are gone before the set-up looks for them.
class BelvorenWithout : public Belvoren
{
public:
    bool LoadScene() override
    {
        const bool loaded = Belvoren::LoadScene();
        sceneManager->destroyEntity("Ice02");
        sceneManager->destroySceneNode("Dummy_NoSnow_Max01");
        return loaded;
    }
};

// Paints the blur's two textures magenta, a colour the blur never makes.
void PaintBlur(const CRandomBlur& blur)
{
    for (int i : {0, 1})
        blur.GetTexture(i)->getBuffer()->getRenderTarget()->getViewport(0)->clear(
            Ogre::FBT_COLOUR, Ogre::ColourValue(1.0f, 0.0f, 1.0f, 1.0f));
}

// Whether each texel of one of the blur's textures, row by row, is still painted.
std::vector<bool> PaintedTexels(const CRandomBlur& blur, int texture)
{
    Ogre::HardwarePixelBufferSharedPtr buffer = blur.GetTexture(texture)->getBuffer();
    std::vector<uint8_t> bytes(buffer->getWidth() * buffer->getHeight() * 4);
    buffer->blitToMemory(Ogre::PixelBox(buffer->getWidth(), buffer->getHeight(), 1, Ogre::PF_BYTE_RGBA, bytes.data()));
    std::vector<bool> painted;
    for (size_t p = 0; p < bytes.size(); p += 4)
        painted.push_back(bytes[p] == 255 && bytes[p + 1] == 0 && bytes[p + 2] == 255);
    return painted;
}

// Some settings of the family are read once per process: each test starts afresh.
class BelvorenSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }
};

TEST_F(BelvorenSceneTest, ToysPeopleRopesSmokesAndIceAreDressedAndDrawnInOrder)
{
    auto harness = BelvorenScene().Load(new Belvoren());
    ASSERT_TRUE(harness);
    Belvoren& scene = SceneOf(*harness);
    Ogre::SceneManager* manager = scene.sceneManager;

    // Whole-name match: Toy071 keeps its own material and lights.
    const Ogre::MovableObject::Listener* nearest = scene.GetLightSystem()->GetMovableObjectListener();
    ASSERT_NE(nullptr, nearest);
    EXPECT_EQ(nearest, manager->getEntity("Toy07")->getListener());
    EXPECT_EQ(nearest, manager->getEntity("Toy08")->getListener());
    EXPECT_EQ(nullptr, manager->getEntity("Toy071")->getListener());
    EXPECT_EQ(10.0f, FirstPassOf(*harness, "Toy07")->getDepthBiasConstant());
    EXPECT_EQ(0.0f, FirstPassOf(*harness, "Toy071")->getDepthBiasConstant());
    EXPECT_EQ("Dummy_Toys01", manager->getSceneNode("Dummy_Toys")->getParentSceneNode()->getName());

    const nlohmann::json entities = harness->Dump()["entities"];
    const std::tuple<const char*, int, int> order[] = {
        {"Ice02", 60, 100}, {"Land_road02", 60, 101}, {"Land_road01", 60, 102}, {"Ice01", 53, -1}, {"bb_SmokeA", 61, -1}};
    for (const auto& [entity, group, priority] : order)
    {
        EXPECT_EQ(entities[entity]["renderQueue"], group) << entity;
        if (priority >= 0)
        {
            EXPECT_EQ(entities[entity]["renderQueuePriority"], priority) << entity;
        }
    }

    Ogre::Pass* rope = FirstPassOf(*harness, "bb_Lamps_Rope01");
    EXPECT_EQ(Ogre::SBF_ONE, rope->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE, rope->getDestBlendFactor());
    EXPECT_FALSE(rope->getDepthWriteEnabled());

    // Each smoke scrolls by the parameter of its name's two words, or of "1_1".
    EXPECT_NE(nullptr, FirstPassOf(*harness, "bb_SmokeA")->getTextureUnitState("Lightmap"));
    for (const auto& [parameter, smoke] : {std::pair<const char*, const char*>{"01_02", "bb_Smoke01_02"},
                                           std::pair<const char*, const char*>{"1_1", "bb_SmokeA"}})
    {
        scene.tuning.SetParameter(std::string("SmokeTextured.TextureAnim_Speed.") + parameter, 0.75f);
        const auto& effects = FirstPassOf(*harness, smoke)->getTextureUnitState(0)->getEffects();
        const bool scrolls = std::any_of(effects.begin(), effects.end(), [](const auto& effect) {
            return std::fabs(effect.second.arg1 + 0.75f) < 1e-6f || std::fabs(effect.second.arg2 + 0.75f) < 1e-6f;
        });
        EXPECT_TRUE(scrolls) << smoke;
    }

    // The ice shows the second light map frame on "Lightmap2", and the water's whole reflection.
    EXPECT_FALSE(scene.GetWater().IsReflectionShownByWaterOnly());
    Ogre::Pass* ice = FirstPassOf(*harness, "Ice01");
    EXPECT_EQ(ice->getTextureUnitState("Lightmap")->getFrameTextureName(1),
              ice->getTextureUnitState("Lightmap2")->getTextureName());
    // The scene pack's snow is made of the glittering template.
    EXPECT_EQ("SnowSparkles", Ogre::MaterialManager::getSingleton()
                                  .getByName("Bump_Snow01", Ogre::RGN_AUTODETECT)
                                  ->getTechnique(0)
                                  ->getName());
    EXPECT_TRUE(scene.tuning.HasParameter("Snowfall.Effect.Light.Radius"));
}

TEST_F(BelvorenSceneTest, WithoutIce02TheRoadsComeFirstAndWithoutANoSnowCornerTheSnowHasNoEffects)
{
    auto harness = BelvorenScene().Values({"Snowfall.Effect."}).Load(new BelvorenWithout());
    ASSERT_TRUE(harness);
    const nlohmann::json entities = harness->Dump()["entities"];
    EXPECT_EQ(entities["Land_road02"]["renderQueuePriority"], 100);
    EXPECT_EQ(entities["Land_road01"]["renderQueuePriority"], 101);
    TuningControl& tuning = SceneOf(*harness).tuning;
    for (const char* name : {"Snowfall.Effect.Light.Color.r", "Snowfall.Effect.Light.Position.x",
                             "Snowfall.Effect.Light.Radius", "Snowfall.Effect.Light.ColorBlendDistance",
                             "Snowfall.Effect.ParticleColor.r"})
        EXPECT_FALSE(tuning.HasParameter(name)) << name;
}

TEST_F(BelvorenSceneTest, AStarFliesAboutASecondAtTheDefaultSpeedAndStaysWhenTheSpeedIsZero)
{
    const struct
    {
        const char* speed;
        bool endsInFlight;
    } cases[] = {{"FallingStar.Speed -2\n", false}, {"FallingStar.Speed 0\n", true}};
    for (const auto& c : cases)
    {
        auto harness = BelvorenScene()
                           .Values({"FallingStar."}, std::string(c.speed) + "FallingStar.TimeBetweenStarsMin 0.5\n"
                                                                             "FallingStar.TimeBetweenStarsMax 0.5\n")
                           .Load(new Belvoren());
        ASSERT_TRUE(harness);
        const FallingStar& star = SceneOf(*harness).GetFallingStar();
        int flying = 0;
        for (int frame = 0; frame < 120 && (flying == 0 || star.IsFlying()); ++frame)
        {
            harness->Frame();
            flying += star.IsFlying() ? 1 : 0;
        }
        if (c.endsInFlight)
        {
            EXPECT_TRUE(star.IsFlying()) << c.speed;
        }
        else
        {
            // 120 degrees at 2 radians a second: 1.05 s, 31 or 32 frames of 1/30 s.
            EXPECT_NEAR(1.05 * 30.0, flying, 1.5) << c.speed;
        }
    }
}

TEST_F(BelvorenSceneTest, TheIceBlurFollowsItsSettingsLiveAndTheNextSceneReadsThemAnew)
{
    using Settings = std::tuple<int, int, float>;
    const auto settings = [](const Belvoren& scene) {
        const CRandomBlur* blur = scene.GetIce()->GetBlur();
        return blur ? Settings(blur->iterations, blur->samples, blur->displacement) : Settings(-1, -1, -1.0f);
    };
    const Settings advancedDefaults(2, 8, 0.0006f);
    {
        auto harness = BelvorenScene()
                           .Values({"Ice.Blur"}, "Ice.Blur_UseAdvancedSettings 0\nIce.BlurFactor 9\n")
                           .Load(new Belvoren());
        ASSERT_TRUE(harness);
        Belvoren& scene = SceneOf(*harness);
        harness->Frame();
        const Settings factor = settings(scene);
        EXPECT_NE(advancedDefaults, factor) << "the factor, not the advanced defaults";
        scene.tuning.SetParameter("Ice.Blur_UseAdvancedSettings", 1.0f);
        harness->Frame();
        EXPECT_EQ(advancedDefaults, settings(scene));
        scene.tuning.SetParameter("Ice.Blur_IterNum", 3.0f);
        harness->Frame();
        EXPECT_EQ(Settings(3, 8, 0.0006f), settings(scene));
        scene.tuning.SetParameter("Ice.Blur_UseAdvancedSettings", 0.0f);
        harness->Frame();
        EXPECT_EQ(factor, settings(scene));

        // A constant that the ice's programs do not declare is named in the log.
        SetMaterialProgramParameter(scene.GetIce()->GetMaterials().front(), "NoSuchIceConstant", Ogre::Vector4::ZERO);
        EXPECT_TRUE(harness->Log().Contains("Can't set fragment program parameter NoSuchIceConstant."));
    }
    // The same process, nothing forgotten: the next scene takes its own values.
    auto harness =
        BelvorenScene()
            .Values({"Ice.Blur"}, "Ice.Blur_UseAdvancedSettings 1\nIce.Blur_IterNum 4\nIce.Blur_StepNum 6\n"
                                  "Ice.Blur_Disp 0.001\n")
            .Load(new Belvoren());
    ASSERT_TRUE(harness);
    harness->Frame();
    EXPECT_EQ(Settings(4, 6, 0.001f), settings(SceneOf(*harness)));
}

// The blur's two textures are painted a colour the blur never makes; a
// frame that leaves them painted did not blur. The water draws its
// reflection only while the camera sees it.
TEST_F(BelvorenSceneTest, TheIceBlursItsReflectionAgainOnlyWhenTheWaterDrewItOrTheBlurChanged)
{
    auto harness = LoadStillWithoutSnow();
    ASSERT_TRUE(harness);
    Belvoren& scene = SceneOf(*harness);
    harness->Frame(3);
    const CRandomBlur* blur = scene.GetIce()->GetBlur();
    ASSERT_NE(nullptr, blur);
    const auto paint = [&]() { PaintBlur(*blur); };
    const auto painted = [&]() {
        bool all = true;
        for (int i : {0, 1})
        {
            const std::vector<bool> texels = PaintedTexels(*blur, i);
            all = all && std::all_of(texels.begin(), texels.end(), [](bool texel) { return texel; });
        }
        return all;
    };
    // The water far below the ground: out of any camera's view.
    Ogre::SceneNode* water = scene.sceneManager->getEntity("Water01")->getParentSceneNode();
    const Ogre::Vector3 place = water->getPosition();

    paint();
    harness->Frame();
    EXPECT_FALSE(painted()) << "in view, the reflection drawn anew";

    water->setPosition(place - Ogre::Vector3(0.0f, 0.0f, 1.0e6f));
    harness->Frame();
    const uint64_t draws = scene.GetWater().GetReflectionDraws();
    paint();
    harness->Frame(2);
    EXPECT_EQ(draws, scene.GetWater().GetReflectionDraws()) << "the water out of view";
    EXPECT_TRUE(painted()) << "out of view, the last blur kept";

    scene.tuning.SetParameter("Ice.Blur_Disp", 0.001f);
    harness->Frame();
    EXPECT_FALSE(painted()) << "new settings blur the kept reflection";

    paint();
    water->setPosition(place);
    harness->Frame();
    EXPECT_FALSE(painted()) << "back in view";
}

// The blur's two textures are painted before a frame: the frame draws the
// ice's strip across the window, widened by the blur's reach, and leaves
// the texels elsewhere painted.
TEST_F(BelvorenSceneTest, TheIceBlursItsReflectionOnlyAroundWhereTheIceReadsIt)
{
    auto harness = BelvorenScene().Load(new Belvoren());
    ASSERT_TRUE(harness);
    Belvoren& scene = SceneOf(*harness);
    harness->Frame(3);
    const CRandomBlur* blur = scene.GetIce()->GetBlur();
    ASSERT_NE(nullptr, blur);
    PaintBlur(*blur);
    harness->Frame();

    const Ogre::FloatRect drawn = blur->SourceArea();
    EXPECT_GT(drawn.top, 0.3f);
    EXPECT_LT(drawn.bottom, 0.9f);
    for (int i : {0, 1})
    {
        const size_t width = blur->GetTexture(i)->getWidth();
        const size_t height = blur->GetTexture(i)->getHeight();
        const std::vector<bool> painted = PaintedTexels(*blur, i);
        size_t paintedInside = 0;
        size_t paintedOutside = 0;
        for (size_t y = 0; y < height; ++y)
        {
            const float v = (float(y) + 0.5f) / float(height);
            const bool inside = v > drawn.top && v < drawn.bottom;
            for (size_t x = 0; x < width; ++x)
                (inside ? paintedInside : paintedOutside) += painted[y * width + x] ? 1 : 0;
        }
        EXPECT_EQ(0u, paintedInside) << "texture " << i << " drawn where the ice reads";
        EXPECT_GT(paintedOutside, width * height / 2) << "texture " << i << " left as it was elsewhere";
    }
}

// The window's picture shrinks to half and grows back, as a resized
// window's does: the water draws a reflection of the new size, and the ice
// blurs that one.
TEST_F(BelvorenSceneTest, TheIceBlursTheWatersReflectionOfAResizedWindow)
{
    auto harness = LoadStillWithoutSnow();
    ASSERT_TRUE(harness);
    Belvoren& scene = SceneOf(*harness);
    harness->Frame();
    Ogre::Viewport* viewport = scene.windows.front()->viewport;
    for (const unsigned int part : {2u, 1u})
    {
        viewport->setDimensions(0.0f, 0.0f, 1.0f / float(part), 1.0f / float(part));
        harness->Frame();
        const Ogre::TexturePtr& reflection = scene.GetWater().GetReflectionTexture();
        EXPECT_EQ(harness->Width() / part, reflection->getWidth()) << part;
        EXPECT_EQ(reflection, scene.GetIce()->GetBlur()->GetSource()) << part;
    }
}

// The ice's pixels are those that hiding it changes; its tint, its
// projection and its blur repaint them while they are changed, and setting
// them back restores them. The clock stands still and no snow falls, but
// the ice still mirrors a little movement from frame to frame.
TEST_F(BelvorenSceneTest, TheIcePaintsItsBlurredTintedReflection)
{
    auto harness = LoadStillWithoutSnow();
    ASSERT_TRUE(harness);
    Belvoren& scene = SceneOf(*harness);
    const auto frame = [&harness]() {
        harness->Frame();
        return harness->Pixels();
    };
    const auto differs = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i) {
        return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 6;
    };
    harness->Frame(3);
    const std::vector<uint8_t> shown = frame();
    Ogre::Entity* ice = scene.sceneManager->getEntity("Ice01");
    ice->setVisible(false);
    const std::vector<uint8_t> hidden = frame();
    ice->setVisible(true);
    std::vector<size_t> icePixels;
    for (size_t i = 0; i + 3 < shown.size(); i += 4)
    {
        if (differs(shown, hidden, i))
            icePixels.push_back(i);
    }
    const auto changedIcePixels = [&]() {
        const std::vector<uint8_t> now = frame();
        return std::count_if(icePixels.begin(), icePixels.end(), [&](size_t i) { return differs(now, shown, i); });
    };
    ASSERT_GT(icePixels.size(), 1000u);
    // What the moving scene does to the ice's pixels from frame to frame.
    const long moving = changedIcePixels();
    const long repainted = moving + long(icePixels.size()) / 3;

    TuningControl& tuning = scene.tuning;
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, float>> values;
    } cases[] = {
        {"untinted black", {{"Ice.Bump.ReflectionColor.R", 0.0f}, {"Ice.Bump.ReflectionColor.G", 0.0f},
                            {"Ice.Bump.ReflectionColor.B", 0.0f}}},
        {"projected to one corner", {{"Ice.Bump.ProjectionScale.x", 0.0f}, {"Ice.Bump.ProjectionScale.y", 0.0f}}},
        {"blurred harder", {{"Ice.Blur_UseAdvancedSettings", 0.0f}, {"Ice.BlurFactor", 60.0f}}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::pair<const char*, float>> kept;
        for (const auto& [name, value] : c.values)
        {
            kept.emplace_back(name, tuning.GetParameter(name, 0.0f).Value);
            tuning.SetParameter(name, value);
        }
        EXPECT_GT(changedIcePixels(), repainted) << c.what;
        for (const auto& [name, value] : kept)
            tuning.SetParameter(name, value);
        EXPECT_LT(changedIcePixels(), moving + long(icePixels.size()) / 10) << c.what << " undone";
    }
}

TEST_F(BelvorenSceneTest, FallingFlakesLightPixels)
{
    auto harness = BelvorenScene().Load(new Belvoren());
    ASSERT_TRUE(harness);
    Belvoren& scene = SceneOf(*harness);
    const auto bright = [&harness]() {
        int count = 0;
        for (unsigned y = 0; y < harness->Height(); ++y)
            for (unsigned x = 0; x < harness->Width(); ++x)
            {
                const uint32_t rgb = harness->PixelAt(x, y);
                count += ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) > 3 * 200 ? 1 : 0;
            }
        return count;
    };
    harness->Frame(2);
    Ogre::Entity* flakes = scene.GetSnowfall().renderer.GetGeometry().GetEntity();
    ASSERT_NE(nullptr, flakes);
    EXPECT_GT(scene.GetSnowfall().collection->Size(), 5000u) << "warmed up";
    const std::vector<Cottage3D::TSnowfallParticle>& flakeSlots = scene.GetSnowfall().collection->GetParticles();
    const auto live = static_cast<size_t>(
        std::count_if(flakeSlots.begin(), flakeSlots.end(), [](const Cottage3D::TSnowfallParticle& flake) { return !flake.dead; }));
    EXPECT_LT(live, flakeSlots.size()) << "some slots wait for a rebirth";
    const Cottage3D::FlakeSight sight(scene.GetCurrentCamera());
    const auto inSight = static_cast<size_t>(
        std::count_if(flakeSlots.begin(), flakeSlots.end(), [&sight](const Cottage3D::TSnowfallParticle& flake) {
            return !flake.dead && sight.MayShow(flake.renderPosition, flake.size);
        }));
    EXPECT_LT(inSight, live * 3 / 4) << "many flakes are behind the camera";
    EXPECT_EQ(6 * inSight, flakes->getMesh()->getSubMesh(0)->indexData->indexCount)
        << "the quads of the live flakes in sight are drawn, not the others, the dead slots' or the empty rest";
    const int withSnow = bright();
    flakes->setVisible(false);
    harness->Frame();
    EXPECT_GT(withSnow, bright() + 20);
}

TEST_F(BelvorenSceneTest, TheFlakesOutOfSightAreNotDrawnAndThePictureIsTheSame)
{
    auto harness = BelvorenScene().Load(new Belvoren());
    ASSERT_TRUE(harness);
    Belvoren& scene = SceneOf(*harness);
    harness->Frame(3);
    Ogre::Camera* camera = scene.GetCurrentCamera();
    // The scene as the camera sees it now, drawn into a texture of the window's size.
    const Ogre::TexturePtr picture = Ogre::TextureManager::getSingleton().createManual(
        "FlakeSightPicture", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, harness->Width(), harness->Height(), 0,
        Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = picture->getBuffer()->getRenderTarget();
    target->addViewport(camera)->setOverlaysEnabled(false);
    target->setAutoUpdated(false);
    const auto drawn = [&]() {
        target->update();
        return BytesOf(picture);
    };
    const Ogre::SubMesh& quads = *scene.GetSnowfall().renderer.GetGeometry().GetEntity()->getMesh()->getSubMesh(0);
    const size_t inSightQuads = quads.indexData->indexCount / 6;
    const std::vector<uint8_t> inSight = drawn();
    ASSERT_EQ(inSight, drawn()) << "the same scene draws the same picture";
    // Every live flake written again, as if no camera told which can show.
    Snow::SnowfallCamera() = nullptr;
    scene.GetSnowfall().renderer.Render();
    EXPECT_GT(quads.indexData->indexCount / 6, inSightQuads * 4 / 3);
    EXPECT_TRUE(drawn() == inSight);
    Snow::SnowfallCamera() = camera;
    Ogre::TextureManager::getSingleton().remove(picture);
}
}
