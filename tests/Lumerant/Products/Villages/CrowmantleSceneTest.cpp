// The haunted watermill on its kit: its look (the halos' fog, the background
// colour fixed when the camera is made, the tinted fish, the high water
// following the scene fog, the figures hiding with the people), its sky and
// effects, and its figures (skeletons, spiders).
#include "CrowmantleHarness.h"

#include "Common/Fish/CFishBoidArea.h"
#include "Common/Starry Sky/StarrySky.h"

#include <Boid.h>
#include <EngineLookups.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace
{
class CrowmantleSceneTest : public ::testing::Test
{
protected:
    void Load(const SceneHarnessOptions& options = CrowmantleOptions())
    {
        m_Scene = new OpenCrowmantle();
        m_Harness = LoadCrowmantle(m_Scene, options);
        ASSERT_TRUE(m_Harness);
    }

    void LoadWithValues(const std::string& lines)
    {
        SceneHarnessOptions options = CrowmantleOptions();
        UseCrowmantleValues(options, lines);
        Load(options);
    }

    Ogre::Entity* Entity(const char* name) const { return m_Scene->sceneManager->getEntity(name); }
    Ogre::SceneNode* Node(const char* name) const { return m_Scene->sceneManager->getSceneNode(name); }
    static Ogre::Pass* PassOf(Ogre::Entity* entity) { return FindFirstPass(entity->getSubEntity(0)->getMaterial()); }

    // A picture of one colour.
    static Ogre::TexturePtr PlainTexture(const std::string& name, const Ogre::ColourValue& colour)
    {
        Ogre::Image image(Ogre::PF_BYTE_RGBA, 4, 4);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                image.setColourAt(colour, x, y, 0);
        return Ogre::TextureManager::getSingleton().loadImage(name, Ogre::RGN_DEFAULT, image);
    }

    // Fills the view, 2000 before the current camera (which stands still; its near plane is at 1000), its
    // front towards it: the scene's views are mirrored, so the card turns its back to the eye's axis.
    void CardBeforeCamera(Ogre::Entity* card) const
    {
        const Ogre::Affine3 eye = m_Scene->GetCurrentCamera()->getViewMatrix().inverse();
        Ogre::SceneNode* node = m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode(
            eye * Ogre::Vector3(0, 0, -2000),
            Ogre::Quaternion(eye.linear()) * Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Y));
        node->setScale(20.0f, 20.0f, 20.0f);
        node->attachObject(card);
    }

    // How many pixels of a water's reflection are the given pure colour's (one channel bright, the others dark).
    static size_t PixelsOfChannel(const WatermillWater& water, int channel)
    {
        Ogre::Image picture;
        water.GetReflectionTexture()->convertToImage(picture);
        size_t count = 0;
        for (uint32_t y = 0; y < picture.getHeight(); ++y)
        {
            for (uint32_t x = 0; x < picture.getWidth(); ++x)
            {
                const Ogre::ColourValue colour = picture.getColourAt(x, y, 0);
                const float values[] = {colour.r, colour.g, colour.b};
                if (values[channel] > 0.7f && values[(channel + 1) % 3] < 0.25f && values[(channel + 2) % 3] < 0.25f)
                    ++count;
            }
        }
        return count;
    }

    Ogre::ColourValue Background() const
    {
        return m_Scene->windows.front()->viewport->getBackgroundColour();
    }

    OpenCrowmantle* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};

TEST_F(CrowmantleSceneTest, TheHalosFogModeFollowsFogModeOnceTheirBlendingAddsByAlpha)
{
    const struct
    {
        const char* mode;
        Ogre::FogMode expected;
    } cases[] = {{"0.98", Ogre::FOG_NONE}, {"0.99", Ogre::FOG_EXP}, {"2.98", Ogre::FOG_EXP2}, {"2.99", Ogre::FOG_LINEAR}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        LoadWithValues(std::string("Fog.Mode ") + c.mode + "\nFog.Density 0.0002\nFog.LinearStart 100\nFog.LinearEnd 9000\n");
        Ogre::Entity* halo = Entity("bb2_Lamp_Halo01");
        EXPECT_EQ(61, halo->getRenderQueueGroup());
        const Ogre::Pass* pass = PassOf(halo);
        EXPECT_TRUE(pass->getFogOverride());
        EXPECT_EQ(c.expected, pass->getFogMode());
        EXPECT_EQ(Ogre::ColourValue::Black, pass->getFogColour());
        EXPECT_FLOAT_EQ(0.0002f, pass->getFogDensity());
        EXPECT_FLOAT_EQ(9000.0f, pass->getFogEnd());
        EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, pass->getSourceBlendFactor());
        EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
        EXPECT_FALSE(pass->getDepthWriteEnabled());
        m_Harness.reset();
    }
}

