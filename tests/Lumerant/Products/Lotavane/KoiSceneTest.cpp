// The koi in the pond on its kit under the harness: the fish set-up and its
// values, the swim through the cage grid, the skins and the pose at the surface.
#include "Lotavane/Caustics/CCausticProjector.h"
#include "Lotavane/Fish/CFishObjectControl.h"
#include "Lotavane/Fish/CFishSpeedControl.h"
#include "Lotavane/Fish/CFishWaveEmitter.h"
#include "Lotavane/Lotavane/Lotavane.h"

#include <CGlobalTimer.h>
#include <HostTestTools.h>
#include <LogCapture.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Lotavane3D;

namespace
{
std::unique_ptr<SceneHarness> LoadKoiPond(CLotavane* pond, const std::string& fishCount, uint32_t seed = 1)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
    options.options["FishCount"] = fishCount;
    options.seed = seed;
    pond->underwaterTextureWidth = 256;
    auto harness = std::make_unique<SceneHarness>(pond, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

CFishGroup& Koi(CLotavane* pond)
{
    return *pond->AquaSystem()->groups.front();
}

void RegisterSkins(CLotavane* pond, int count)
{
    for (int skin = 0; skin < count; ++skin)
        pond->AquaSystem()->RegisterFishSkin(skin);
}

bool Finite(const Ogre::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(KoiSceneTest, EightKoiSwimThroughTheCageGridAndStartOutOfView)
{
    auto* pond = new CLotavane();
    auto harness = LoadKoiPond(pond, "8");
    ASSERT_TRUE(harness);
    RegisterSkins(pond, 10);
    CFishGroup& koi = Koi(pond);
    ASSERT_EQ(koi.koi.size(), 8u);
    // The kit's box in the pond is stamped into the grid for good.
    const CAquaVolume& volume = pond->AquaSystem()->volumes.front();
    int permanent = 0;
    for (int x = 0; x < volume.CellCount(0); ++x)
        for (int y = 0; y < volume.CellCount(1); ++y)
            for (int z = 0; z < volume.CellCount(2); ++z)
                permanent += volume.Cell(x, y, z).occupancy == CAquaVolume::kPermanent ? 1 : 0;
    EXPECT_GT(permanent, 0);

    std::set<unsigned int> swam;
    std::map<unsigned int, bool> wasReady;
    int acceptedPaths = 0;
    for (int frame = 0; frame < 3000; ++frame)
    {
        harness->Frame();
        const CAquaVolume& used = *koi.volume;
        for (auto& fish : koi.koi)
        {
            CFishPathPlanner& planner = fish->Planner();
            ASSERT_TRUE(Finite(fish->Head().position)) << "frame " << frame;
            ASSERT_TRUE(std::isfinite(fish->SwimDistance())) << "frame " << frame;
            if (planner.IsReady() && !wasReady[fish->Index()])
            {
                ++acceptedPaths;
                EXPECT_FALSE(planner.IsInVisibleRect(planner.Path().ControlPoint(0, 0))) << "frame " << frame;
            }
            wasReady[fish->Index()] = planner.IsReady();
            if (fish->IsSwimming())
                swam.insert(fish->Index());
        }
        // A marked cell belongs to one koi, and only to a koi that holds a path.
        if (frame % 10 == 0)
            for (int x = 0; x < used.CellCount(0); ++x)
                for (int y = 0; y < used.CellCount(1); ++y)
                    for (int z = 0; z < used.CellCount(2); ++z)
                    {
                        const CAquaVolume::TCageInfo& cell = used.Cell(x, y, z);
                        if (cell.occupancy == CAquaVolume::kPermanent || cell.occupancy == 0)
                            continue;
                        ASSERT_LT(static_cast<int8_t>(cell.occupancy), 100);
                        ASSERT_GE(cell.owner, 1);
                        ASSERT_LE(cell.owner, 8);
                    }
    }
    EXPECT_GE(swam.size(), 6u);
    EXPECT_GT(acceptedPaths, 8);
}

TEST(KoiSceneTest, FishValuesFollowTheViewAndTheTuningValues)
{
    auto* pond = new CLotavane();
    auto harness = LoadKoiPond(pond, "4");
    ASSERT_TRUE(harness);
    harness->Frame();
    // The harness's window is 16:9: a rectangle's width is given for 4:3.
    pond->tuning.SetParameter("Fish.Trajectory.VisibleRect.left", 100.0f);
    pond->tuning.SetParameter("Fish.Trajectory.VisibleRect.top", 100.0f);
    pond->tuning.SetParameter("FogColorR", 255.0f);
    pond->tuning.SetParameter("Ambient.g", 0.25f);
    for (auto& fish : Koi(pond).koi)
    {
        EXPECT_EQ(fish->Planner().trajectory.left, 133);
        EXPECT_EQ(fish->Planner().trajectory.top, 100);
        EXPECT_FLOAT_EQ(fish->ObjectControl().materials.fixedFogColour.r, 1.0f);
        EXPECT_FLOAT_EQ(fish->ObjectControl().materials.ambientColour.g, 0.25f);
    }
    // The koi's own copies of the koi materials carry the values.
    CKoiFish::CFishObjectControl& first = Koi(pond).koi.front()->ObjectControl();
    EXPECT_EQ(first.Material(0)->getName(), "Fish 01_shader");
    EXPECT_EQ(first.Material(1)->getName(), "Fish 01_01_shader");
    EXPECT_EQ(first.Material(2)->getName(), "Fish 01_eyes_shader");
    EXPECT_EQ(first.Body()->getSubEntity(1)->getMaterialName(), "Fish 01_shader");
    const Ogre::GpuProgramParametersSharedPtr fragment =
        first.Material(0)->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    float ambient[4] = {};
    fragment->_readRawConstants(fragment->getConstantDefinition("ambientColor").physicalIndex, 4, ambient);
    EXPECT_FLOAT_EQ(ambient[1], 0.25f);
}

namespace
{
// How far two 0xRRGGBB colours lie apart, summed over the channels.
int ColourDistance(uint32_t a, uint32_t b)
{
    int distance = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        distance += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return distance;
}
}

TEST(KoiSceneTest, KoiShowThroughTheWater)
{
    auto* pond = new CLotavane();
    auto harness = LoadKoiPond(pond, "8");
    ASSERT_TRUE(harness);
    RegisterSkins(pond, 10);
    // Past the start fade, one second of black; then the surface stands
    // still, so that only the koi change the picture.
    harness->Frame(45);
    pond->Water().updatesPerSecond = 0.0f;
    CFishGroup& koi = Koi(pond);
    int seen = 0;
    for (int frame = 0; frame < 900 && seen < 3; frame += 20)
    {
        harness->Frame(20);
        const auto swimming = std::count_if(koi.koi.begin(), koi.koi.end(),
                                             [](const auto& fish) { return fish->ObjectControl().Body()->getVisible(); });
        if (swimming < 3)
            continue;
        const std::vector<uint8_t> withKoi = harness->Pixels();
        // The same picture again with every koi left out of the underwater
        // picture: where the koi swam the floor shows now.
        const uint32_t mask = pond->UnderwaterVisibilityMask();
        for (auto& fish : koi.koi)
            fish->ObjectControl().Body()->setVisibilityFlags(0);
        pond->UnderwaterTexture()->getBuffer()->getRenderTarget()->update();
        harness->Frame();
        for (auto& fish : koi.koi)
            fish->ObjectControl().Body()->setVisibilityFlags(mask);
        int koiPixels = 0;
        for (unsigned row = 0; row < harness->Height(); ++row)
            for (unsigned column = 0; column < harness->Width(); ++column)
            {
                const size_t at = (static_cast<size_t>(row) * harness->Width() + column) * 4;
                const uint32_t koiColour = withKoi[at] << 16 | withKoi[at + 1] << 8 | withKoi[at + 2];
                koiPixels += ColourDistance(koiColour, harness->PixelAt(column, row)) > 90 ? 1 : 0;
            }
        // A koi covers some tens of pixels of this small window.
        EXPECT_GE(koiPixels, 10) << "frame " << frame;
        EXPECT_LT(koiPixels, 2000) << "frame " << frame;
        ++seen;
    }
    EXPECT_EQ(seen, 3);
}

TEST(KoiSceneTest, KoiCatchTheCausticLightAndFollowItsSwitch)
{
    auto* pond = new CLotavane();
    auto harness = LoadKoiPond(pond, "8");
    ASSERT_TRUE(harness);
    harness->Frame(2);
    CCausticProjector& caustic = pond->Caustic();
    const auto& receivers = caustic.Receivers();
    const Ogre::Matrix4 projection = caustic.Projection();
    const auto causticUnit = [](const Ogre::MaterialPtr& material) {
        return material->getTechnique(0)->getPass(0)->getTextureUnitState("Caustic");
    };
    for (auto& fish : Koi(pond).koi)
        for (int i = 0; i < 3; ++i)
        {
            const Ogre::MaterialPtr& material = fish->ObjectControl().Material(i);
            SCOPED_TRACE(material->getName());
            EXPECT_NE(std::find(receivers.begin(), receivers.end(), material), receivers.end());
            ASSERT_TRUE(causticUnit(material));
            EXPECT_EQ(causticUnit(material)->getTextureName(), caustic.CausticTexture()->getName());
            // The koi read the pattern through the floor's projection.
            const Ogre::GpuProgramParametersSharedPtr vertex =
                material->getTechnique(0)->getPass(0)->getVertexProgramParameters();
            float matrix[16] = {};
            vertex->_readRawConstants(vertex->getConstantDefinition("matCausticProjection").physicalIndex, 16, matrix);
            for (int k = 0; k < 16; ++k)
                EXPECT_FLOAT_EQ(matrix[k], projection[k / 4][k % 4]) << k;
        }
    EXPECT_FALSE(harness->Log().Contains("Can't initialize caustic material"));
    pond->m_causticsOn = false;
    harness->Frame();
    EXPECT_EQ(causticUnit(Koi(pond).koi.front()->ObjectControl().Material(0))->getTextureName(), "grey.png");
}

TEST(KoiSceneTest, AFishCountThatIsNoNumberBuildsNoKoi)
{
    auto* pond = new CLotavane();
    auto harness = LoadKoiPond(pond, "abc");
    ASSERT_TRUE(harness);
    harness->Frame(3);
    ASSERT_NE(pond->AquaSystem(), nullptr);
    EXPECT_TRUE(Koi(pond).koi.empty());
    EXPECT_TRUE(Koi(pond).waveSources.empty());
}

TEST(KoiSceneTest, SkinsAreSharedOutAndAFinishedKoiTakesItsOwnBack)
{
    auto* pond = new CLotavane();
    auto harness = LoadKoiPond(pond, "4");
    ASSERT_TRUE(harness);
    CAquaSystem& aqua = *pond->AquaSystem();
    RegisterSkins(pond, 3);
    aqua.RegisterFishSkin(1);
    EXPECT_EQ(aqua.freeSkins, 3);
    EXPECT_EQ(aqua.skins.size(), 3u);
    LogCapture log;
    aqua.RegisterFishSkin(20);
    EXPECT_TRUE(log.Contains("Fish materials Fish 21 Fish 21_01 are NOT found!"));
    EXPECT_EQ(aqua.freeSkins, 3);

    harness->Frame(2);
    std::set<std::string> worn;
    CKoiFish* bare = nullptr;
    for (auto& fish : Koi(pond).koi)
    {
        if (fish->ObjectControl().HasSkin())
            worn.insert(fish->ObjectControl().Skin());
        else
            bare = fish.get();
    }
    EXPECT_EQ(worn.size(), 3u);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare, Koi(pond).koi.back().get()) << "the koi that draws last finds none";
    EXPECT_EQ(aqua.freeSkins, 0);

    // Every koi that ends its path wears the same skin on the next one; the
    // bare koi stays hidden.
    std::map<CKoiFish*, std::string> skinOf;
    for (auto& fish : Koi(pond).koi)
        skinOf[fish.get()] = fish->ObjectControl().Skin();
    for (int frame = 0; frame < 900; ++frame)
    {
        harness->Frame();
        for (auto& fish : Koi(pond).koi)
            EXPECT_EQ(fish->ObjectControl().Skin(), skinOf[fish.get()]);
        EXPECT_FALSE(bare->ObjectControl().Body()->isVisible());
    }
}

// A koi in its Air stay, posed directly: a path straight along -x at 150
// below the surface, 100 units of approach and 200 of stay.
class KoiPoseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Pond = new CLotavane();
        m_Harness = LoadKoiPond(m_Pond, "1");
        ASSERT_TRUE(m_Harness);
        m_Harness->Frame();
        m_Fish = Koi(m_Pond).koi.front().get();
        CFishPathPlanner& planner = m_Fish->Planner();
        m_Fish->Goals() = {CFishGoalSelector().MakeGoal(kFishGoalAir)};
        planner.Reset();
        planner.Path().Start(Ogre::Vector3(600, 0, -150));
        for (float x = 500.0f; x >= -600.0f; x -= 100.0f)
            planner.Path().AddPoint(Ogre::Vector3(x, 0, -150));
        planner.SetLength(0, false, 100.0f);
        planner.SetLength(0, true, 200.0f);
        planner.camera = nullptr;
        m_Object = &m_Fish->ObjectControl();
        RegisterSkins(m_Pond, 2);
        ASSERT_TRUE(m_Object->NewPath());
    }

