// The Chronelle on its kit under the harness: the watch seen through the
// water, its hands on the wall clock and its date window.
#include "Lumerant/TestSupport/SceneKits.h"
#include "TheChronelle/TheChronelle/TheChronelle.h"

#include <ChronelleKitWriter.h>
#include <HostTestTools.h>
#include <ImageFiles.h>
#include <SceneHarness.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>

#include <OgreBASSSound.h>
#include <OgreEntity.h>
#include <OgreGpuProgramManager.h>
#include <OgreHardwareBuffer.h>
#include <OgreImage.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <string>

namespace
{
std::unique_ptr<SceneHarness> Load(SceneHarnessOptions options = SceneHarnessOptions(), int colorScheme = 0,
                                   const std::string& kit = SceneKits::FolderOf("ChronelleWallpaper"))
{
    EnterTestWorkingFolder();
    options.AddContentFolder(kit);
    auto harness = std::make_unique<SceneHarness>(new TheChronelle(colorScheme), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

TheChronelle* SceneOf(const SceneHarness& harness)
{
    return static_cast<TheChronelle*>(harness.App());
}

// How far a hand has turned about its node's Y axis from its set-up, radians in [0, 2 pi).
float TurnOf(const TheChronelle& scene, int kind)
{
    for (const TheChronelle::THandInfo& hand : scene.GetHands())
    {
        if (hand.kind != kind || hand.node->getName().find("shadow") != std::string::npos)
            continue;
        const Ogre::Quaternion turn = hand.setUpOrientation.Inverse() * hand.node->getOrientation();
        const Ogre::Vector3 z = turn * Ogre::Vector3::UNIT_Z;
        const float angle = std::atan2(z.x, z.z);
        return angle < 0.0f ? angle + 6.2831853f : angle;
    }
    return -1.0f;
}

bool Shown(const SceneHarness& harness, const std::string& entity)
{
    return harness.App()->sceneManager->getEntity(entity)->getVisible();
}

// A copy of the kit whose values end with these lines (the last value of a name counts).
std::string KitWithValues(const std::string& lines)
{
    const std::string kit = TestPaths::MakeTempDir("chronelle-values");
    std::filesystem::copy(SceneKits::FolderOf("ChronelleWallpaper"), kit, std::filesystem::copy_options::recursive);
    std::ofstream(kit + "/values.txt", std::ios::app) << lines;
    return kit;
}

SceneHarnessOptions WithSounds()
{
    SceneHarnessOptions options;
    options.options["EnableSounds"] = "True";
    options.recordSound = true;
    return options;
}

int PlayingDropSounds(TheChronelle& scene)
{
    int playing = 0;
    for (OgreBASS::CSound* sound : scene.GetWaveSounds())
        playing += sound->IsPlaying();
    return playing;
}

int Picks(const TheChronelle3D::CClockWater::TWaveGenerator& generator)
{
    return std::accumulate(generator.sounds.m_UseCounts.begin(), generator.sounds.m_UseCounts.end(), 0);
}

// The next step drops from the first generator only.
void DueDropFromTheFirstGenerator(TheChronelle3D::CClockWater& water)
{
    water.Generators()[0].nextTime = -1.0e6f;
    for (std::size_t i = 1; i < water.Generators().size(); ++i)
        water.Generators()[i].nextTime = 1.0e9f;
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}
}

TEST(TheChronelleSceneTest, TheDialShowsThroughTheRipplingWater)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    harness->Frame(40);
    TheChronelle* scene = SceneOf(*harness);
    EXPECT_FLOAT_EQ(1.0f, scene->transitionBrightness);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    ASSERT_NE(nullptr, scene->GetClockWater());
    EXPECT_EQ(256, scene->GetClockWater()->Columns());
    // The kit's saved state moves the surface from the start.
    EXPECT_NE(scene->GetClockWater()->BaseHeight(), scene->GetClockWater()->Vertices()[100 * 256 / 2 + 100].position[2]);
    // The dial is drawn for the water alone; the water for the main view alone.
    EXPECT_EQ(scene->GetUnderwaterFlag(), scene->sceneManager->getEntity("ground_dial01")->getVisibilityFlags());
    EXPECT_EQ(TheChronelle::MainFlag, scene->GetClockWater()->GetWaterEntity()->getVisibilityFlags());
    // The bright dial fills the middle of the view.
    const uint32_t middle = harness->PixelAt(harness->Width() / 2 + 20, harness->Height() / 2 + 20);
    EXPECT_GT(Channel(middle, 16) + Channel(middle, 8) + Channel(middle, 0), 3 * 150) << std::hex << middle;
}

TEST(TheChronelleSceneTest, TheHandsShowTheLocalTimeAndTheSecondHandStepsByAFifth)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.date = UtcTime(2024, 3, 5, 3, 30, 0);
    const std::unique_ptr<SceneHarness> harness = Load(options);
    ASSERT_TRUE(harness);
    harness->Frame(1);
    const TheChronelle& scene = *SceneOf(*harness);
    EXPECT_NEAR(1.8725958f, TurnOf(scene, 3), 1e-5f);
    EXPECT_NEAR(3.1715927f, TurnOf(scene, 2), 1e-5f);
    // 0.1 s after set-up the second hand still stands on 0; after 7 steps of 1/30 s on 0.2 s.
    const float start = TurnOf(scene, 1);
    EXPECT_NEAR(0.0f, start, 1e-5f);
    harness->Frame(6);
    EXPECT_NEAR(0.2f * 0.104719758f, TurnOf(scene, 1), 1e-4f);
}