TEST_F(CrowmantleSceneTest, TheBackgroundIsWhatTheTreeHeldWhenTheCameraWasMadeNotWhatTheFileSays)
{
    LoadWithValues("BackgroundColor.R 1\nBackgroundColor.G 1\nBackgroundColor.B 1\n");
    m_Harness->Frame(2);
    EXPECT_EQ(Ogre::ColourValue::Black, Background());
    m_Harness.reset();

    m_Scene = new OpenCrowmantle();
    m_Scene->tuning.SetParameter("BackgroundColor.R", 0.25f);
    m_Scene->tuning.SetParameter("BackgroundColor.B", 0.5f);
    EnterTestWorkingFolder();
    m_Harness = std::make_unique<SceneHarness>(m_Scene, CrowmantleOptions());
    ASSERT_TRUE(m_Harness->Load());
    m_Harness->Frame(2);
    EXPECT_EQ(Ogre::ColourValue(0.25f, 0.0f, 0.5f, 1.0f), Background());
}

// The fish draw in the waters' passes only; a card of a fish's material
// close before the camera, its picture one known colour, shows what the
// main pass would draw of them. The scene fades in from black first.
TEST_F(CrowmantleSceneTest, TheFishShowTheirPictureTimesTwiceTheTint)
{
    SceneHarnessOptions options = CrowmantleOptions();
    options.step = 0.5f;
    Load(options);
    ASSERT_FALSE(m_Scene->GetFishGroups().empty());
    Ogre::Entity* fish = m_Scene->GetFishGroups().front()->GetBoids().front()->GetEntity();
    EXPECT_FALSE(fish->getVisible()) << "seen only through the water over its school";
    // The first school swims below the low water (1), not the high one (0).
    for (size_t water : {0u, 1u})
    {
        const std::vector<Ogre::Entity*>& under = m_Scene->m_water[water].underwaterObjects;
        EXPECT_EQ(water == 1u, std::find(under.begin(), under.end(), fish) != under.end()) << water;
    }
    Ogre::Pass* pass = PassOf(fish);
    ASSERT_EQ("Watermill/FishFragmentProgram", pass->getFragmentProgramName());
    pass->getTextureUnitState(0)->setTexture(PlainTexture("FishTestPicture", Ogre::ColourValue(0.4f, 0.3f, 0.2f)));
    Ogre::Entity* card = m_Scene->sceneManager->createEntity("FishTestCard", Ogre::SceneManager::PT_PLANE);
    card->setMaterial(fish->getSubEntity(0)->getMaterial());
    // The camera takes its place with the first frame.
    m_Harness->Frame(8);
    ASSERT_GE(m_Scene->transitionBrightness, 1.0f);
    CardBeforeCamera(card);

    const struct
    {
        Ogre::ColourValue tint;
        uint32_t pixel;
    } cases[] = {{Ogre::ColourValue(0.5f, 0.5f, 0.5f), 0x664c33}, {Ogre::ColourValue(1.0f, 0.0f, 0.0f), 0xcc0000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.pixel);
        m_Scene->tuning.SetParameter("Fish.DiffuseColor.r", c.tint.r);
        m_Scene->tuning.SetParameter("Fish.DiffuseColor.g", c.tint.g);
        m_Scene->tuning.SetParameter("Fish.DiffuseColor.b", c.tint.b);
        m_Harness->Frame();
        const Ogre::LayerBlendModeEx& blend = pass->getTextureUnitState(0)->getColourBlendMode();
        EXPECT_EQ(Ogre::LBX_MODULATE_X2, blend.operation);
        EXPECT_EQ(Ogre::LBS_MANUAL, blend.source2);
        EXPECT_EQ(c.tint, blend.colourArg2);
        const uint32_t pixel = m_Harness->PixelAt(m_Harness->Width() / 2, m_Harness->Height() / 2);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>(c.pixel >> shift & 0xff), static_cast<int>(pixel >> shift & 0xff), 4) << shift;
    }
}