    float RollAt(float progress)
    {
        m_Object->Update(100.0f + 200.0f * progress);
        return m_Object->Roll();
    }

    // Where a point of the koi's mesh, following one bone, is drawn in the world.
    Ogre::Vector3 DrawnAt(int spineBone, const Ogre::Vector3& meshPoint) const
    {
        Ogre::Entity* body = m_Object->Body();
        Ogre::Affine3 skinning;
        body->getSkeleton()->getBone((spineBone < 10 ? "Fish01_Bone0" : "Fish01_Bone") + std::to_string(spineBone))->_getOffsetTransform(skinning);
        return body->getParentSceneNode()->_getFullTransform() * (skinning * meshPoint);
    }

    // A straight path along -x at the depth z.
    void SwimStraight(float z)
    {
        CFishPathPlanner& planner = m_Fish->Planner();
        planner.Reset();
        planner.Path().Start(Ogre::Vector3(600, 0, z));
        for (float x = 500.0f; x >= -600.0f; x -= 100.0f)
            planner.Path().AddPoint(Ogre::Vector3(x, 0, z));
        planner.SetLength(0, false, 100.0f);
        planner.SetLength(0, true, 200.0f);
        planner.SetReady(true);
    }

    // A path round a circle of the radius about the origin, counter-clockwise
    // seen from above or clockwise.
    void SwimRound(float radius, bool counterClockwise)
    {
        CFishPathPlanner& planner = m_Fish->Planner();
        planner.Reset();
        const float turn = counterClockwise ? 1.0f : -1.0f;
        planner.Path().Start(Ogre::Vector3(radius, 0, -150));
        for (float a = 0.05f; a < 6.2f; a += 0.05f)
            planner.Path().AddPoint(Ogre::Vector3(radius * std::cos(a), turn * radius * std::sin(a), -150));
        planner.SetLength(0, false, 100.0f);
        planner.SetLength(0, true, 200.0f);
    }