TEST(TheChronelleSceneTest, AtMidnightTheDateWindowTurnsInTheFirstFrame)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.date = UtcTime(2024, 6, 1, 23, 59, 59); // a Saturday
    const std::unique_ptr<SceneHarness> harness = Load(options);
    ASSERT_TRUE(harness);
    harness->Frame(1);
    EXPECT_TRUE(Shown(*harness, "Cifra_01"));
    EXPECT_TRUE(Shown(*harness, "Day_07"));
    harness->SetDate(UtcTime(2024, 6, 2, 0, 0, 0));
    harness->Frame(1);
    EXPECT_FALSE(Shown(*harness, "Cifra_01"));
    EXPECT_FALSE(Shown(*harness, "Day_07"));
    EXPECT_TRUE(Shown(*harness, "Cifra_02"));
    EXPECT_TRUE(Shown(*harness, "Day_01")) << "Sunday";
    int shown = 0;
    for (int day = 1; day <= 31; ++day)
        shown += Shown(*harness, "Cifra_" + std::string(day < 10 ? "0" : "") + std::to_string(day));
    EXPECT_EQ(1, shown);
}

TEST(TheChronelleSceneTest, ThePendantHidesAtOnceAndAPhotoThatCannotBeReadShowsTheDefaultPicture)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    harness->Frame(1);
    TheChronelle* scene = SceneOf(*harness);
    scene->SetPendantVisible(false);
    for (const char* name : {"Pendant01", "Photo01", "Photo_blink01"})
        EXPECT_FALSE(Shown(*harness, name)) << name;

    const auto shownPicture = [&] {
        return scene->sceneManager->getEntity("Photo01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)
            ->getTextureUnitState(0)->getTextureName();
    };
    const std::string folder = TestPaths::MakeTempDir("chronelle-photo");
    RgbaImage red = BlankImage(8, 8, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            PutPixel(red, x, y, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(WritePng(folder + "/photo.png", red));
    scene->SetCustomPhoto(folder + "/photo.png");
    harness->Frame(1);
    EXPECT_NE(scene->GetDefaultPhoto(), shownPicture());
    // A missing file and a folder of that name are no pictures.
    for (const std::string& unreadable : {folder + "/missing.png", folder})
    {
        scene->SetCustomPhoto(unreadable);
        harness->Frame(1);
        EXPECT_EQ(scene->GetDefaultPhoto(), shownPicture()) << unreadable;
    }
}

TEST(TheChronelleSceneTest, WithEveryDropSoundPlayingADropGivesUpSilentlyAfterElevenPicks)
{
    const std::unique_ptr<SceneHarness> harness = Load(WithSounds());
    ASSERT_TRUE(harness);
    harness->Frame(1);
    TheChronelle* scene = SceneOf(*harness);
    TheChronelle3D::CClockWater& water = *scene->GetClockWater();
    ASSERT_EQ(8u, scene->GetWaveSounds().size());
    for (OgreBASS::CSound* sound : scene->GetWaveSounds())
        sound->Play(true);
    DueDropFromTheFirstGenerator(water);
    const int before = Picks(water.Generators()[0]);
    water.Step(0.0f);
    EXPECT_EQ(before + 11, Picks(water.Generators()[0]));

    // With one sound free the drop plays a sound within its picks, or none.
    for (OgreBASS::CSound* sound : scene->GetWaveSounds())
        sound->Pause();
    DueDropFromTheFirstGenerator(water);
    const int quiet = Picks(water.Generators()[0]);
    water.Step(0.0f);
    EXPECT_EQ(quiet + 1, Picks(water.Generators()[0])) << "a free sound plays at the first pick";
    EXPECT_EQ(1, PlayingDropSounds(*scene));
}

TEST(TheChronelleSceneTest, TheDropsChannelAtZeroSilencesTheDropsWhileTheWaterMoves)
{
    const std::unique_ptr<SceneHarness> harness = Load(WithSounds());
    ASSERT_TRUE(harness);
    harness->Frame(1);
    TheChronelle* scene = SceneOf(*harness);
    TheChronelle3D::CClockWater& water = *scene->GetClockWater();
    scene->GetWaveSounds()[0]->Play(true);
    scene->SetWaveSoundsVolume(0.0f);
    EXPECT_FALSE(water.GetSoundSwitch());
    EXPECT_FALSE(scene->GetWaveSounds()[0]->IsPlaying()) << "a playing drop pauses";
    for (int drop = 0; drop < 5; ++drop)
    {
        const std::vector<float> heights = water.Selector() ? water.HeightsA() : water.HeightsB();
        DueDropFromTheFirstGenerator(water);
        water.Step(0.0f);
        EXPECT_NE(heights, water.Selector() ? water.HeightsB() : water.HeightsA()) << "the drop still falls";
    }
    EXPECT_EQ(0, PlayingDropSounds(*scene));

    scene->SetWaveSoundsVolume(0.5f);
    EXPECT_TRUE(water.GetSoundSwitch());
    DueDropFromTheFirstGenerator(water);
    water.Step(0.0f);
    EXPECT_EQ(1, PlayingDropSounds(*scene));
}

TEST(TheChronelleSceneTest, AWaterGridOutsideSevenBySevenToSixtyFiveThousandVerticesMakesNoWater)
{
    struct Case
    {
        const char* values;
        bool water;
    };
    const Case cases[] = {
        {"WaterWidth2 6\nWaterHeight2 72\n", false},
        {"WaterWidth2 256\nWaterHeight2 0\n", false},
        {"WaterWidth2 257\nWaterHeight2 256\n", false},
        {"WaterWidth2 7\nWaterHeight2 7\n", true},
        {"WaterWidth2 256\nWaterHeight2 256\n", true},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), 0, KitWithValues(c.values));
        ASSERT_TRUE(harness) << c.values;
        harness->Frame(2);
        EXPECT_EQ(c.water, SceneOf(*harness)->GetClockWater() != nullptr) << c.values;
        EXPECT_EQ(!c.water, harness->Log().Contains("is refused")) << c.values;
        EXPECT_FALSE(harness->Log().Contains("Exception")) << c.values;
    }
}