TEST(CrowmantleKitTest, TheSchoolsAreClonedFromTheWatermillsSharedRiverFish)
{
    const auto bytes = [](const std::string& host) {
        std::ifstream file(SceneKits::FolderOf(host) + "/Fish01.SSS", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string shared = bytes("HaymarrowWallpaper");
    ASSERT_FALSE(shared.empty());
    EXPECT_EQ(shared, bytes("CrowmantleWallpaper"));
}

TEST_F(CrowmantleSceneTest, TheHighWaterTakesTheSceneFogColourNextFrameTheLowWaterKeepsItsOwn)
{
    LoadWithValues("Fog.ColorR 0.3\nFog.WaterDensity 0.001\n");
    m_Harness->Frame();
    const Ogre::ColourValue low = m_Scene->GetWater(1).GetFogColour();
    EXPECT_FLOAT_EQ(0.3f, low.r);
    EXPECT_FLOAT_EQ(0.05f, m_Scene->GetWater(0).GetFogColour().r) << "the kit's Fog.Color.R";
    m_Scene->tuning.SetParameter("Fog.Color.R", 0.9f);
    m_Scene->tuning.SetParameter("Fog.Density", 0.0007f);
    m_Harness->Frame();
    EXPECT_FLOAT_EQ(0.9f, m_Scene->GetWater(0).GetFogColour().r);
    EXPECT_FLOAT_EQ(0.0007f, m_Scene->GetWater(0).GetFogDensity());
    EXPECT_EQ(low, m_Scene->GetWater(1).GetFogColour());
    EXPECT_FLOAT_EQ(0.001f, m_Scene->GetWater(1).GetFogDensity());
}

TEST_F(CrowmantleSceneTest, HidingThePeopleHidesTheWitchesTheImpAndTheCookWithEverythingBelowThem)
{
    Load();
    m_Harness->Frame();
    const char* const figures[] = {"Cook01_body", "Cook01_hat", "Unit_witch01", "Unit_witch02", "Unit_imp01"};
    for (bool visible : {false, true})
    {
        m_Scene->SetUnitsVisible(visible);
        m_Harness->Frame();
        for (const char* name : figures)
            EXPECT_EQ(visible, Entity(name)->getVisible()) << name << " " << visible;
    }
    EXPECT_TRUE(Entity("Skeleton01")->getVisible()) << "the skeletons are no people";
}

TEST_F(CrowmantleSceneTest, TheSkyIsMadeOnceAndOnlyTheLowWaterMirrorsTheMoonAndTheGradient)
{
    Load();
    const CStarrySky* sky = m_Scene->GetStarrySky();
    ASSERT_NE(nullptr, sky);
    m_Scene->InitStarrySky();
    EXPECT_EQ(sky, m_Scene->GetStarrySky());
    const std::vector<Ogre::Entity*>& low = m_Scene->m_water[1].skyObjects;
    const std::vector<Ogre::Entity*>& high = m_Scene->m_water[0].skyObjects;
    const size_t skyCount = sky->GetStarEntities().size() + sky->GetSpaceEntities().size();
    EXPECT_EQ(skyCount + 2, low.size()) << "a second set-up adds nothing";
    ASSERT_GE(low.size(), 2u);
    EXPECT_EQ("Moon_01", low[low.size() - 2]->getName());
    EXPECT_EQ("Skygradient01", low.back()->getName());
    EXPECT_TRUE(high.empty());
    EXPECT_EQ(40, Entity("Moon_01")->getRenderQueueGroup());
    EXPECT_EQ(Ogre::SBF_ONE_MINUS_SOURCE_COLOUR, PassOf(Entity("Moon_01"))->getDestBlendFactor());
    // The backgrounds draw with the sky, without fog or depth.
    for (const char* background : {"Hills_far01", "Forest_far01"})
    {
        EXPECT_EQ(40, Entity(background)->getRenderQueueGroup()) << background;
        EXPECT_EQ(Ogre::FOG_NONE, PassOf(Entity(background))->getFogMode()) << background;
        EXPECT_FALSE(PassOf(Entity(background))->getDepthWriteEnabled()) << background;
    }
    EXPECT_NE(40, Entity("Mill01")->getRenderQueueGroup());
}

// The gradient and the moon, each made one pure colour, in the waters'
// reflections; the gradient, drawn after the moon there, lets it through
// where it is clear.
TEST_F(CrowmantleSceneTest, TheLowWaterMirrorsTheMoonAndTheGradientTheHighWaterNeither)
{
    Load();
    Ogre::TextureUnitState* gradient = PassOf(Entity("Skygradient01"))->getTextureUnitState(0);
    PassOf(Entity("Moon_01"))->getTextureUnitState(0)->setTexture(PlainTexture("MoonTestPicture", Ogre::ColourValue::Red));
    const WatermillWater& high = m_Scene->m_water[0];
    const WatermillWater& low = m_Scene->m_water[1];
    const size_t pixels = low.GetReflectionTexture()->getWidth() * low.GetReflectionTexture()->getHeight();
    const struct
    {
        Ogre::ColourValue gradientColour;
        int channel;
        size_t atLeast;
    } cases[] = {{Ogre::ColourValue::Green, 1, pixels / 4}, {Ogre::ColourValue(0, 1, 0, 0), 0, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel == 1 ? "the gradient" : "the moon behind a clear gradient");
        gradient->setTexture(PlainTexture("GradientTestPicture" + std::to_string(c.channel), c.gradientColour));
        m_Harness->Frame(2);
        EXPECT_GE(PixelsOfChannel(low, c.channel), c.atLeast);
        EXPECT_EQ(0u, PixelsOfChannel(high, c.channel));
    }
    // Not for want of a picture: the high water mirrors the mill.
    Ogre::Image picture;
    high.GetReflectionTexture()->convertToImage(picture);
    bool anything = false;
    for (uint32_t y = 0; y < picture.getHeight() && !anything; ++y)
        for (uint32_t x = 0; x < picture.getWidth() && !anything; ++x)
            anything = picture.getColourAt(x, y, 0).r > 0.05f;
    EXPECT_TRUE(anything);
}

// The gradient's dome holds every camera: drawn first but writing depth, or
// opaque, it would hide the whole valley behind the night sky.
TEST_F(CrowmantleSceneTest, TheMillShowsThroughTheSkyOnceTheSceneHasFadedIn)
{
    SceneHarnessOptions options = CrowmantleOptions();
    options.step = 0.5f;
    Load(options);
    for (const char* sky : {"Skygradient01", "Moon_01"})
    {
        EXPECT_FALSE(PassOf(Entity(sky))->getDepthWriteEnabled()) << sky;
        EXPECT_TRUE(PassOf(Entity(sky))->isTransparent()) << sky;
    }
    m_Harness->Frame(8);
    ASSERT_GE(m_Scene->transitionBrightness, 1.0f);
    const Ogre::Camera* camera = m_Scene->GetCurrentCamera();
    const Ogre::Vector3 mill = camera->getProjectionMatrix() * (camera->getViewMatrix() *
                                                                Entity("Mill01")->getWorldBoundingBox(true).getCenter());
    ASSERT_LT(std::abs(mill.x), 1.0f);
    ASSERT_LT(std::abs(mill.y), 1.0f);
    const auto x = static_cast<unsigned int>((mill.x + 1.0f) * 0.5f * m_Harness->Width());
    const auto y = static_cast<unsigned int>((1.0f - mill.y) * 0.5f * m_Harness->Height());
    // The moonlit wall is bluish grey; the sky over it would leave it black.
    EXPECT_GE(m_Harness->PixelAt(x, y) & 0xff, 40u) << std::hex << m_Harness->PixelAt(x, y);
}

// The backgrounds' list is the kit's text: a line that is no expression is
// logged with the file and its line and skipped, and the other lines still apply.
TEST_F(CrowmantleSceneTest, ABackgroundLineThatIsNoExpressionIsLoggedAndSkipped)
{
    const std::string kit = CrowmantleKitWithout({});
    std::ofstream(kit + "/Backgrounds.txt", std::ios::trunc) << "Hills_(far\nForest_.*\n";
    Load(CrowmantleOptions(kit));
    EXPECT_TRUE(m_Harness->Log().Contains("Backgrounds.txt:1: not a valid expression, skipped: \"Hills_(far\""));
    EXPECT_EQ(Entity("Forest_far01")->getRenderQueueGroup(), 40);
    EXPECT_TRUE(PassOf(Entity("Forest_far01"))->getFogOverride());
    EXPECT_NE(Entity("Hills_far01")->getRenderQueueGroup(), 40);
}

TEST_F(CrowmantleSceneTest, TheFlamesStartApartAtRatesBetweenTwentyAndThirty)
{
    Load();
    std::set<float> rates;
    for (const char* name : {"bb_Candle_flame01", "bb_Brazier_flame01"})
    {
        Ogre::Entity* flame = Entity(name);
        EXPECT_EQ(55, flame->getRenderQueueGroup()) << name;
        const Ogre::TextureUnitState* unit = PassOf(flame)->getTextureUnitState(0);
        ASSERT_EQ(4u, unit->getNumFrames()) << name;
        const float rate = static_cast<float>(unit->getNumFrames()) / unit->getAnimationDuration();
        EXPECT_GE(rate, 20.0f) << name;
        EXPECT_LE(rate, 30.0f) << name;
        rates.insert(rate);
    }
    EXPECT_EQ(2u, rates.size()) << "each its own rate";
    EXPECT_EQ(61, Entity("bb2_Lamp_Halo01")->getRenderQueueGroup()) << "the halos are the fog's, not the flames'";
}

TEST_F(CrowmantleSceneTest, TheSkeletonsLoopOnTheirRigsTheFourthOnlyGetsItsMaterial)
{
    Load();
    const Ogre::MaterialPtr skin = Ogre::MaterialManager::getSingleton().getByName("DiffuseLightmapSkin", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(skin);
    const std::string program = FindFirstPass(skin)->getVertexProgramName();
    ObjectManager& objects = ObjectManager::getSingleton();
    const Ogre::Vector3 fourthAt = Node("Skeleton04_rig")->_getDerivedPosition();
    m_Harness->Frame(20);
    for (const char* name : {"Skeleton01", "Skeleton02", "Skeleton03", "Skeleton04"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(program, PassOf(Entity(name))->getVertexProgramName());
        const std::string rig = std::string(name) + "_metarig";
        if (std::string(name) != "Skeleton04")
        {
            EXPECT_TRUE(objects.GetNodeObject(Node(rig.c_str()))->IsAnimationStarted(true));
        }
    }
    EXPECT_FALSE(m_Scene->sceneManager->hasSceneNode("Skeleton04_metarig"));
    EXPECT_FALSE(objects.GetNodeObject(Node("Skeleton04_rig"))->IsAnimationStarted(true));
    EXPECT_TRUE(fourthAt.positionEquals(Node("Skeleton04_rig")->_getDerivedPosition()));
    EXPECT_EQ(3u, m_Scene->GetSkeletonHeads().size());
}

TEST_F(CrowmantleSceneTest, OnlyTheSpiderWithABlockInTheScriptMoves)
{
    Load();
    Ogre::SceneNode* scripted = Node("Spider01_armature#Spider01Hub");
    Ogre::SceneNode* still = Node("Spider02_armature#Spider02Hub");
    const Ogre::Vector3 scriptedAt = scripted->_getDerivedPosition();
    const Ogre::Vector3 stillAt = still->_getDerivedPosition();
    m_Harness->Frame(30);
    EXPECT_GT(scriptedAt.distance(scripted->_getDerivedPosition()), 20.0f);
    EXPECT_LT(stillAt.distance(still->_getDerivedPosition()), 1.0f) << "resting at its start";
    EXPECT_EQ(5u, m_Scene->GetWitchAnimations().size()) << "two witches, the imp and both spiders";
}

TEST_F(CrowmantleSceneTest, ANearCameraMakesASkeletonSpeakOncePerLookTheNextVoiceAnother)
{
    // The graveyard's camera first, 1400 before the first skeleton.
    LoadWithValues("CameraSelector.InitialCameraGroup 2\nSkeletonHeads.WaitTimeMin 0.1\nSkeletonHeads.WaitTimeMax 0.2\n"
                   "SkeletonHeads.LookTimeMin 0.3\nSkeletonHeads.LookTimeMax 0.4\nSkeletonHeads.CameraDistance 1500\n");
    m_Scene->enableSounds(true);
    const CRandomSelector<OgreBASS::CSound*>& voices = m_Scene->GetSkeletonSounds();
    ASSERT_EQ(8u, voices.m_Items.size());
    const auto spoken = [&voices] {
        int total = 0;
        for (int count : voices.m_UseCounts)
            total += count;
        return total;
    };
    m_Harness->Frame();
    ASSERT_EQ("Camera2_15", m_Scene->GetCurrentCamera()->getName());
    int previous = -1;
    int looks = 0;
    for (int frame = 0; frame < 120; ++frame)
    {
        const int before = spoken();
        m_Harness->Frame();
        const int now = spoken();
        ASSERT_LE(now - before, 3) << "one voice per skeleton and look";
        if (now > before)
        {
            ++looks;
            EXPECT_NE(previous, voices.m_LastIndex);
            previous = voices.m_LastIndex;
        }
    }
    EXPECT_GE(looks, 2);
}
}