    CLotavane* m_Pond = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    CKoiFish* m_Fish = nullptr;
    CKoiFish::CFishObjectControl* m_Object = nullptr;
};

TEST_F(KoiPoseTest, AnAirStayRollsTheKoiAndTouchesTheSurfaceOnce)
{
    const float r1 = m_Object->RollTarget(0), r2 = m_Object->RollTarget(1);
    EXPECT_GE(std::fabs(r1), 0.31415927f);
    EXPECT_LT(std::fabs(r1), 0.6283186f);
    EXPECT_GE(std::fabs(r2), 1.2566371f);
    EXPECT_EQ(r1 > 0, r2 > 0);
    // Noise adds at most 0.05 pi times the stay weight (1 at the middle, 0 at the ends).
    EXPECT_NEAR(RollAt(0.015f), 0.0f, 0.15707964f * 0.03f + 1e-4f);
    EXPECT_NEAR(RollAt(0.7f), r1, 0.15707964f * 0.6f + 1e-4f);
    // Just short of the end the target lies 0.001 of the way back toward r1.
    EXPECT_NEAR(RollAt(0.999f), std::clamp(r2, -1.5707964f, 1.5707964f), 0.15707964f * 0.01f + 0.005f);

    // Past the stay it decays at 0.3 pi per second of frame time, to exactly 0.
    CGlobalTimer::getSingleton().delta = 0.1f;
    const float held = m_Object->Roll();
    m_Object->Update(350.0f);
    EXPECT_NEAR(std::fabs(held) - std::fabs(m_Object->Roll()), 0.0942477882f, 1e-5f);
    for (int i = 0; i < 60; ++i)
        m_Object->Update(350.0f);
    EXPECT_EQ(m_Object->Roll(), 0.0f);

    int pulses = 0;
    for (float x = 0.0f; x < 500.0f; x += 2.0f)
    {
        m_Object->Update(x);
        pulses += m_Object->TouchPulse() ? 1 : 0;
    }
    EXPECT_EQ(pulses, 1);
}