TEST(TheChronelleSceneTest, TheLeavesTakeTheirOpacityFromLeafAlpha)
{
    for (const int alpha : {255, 0})
    {
        const std::string kit = KitWithValues("LeafAlpha " + std::to_string(alpha) + "\n");
        const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), 0, kit);
        ASSERT_TRUE(harness);
        harness->Frame(1);
        Ogre::Entity* leaf = SceneOf(*harness)->sceneManager->getEntity("listik_1");
        const Ogre::GpuProgramParametersSharedPtr parameters =
            leaf->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
        const Ogre::GpuConstantDefinition* opacity = parameters->_findNamedConstantDefinition("opacity");
        ASSERT_NE(nullptr, opacity) << "the leaf's program reads the opacity";
        EXPECT_FLOAT_EQ(alpha / 255.0f, *parameters->getFloatPointer(opacity->physicalIndex)) << alpha;
    }
}

TEST(TheChronelleSceneTest, ThePhotoIsLaidOutByTheFirstTextureSet)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    Ogre::Pass* pass = SceneOf(*harness)->sceneManager->getEntity("Photo01")->getSubEntity(0)->getMaterial()
                           ->getTechnique(0)->getPass(0);
    ASSERT_TRUE(pass->hasVertexProgram());
    const Ogre::GpuProgramPtr program = pass->getVertexProgram();
    EXPECT_EQ(std::string::npos, program->getParameter("preprocessor_defines").find("USE_TEXCOORD1"))
        << program->getParameter("preprocessor_defines");
    // The kit's own program keeps the define the scene drops.
    const Ogre::GpuProgramPtr kitProgram =
        Ogre::GpuProgramManager::getSingleton().getByName("Chronelle/PhotoVertex", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(kitProgram);
    EXPECT_NE(std::string::npos, kitProgram->getParameter("preprocessor_defines").find("USE_TEXCOORD1"));
}