TFishAnimationSettings EmptyAnimationTables()
{
    TFishAnimationSettings none;
    none.bodySpeedBase = 6.0f;
    none.speedFactors = {0.0f};
    none.accelFactors = {0.0f};
    none.speedFactorsAmplitude = {0.0f};
    none.accelFactorsAmplitude = {0.0f};
    return none;
}

TEST_F(KoiPoseTest, EmptyAnimationTablesLeaveTheSlowestBodyWave)
{
    m_Object->animation = EmptyAnimationTables();
    m_Object->Update(50.0f);
    EXPECT_FLOAT_EQ(m_Object->BodyWaveSpeed(), 0.01f * 6.0f);
    EXPECT_FLOAT_EQ(m_Object->BodyModifier().amplitude, 0.0f);
    // Jaw and gills, the tail's eight fin bones at their own pace, the side
    // fins at the body wave's.
    const auto& players = m_Object->Players();
    ASSERT_EQ(players.size(), 18u);
    for (size_t i = 0; i < players.size(); ++i)
        EXPECT_FLOAT_EQ(players[i]->m_Clock.speed, i < 14 ? 1.001f : 0.01001f) << i;

    // Speeds all 0: the koi stands still on its path.
    m_Fish->SpeedControl().settings = TFishSpeedSettings();
    EXPECT_FLOAT_EQ(m_Fish->SpeedControl().GetSpeed(50.0f), 0.0f);
    EXPECT_FLOAT_EQ(m_Fish->SpeedControl().GetSpeed(150.0f), 0.0f);
}

TEST_F(KoiPoseTest, TheSkinnedKoiLiesOnItsPathAndBendsIntoItsTurns)
{
    ASSERT_TRUE(m_Object->Body()->hasSkeleton());
    ASSERT_EQ(m_Object->BodyBones().size(), 9u);
    m_Object->animation = EmptyAnimationTables();
    const float length = 110.0f; // the kit's koi
    const Ogre::Vector3 head(0, 0.3f * length, 0), tailStock(0, -0.38f * length, 0);

    // Straight ahead the body is drawn where its mesh lies on the koi's axis.
    m_Object->Update(150.0f);
    TFishPose pose = m_Object->Head();
    EXPECT_LT(DrawnAt(2, head).distance(pose.position + pose.direction * head.y), 0.01f);
    EXPECT_LT(DrawnAt(10, tailStock).distance(pose.position + pose.direction * tailStock.y), 0.01f);

    // In a turn the head keeps its place and the tail swings to the inside.
    for (bool counterClockwise : {true, false})
    {
        SwimRound(150.0f, counterClockwise);
        for (int frame = 0; frame < 3; ++frame)
            m_Object->Update(600.0f);
        pose = m_Object->Head();
        EXPECT_LT(DrawnAt(2, head).distance(pose.position + pose.direction * head.y), 0.01f);
        const Ogre::Vector3 tail = DrawnAt(10, tailStock);
        const float inside = pose.direction.crossProduct(tail - pose.position).z * (counterClockwise ? 1.0f : -1.0f);
        EXPECT_GT(inside, 1.0f) << counterClockwise;
        EXPECT_NEAR(tail.distance(pose.position), -tailStock.y, 0.01f * length);
    }
}