TEST(TheChronelleSceneTest, NodesNamedBbAndAtLeastTwoCharactersTrackTheCamera)
{
    const std::string kit = KitWithValues("");
    ASSERT_TRUE(ChronelleKit::WriteScene(kit + "/thechronelle01.sss", false, {"bb_x", "bb_xy", "bb2_ab"}));
    const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), 0, kit);
    ASSERT_TRUE(harness);
    harness->Frame(1);
    Ogre::SceneManager* scene = SceneOf(*harness)->sceneManager;
    EXPECT_FALSE(scene->getSceneNode("bb_x")->getAutoTrackTarget());
    for (const char* name : {"bb_xy", "bb2_ab"})
    {
        Ogre::SceneNode* node = scene->getSceneNode(name);
        ASSERT_NE(nullptr, node->getAutoTrackTarget()) << name;
        EXPECT_EQ(SceneOf(*harness)->camera->getParentSceneNode(), node->getAutoTrackTarget()) << name;
        EXPECT_EQ(Ogre::Vector3::UNIT_Y, node->getAutoTrackLocalDirection()) << name;
    }
}

TEST(TheChronelleSceneTest, AUserPhotoShowsInThePendantTheNextFrame)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    harness->Frame(40);
    // Magenta is nowhere in the kit.
    const auto magentaPixels = [&harness] {
        int count = 0;
        for (unsigned y = 0; y < harness->Height(); ++y)
        {
            for (unsigned x = 0; x < harness->Width(); ++x)
            {
                const uint32_t pixel = harness->PixelAt(x, y);
                count += Channel(pixel, 16) > 170 && Channel(pixel, 0) > 170 && Channel(pixel, 8) < 90;
            }
        }
        return count;
    };
    EXPECT_EQ(0, magentaPixels());

    const std::string folder = TestPaths::MakeTempDir("chronelle-pendant");
    RgbaImage magenta = BlankImage(256, 256, 255);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            PutPixel(magenta, x, y, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(WritePng(folder + "/TheChronellePhoto.png", magenta));
    SceneOf(*harness)->SetCustomPhoto(folder + "/TheChronellePhoto.png");
    harness->Frame(1);
    EXPECT_GT(magentaPixels(), 20);
}

namespace
{
// The corners a figure's mesh spans in its XY plane and in its texture.
struct FigureSpan
{
    Ogre::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    Ogre::Vector2 uvLow{1e9f, 1e9f}, uvHigh{-1e9f, -1e9f};
};

FigureSpan SpanOf(const Ogre::Entity* entity)
{
    FigureSpan span;
    const Ogre::SubMesh* sub = entity->getMesh()->getSubMesh(0);
    const Ogre::VertexData* data = sub->useSharedVertices ? entity->getMesh()->sharedVertexData : sub->vertexData;
    const Ogre::VertexElement* position = data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::VertexElement* uv = data->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES);
    const auto read = [&](const Ogre::VertexElement* element, const std::function<void(const float*)>& use) {
        const Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(element->getSource());
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        const auto* bytes = static_cast<const unsigned char*>(lock.pData);
        for (size_t i = 0; i < data->vertexCount; ++i)
        {
            float* values = nullptr;
            element->baseVertexPointerToElement(const_cast<unsigned char*>(bytes + i * buffer->getVertexSize()), &values);
            use(values);
        }
    };
    read(position, [&span](const float* p) {
        span.low.makeFloor({p[0], p[1]});
        span.high.makeCeil({p[0], p[1]});
    });
    read(uv, [&span](const float* t) {
        span.uvLow.makeFloor({t[0], t[1]});
        span.uvHigh.makeCeil({t[0], t[1]});
    });
    return span;
}
}

// The date and weekday figures show their whole picture, the same way up
// and in its proportions: every drawn texel lies inside the part of the
// picture the figure spans, and that part is as wide for its height as the
// figure. A figure that cut the top and bottom rows off a "7" shows a "1".
TEST(TheChronelleSceneTest, TheDateFiguresShowTheirWholePictureUndistorted)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    Ogre::SceneManager* scene = harness->App()->sceneManager;
    std::vector<std::string> names;
    for (int day = 1; day <= 31; ++day)
        names.push_back((day < 10 ? "Cifra_0" : "Cifra_") + std::to_string(day));
    for (int weekday = 1; weekday <= 7; ++weekday)
        names.push_back("Day_0" + std::to_string(weekday));
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const Ogre::Entity* entity = scene->getEntity(name);
        const FigureSpan span = SpanOf(entity);
        const Ogre::TextureUnitState* unit =
            entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0);
        Ogre::Image picture;
        picture.load(unit->getTextureName(), Ogre::RGN_AUTODETECT);
        const float width = static_cast<float>(picture.getWidth()), height = static_cast<float>(picture.getHeight());
        ASSERT_GT(span.uvHigh.x, span.uvLow.x);
        ASSERT_GT(span.uvHigh.y, span.uvLow.y);
        const float shownAspect = (span.uvHigh.x - span.uvLow.x) * width / ((span.uvHigh.y - span.uvLow.y) * height);
        const float figureAspect = (span.high.x - span.low.x) / (span.high.y - span.low.y);
        EXPECT_NEAR(shownAspect, figureAspect, 0.02f * figureAspect);
        int drawn = 0, outside = 0;
        for (size_t y = 0; y < picture.getHeight(); ++y)
        {
            for (size_t x = 0; x < picture.getWidth(); ++x)
            {
                if (picture.getColourAt(x, y, 0).a < 0.5f)
                    continue;
                ++drawn;
                const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
                outside += u < span.uvLow.x || u > span.uvHigh.x || v < span.uvLow.y || v > span.uvHigh.y;
            }
        }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(outside, 0);
    }
}