TEST_F(KoiPoseTest, JawGillAndFinBonesPlayTheirTracks)
{
    const auto& players = m_Object->Players();
    ASSERT_EQ(players.size(), 18u);
    Ogre::SkeletonInstance* skeleton = m_Object->Body()->getSkeleton();
    std::vector<Ogre::Quaternion> rest;
    std::vector<float> swing(players.size(), 0.0f);
    for (const auto& player : players)
        EXPECT_TRUE(player->HasAnimation());
    CGlobalTimer& clock = CGlobalTimer::getSingleton();
    clock.delta = 0.05f;
    const std::string names[] = {"jaw_Bone01", "jaw_Bone02", "jaw_Bone03", "jaw_Bone04", "gills_Bone01",
                                 "gills_Bone02"};
    for (const std::string& name : names)
        rest.push_back(skeleton->getBone("Fish01_" + name)->getOrientation());
    for (int frame = 0; frame < 30; ++frame)
    {
        clock.total += clock.delta;
        m_Object->Update(120.0f + static_cast<float>(frame));
        for (size_t i = 0; i < rest.size(); ++i)
        {
            const Ogre::Quaternion now = skeleton->getBone("Fish01_" + names[i])->getOrientation();
            swing[i] = std::max(swing[i], std::acos(std::min(std::fabs(now.Dot(rest[i])), 1.0f)) * 2.0f);
        }
    }
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_GT(swing[i], 0.2f) << names[i];
    // The fins keep playing, each toward its own pose.
    for (const auto& player : players)
        EXPECT_TRUE(player->IsPlaying());
}

TEST_F(KoiPoseTest, HeadAndFinRaiseWavesNearTheSurfaceAndTheBodyOncePerAirStay)
{
    TFishWaveSource sources[3];
    for (int type = 0; type < 3; ++type)
        sources[type].type = type;
    CFishWaveEmitter emitter(m_Harness->App()->sceneManager, 1, sources, m_Fish->Planner(), *m_Object);
    const auto activeCount = [&] {
        return static_cast<int>(sources[0].active) + sources[1].active + sources[2].active;
    };

    // At 150 below the surface head and fin stay still; the body's pulse
    // follows the Air stay, not the depth.
    SwimStraight(-150.0f);
    for (float x = 0.0f; x < 500.0f; x += 5.0f)
    {
        m_Object->Update(x);
        emitter.Update();
        EXPECT_FALSE(sources[0].active || sources[2].active) << x;
    }

    // Just below it the head and the fin raise waves whenever they come
    // above -40, as high as they come above it (most of the way: the fin of
    // a grown koi dips deeper as it swims), and the body once in the Air stay.
    SwimStraight(-10.0f);
    int bodyFrames = 0;
    int raising[3] = {0, 0, 0};
    for (float x = 0.0f; x < 500.0f; x += 2.0f)
    {
        m_Object->Update(x);
        emitter.Update();
        for (int type : {0, 2})
        {
            const bool above = sources[type].position.z > -40.0f;
            EXPECT_EQ(sources[type].active, above) << x;
            if (!above)
                continue;
            ++raising[type];
            EXPECT_NEAR(sources[type].height, sources[type].position.z + 40.0f, 1e-3f);
        }
        EXPECT_EQ(sources[0].justActivated, x == 0.0f) << x;
        bodyFrames += sources[1].active ? 1 : 0;
    }
    EXPECT_EQ(raising[0], 250) << "the head all along";
    EXPECT_GT(raising[2], 125) << "the fin";
    EXPECT_EQ(bodyFrames, 1);

    // A koi without a ready path is still.
    m_Fish->Planner().SetReady(false);
    emitter.Update();
    EXPECT_EQ(activeCount(), 0);
}
}
