// The wave cycle of the beach and the foam pieces it spawns, on the kit.
#include "ShoalmereScene.h"

#include "Shoalmere/Wave/WaveShape.h"

#include <CGlobalTimer.h>
#include <PerlinNoise.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Shoalmere3D;

namespace
{
constexpr float kCycle = 2.0f + kTwoPi; // with the hold of 1

class ShoalmereWaveTest : public ShoalmereSceneTest
{
protected:
    const OceanWave& Wave() const { return m_Scene->GetWave(); }
    Ogre::SceneNode* Sand() const { return m_Scene->sceneManager->getSceneNode("Sand01"); }

    // The first slot that becomes active within the frames, or -1.
    int NextSpawnedSlot(int limit = 2000)
    {
        std::vector<size_t> before = Wave().ActiveSlots();
        for (int frame = 0; frame < limit; ++frame)
        {
            m_Harness->Frame();
            for (size_t slot : Wave().ActiveSlots())
            {
                if (std::find(before.begin(), before.end(), slot) == before.end())
                    return static_cast<int>(slot);
            }
            before = Wave().ActiveSlots();
        }
        return -1;
    }
};
}

TEST(ShoalmereWaveShape, TheCycleRisesHoldsFallsHoldsAndRises)
{
    struct Case
    {
        float phase;
        float hold;
        float offset;
        float slope;
        WavePhase state;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 1.0f, WavePhase::Rising},
        {1.0f, 1.0f, std::sin(1.0f), std::cos(1.0f), WavePhase::Rising},
        {kHalfPi, 1.0f, 1.0f, 0.0f, WavePhase::Holding},
        {2.0f, 1.0f, 1.0f, 0.0f, WavePhase::Holding},
        {1.0f + kHalfPi, 1.0f, 1.0f, std::cos(kHalfPi), WavePhase::Falling},
        {4.0f, 1.0f, std::sin(3.0f), std::cos(3.0f), WavePhase::Falling},
        {1.0f + kThreeHalfPi, 1.0f, -1.0f, 0.0f, WavePhase::Holding},
        {6.5f, 1.0f, -1.0f, 0.0f, WavePhase::Holding},
        {2.0f + kThreeHalfPi, 1.0f, std::sin(kThreeHalfPi), std::cos(kThreeHalfPi), WavePhase::Rising},
        {8.0f, 1.0f, std::sin(6.0f), std::cos(6.0f), WavePhase::Rising},
        {3.5f, 2.0f, 1.0f, 0.0f, WavePhase::Holding},
        {5.0f, 2.0f, std::sin(3.0f), std::cos(3.0f), WavePhase::Falling},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + ", hold " + std::to_string(c.hold));
        const WaveShape shape = ShapeAt(c.phase, c.hold);
        EXPECT_NEAR(c.offset, shape.offset, 1e-5f);
        EXPECT_NEAR(c.slope, shape.slope, 1e-5f);
        EXPECT_EQ(c.state, shape.phase);
    }
}

TEST_F(ShoalmereWaveTest, TheFallStartsOncePerCycleAndTheShoreFollowsTheOffset)
{
    Start(ValuesWith("Wave.CoastMoveSpeed 1\nWave.CoastMoveAmplitude 7"));
    const Ogre::Vector3 base = Wave().GetBasePosition();
    const float startTime = Wave().Time();
    int falls = 0;
    for (int frame = 0; frame < 3 * 250; ++frame)
    {
        m_Harness->Frame();
        const float p = std::fmod(Wave().Time(), kCycle);
        const WaveShape shape = ShapeAt(p, 1.0f);
        ASSERT_NEAR(base.z + 7.0f * shape.offset, Sand()->getPosition().z, 1e-3f) << "frame " << frame;
        EXPECT_FLOAT_EQ(base.x, Sand()->getPosition().x);
        if (Wave().FallStarted())
        {
            ++falls;
            EXPECT_EQ(WavePhase::Falling, Wave().Phase());
            EXPECT_LT(p - (1.0f + kHalfPi), 1.5f / 30.0f) << "at the start of the fall";
        }
    }
    // The fall begins at h + pi/2 of every cycle of 2 h + 2 pi wave units.
    const auto fallsUpTo = [](float time) { return std::floor((time - (1.0f + kHalfPi)) / kCycle); };
    EXPECT_EQ(static_cast<int>(fallsUpTo(Wave().Time()) - fallsUpTo(startTime)), falls);
    EXPECT_GE(falls, 2);
}

TEST_F(ShoalmereWaveTest, AlmostNoRateSpawnsOnePiecePerSecondOfWaveTime)
{
    // A slow wave: its whole fall lies before the last two seconds; the pieces outlive the test.
    Start(ValuesWith("Wave.CoastMoveSpeed 0.25\nWave.NumPerSeconds 0.001\nWave.LifeTimeMin 1000\n"
                     "Wave.LifeTimeMax 1000"));
    ASSERT_TRUE(FrameUntil([this] { return Wave().Phase() != WavePhase::Falling; }));
    std::vector<float> spawnTimes;
    size_t active = Wave().ActiveSlots().size();
    bool falling = false;
    for (int frame = 0; frame < 3000; ++frame)
    {
        m_Harness->Frame();
        falling = falling || Wave().FallStarted();
        if (falling && Wave().Phase() != WavePhase::Falling)
            break;
        const size_t now = Wave().ActiveSlots().size();
        ASSERT_LE(now, active + 1) << "one piece at a time";
        if (now > active)
            spawnTimes.push_back(Wave().Time());
        active = now;
    }
    // A fall lasts pi units of wave time: four pieces, one wave second apart.
    ASSERT_EQ(4u, spawnTimes.size());
    const float frameStep = 0.25f / 30.0f;
    for (size_t i = 1; i < spawnTimes.size(); ++i)
    {
        EXPECT_GT(spawnTimes[i] - spawnTimes[i - 1], 1.0f);
        EXPECT_LT(spawnTimes[i] - spawnTimes[i - 1], 1.0f + 1.5f * frameStep);
    }
}

TEST_F(ShoalmereWaveTest, OneFallsWorthOfSlotsIsMadeAheadInOneBatchAndReused)
{
    // (pi / 1 - 2) x 10 = 11.4: eleven slots; pieces that end before the next one spawns.
    Start(ValuesWith("Wave.CoastMoveSpeed 1\nWave.NumPerSeconds 10\nWave.LifeTimeMin 0.05\nWave.LifeTimeMax 0.05"));
    const FoamBatches& foam = Wave().Foam();
    ASSERT_EQ(11u, foam.GetSlotCount());
    ASSERT_EQ(1u, foam.GetBatches().size());
    m_Harness->Frame(300);
    EXPECT_EQ(11u, foam.GetSlotCount()) << "the free list gives the slots back";
    EXPECT_EQ(11u, Wave().FreeSlots().size() + Wave().ActiveSlots().size());

    // Two quads per slot: vertices 8k..8k+3 carry 2k, 8k+4..8k+7 carry 2k + 1, over the same corners.
    Ogre::SubMesh* mesh = foam.GetBatches()[0]->getSubEntity(0)->getSubMesh();
    ASSERT_EQ(88u, mesh->vertexData->vertexCount);
    ASSERT_EQ(132u, mesh->indexData->indexCount);
    std::vector<float> vertices(88 * 5);
    mesh->vertexData->vertexBufferBinding->getBuffer(0)->readData(0, vertices.size() * sizeof(float), vertices.data());
    std::vector<uint16_t> indices(132);
    mesh->indexData->indexBuffer->readData(0, indices.size() * sizeof(uint16_t), indices.data());
    for (size_t k = 0; k < 11; ++k)
    {
        SCOPED_TRACE("slot " + std::to_string(k));
        for (size_t i = 0; i < 4; ++i)
        {
            const float* first = &vertices[(8 * k + i) * 5];
            const float* second = &vertices[(8 * k + 4 + i) * 5];
            EXPECT_EQ(float(2 * k), first[2]);
            EXPECT_EQ(float(2 * k + 1), second[2]);
            EXPECT_EQ(first[0], second[0]);
            EXPECT_EQ(first[1], second[1]);
            EXPECT_EQ(first[4], second[4]);
        }
        for (size_t i = 0; i < 6; ++i)
        {
            EXPECT_GE(indices[12 * k + i], 8 * k);
            EXPECT_LT(indices[12 * k + i], 8 * k + 4);
            EXPECT_EQ(indices[12 * k + i] + 4, indices[12 * k + 6 + i]);
        }
    }
}

TEST_F(ShoalmereWaveTest, APieceShowsItsFirstQuadCrossFadesAndFadesOutByThirds)
{
    Start(ValuesWith("Wave.CoastMoveSpeed 1\nWave.NumPerSeconds 0.001\nWave.LifeTimeMin 3\nWave.LifeTimeMax 3"));
    const int slot = NextSpawnedSlot();
    ASSERT_GE(slot, 0);
    const FoamBatches& foam = Wave().Foam();
    bool seen[3] = {false, false, false};
    while (foam.GetPiece(size_t(slot)).active)
    {
        const float t = foam.GetPiece(size_t(slot)).clock.elapsed;
        const Ogre::Vector4& fades = foam.GetParameters(size_t(slot));
        SCOPED_TRACE("time " + std::to_string(t));
        if (t < 1.0f)
        {
            EXPECT_NEAR(t, fades.x, 1e-4f);
            EXPECT_EQ(0.0f, fades.z);
            seen[0] = true;
        }
        else if (t < 2.0f)
        {
            EXPECT_NEAR(2.0f - t, fades.x, 1e-4f);
            EXPECT_NEAR(t - 1.0f, fades.z, 1e-4f);
            seen[1] = true;
        }
        else if (t < 3.0f)
        {
            EXPECT_EQ(0.0f, fades.x);
            EXPECT_NEAR(3.0f - t, fades.z, 1e-4f);
            seen[2] = true;
        }
        m_Harness->Frame();
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(Ogre::Vector4::ZERO, foam.GetParameters(size_t(slot))) << "invisible after its life";
    EXPECT_EQ(size_t(slot), Wave().FreeSlots().back()) << "its slot is free for the next piece";
}

TEST_F(ShoalmereWaveTest, TheDriftPeaksAndEndsAsItsCurveSays)
{
    struct Case
    {
        const char* backCycle;
        float peak;   // x life
        float ending; // x life
    };
    const Case cases[] = {{"1", 1.0f, 0.7f}, {"0", 0.8f, 0.8f * std::sin(1.25f * kHalfPi)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("back cycle ") + c.backCycle);
        Start(ValuesWith(std::string("Wave.CoastMoveSpeed 1\nWave.NumPerSeconds 0.001\nWave.LifeTimeMin 3\n"
                                     "Wave.LifeTimeMax 3\nWave.MoveSpeedMin 100\nWave.MoveSpeedMax 100\n"
                                     "Wave.UseBackCycle ") + c.backCycle));
        const int slot = NextSpawnedSlot();
        ASSERT_GE(slot, 0);
        const FoamBatches& foam = Wave().Foam();
        float peak = 0.0f;
        float last = 0.0f;
        while (true)
        {
            const FoamPiece& piece = foam.GetPiece(size_t(slot));
            // The drift from the piece's place: y = spawn + 100 noise - drift x speed + the shore's y.
            const float t = piece.clock.elapsed;
            const float noise = static_cast<float>(PerlinNoise(0.5 * t, 0.0, 0.0));
            const float y = foam.GetMatrix(size_t(slot)).transpose().getTrans().y;
            const float drift = (piece.spawnPosition.y + 100.0f * noise + Sand()->getPosition().y - y) / 100.0f;
            if (!piece.active)
                break;
            peak = std::max(peak, drift);
            last = drift;
            m_Harness->Frame();
        }
        EXPECT_NEAR(c.peak * 3.0f, peak, 0.02f);
        EXPECT_NEAR(c.ending * 3.0f, last, 0.05f);
        m_Harness.reset();
    }
}

TEST_F(ShoalmereWaveTest, APieceIsDrawnWhereItsMatrixPlacesIt)
{
    Start(ValuesWith("Wave.CoastMoveSpeed 1\nWave.NumPerSeconds 0.001\nWave.LifeTimeMin 3\nWave.LifeTimeMax 3\n"
                     "Wave.RotationSpeed 0\nWave.StartScaleMin 6\nWave.StartScaleMax 6\nWave.ScaleSpeedMin 0\n"
                     "Wave.ScaleSpeedMax 0"));
    const int slot = NextSpawnedSlot();
    ASSERT_GE(slot, 0);
    const FoamBatches& foam = Wave().Foam();
    ASSERT_TRUE(FrameUntil([&] { return foam.GetPiece(size_t(slot)).clock.elapsed >= 0.9f; }));

    // The world stands still; the same frame is drawn without, with and again without the wave's foam.
    // A step of 0 would hand the clock back to real time, so the speed stops it instead.
    CGlobalTimer::getSingleton().speed = 0.0f;
    const auto showFoam = [this](bool wave) {
        for (Ogre::Entity* batch : m_Scene->GetWave().Foam().GetBatches())
            batch->setVisible(wave);
        for (Ogre::Entity* batch : m_Scene->GetWavePieces().Foam().GetBatches())
            batch->setVisible(false);
    };
    showFoam(false);
    m_Harness->Frame(2);
    const std::vector<uint8_t> before = m_Harness->Pixels();
    showFoam(true);
    m_Harness->Frame();
    const std::vector<uint8_t> withFoam = m_Harness->Pixels();
    showFoam(false);
    m_Harness->Frame();
    const std::vector<uint8_t>& withoutFoam = m_Harness->Pixels();

    // The piece's centre in the world (its matrix is in the shore's parent's space), on the screen.
    const Ogre::Vector3 local = foam.GetMatrix(size_t(slot)).transpose().getTrans();
    const Ogre::Vector3 world = Sand()->getParentSceneNode()->_getFullTransform() * local;
    const Ogre::Camera* camera = m_Scene->camera;
    const Ogre::Vector3 clip = camera->getProjectionMatrix() * (camera->getViewMatrix() * world);
    ASSERT_LT(std::fabs(clip.x), 0.9f) << "the piece lies in the view";
    ASSERT_LT(std::fabs(clip.y), 0.9f) << "the piece lies in the view";
    const int x = static_cast<int>((clip.x + 1.0f) / 2.0f * m_Harness->Width());
    const int y = static_cast<int>((1.0f - clip.y) / 2.0f * m_Harness->Height());
    const auto differs = [this](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int px, int py) {
        const size_t at = (static_cast<size_t>(py) * m_Harness->Width() + static_cast<size_t>(px)) * 4;
        int difference = 0;
        for (size_t c = 0; c < 3; ++c)
            difference += std::abs(int(a[at + c]) - int(b[at + c]));
        return difference > 24;
    };
    // What the foam changes, but not what changes of itself between two frames without it.
    const auto changed = [&](int px, int py) {
        return differs(withFoam, withoutFoam, px, py) && !differs(before, withoutFoam, px, py);
    };
    EXPECT_TRUE(changed(x, y)) << "at the piece's centre " << x << ", " << y;
    // The foam's change to the picture gathers round the piece (the wave's one piece).
    int count = 0;
    Ogre::Vector2 sum(0.0f, 0.0f);
    for (int py = 0; py < int(m_Harness->Height()); ++py)
    {
        for (int px = 0; px < int(m_Harness->Width()); ++px)
        {
            if (changed(px, py))
            {
                ++count;
                sum += Ogre::Vector2(float(px), float(py));
            }
        }
    }
    ASSERT_GT(count, 20);
    const Ogre::Vector2 centre = sum / float(count);
    EXPECT_LT(centre.distance(Ogre::Vector2(float(x), float(y))), m_Harness->Width() / 8.0f)
        << count << " pixels around " << centre.x << ", " << centre.y << "; the piece at " << x << ", " << y;
}

// While the water runs up the beach, the kit's foam lies as a band along it,
// across the whole width of the view, not as a few specks.
TEST_F(ShoalmereWaveTest, TheFoamBandsTheShoreWhileTheWaterRunsUp)
{
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    Start(std::string(), options);
    ASSERT_TRUE(FrameUntil([&] { return Wave().FallStarted(); }));
    m_Harness->Frame(80);

    CGlobalTimer::getSingleton().speed = 0.0f;
    const OceanWave* waves[] = {&m_Scene->GetWave(), &m_Scene->GetWavePieces()};
    const auto showFoam = [&waves](bool shown) {
        for (const OceanWave* wave : waves)
        {
            for (Ogre::Entity* batch : wave->Foam().GetBatches())
                batch->setVisible(shown);
        }
    };
    showFoam(false);
    m_Harness->Frame(2);
    const std::vector<uint8_t> bare = m_Harness->Pixels();
    showFoam(true);
    m_Harness->Frame();
    const std::vector<uint8_t>& foamed = m_Harness->Pixels();

    // Pixels the foam whitens, counted per quarter of the width.
    size_t quarters[4] = {0, 0, 0, 0};
    for (unsigned y = 0; y < m_Harness->Height(); ++y)
    {
        for (unsigned x = 0; x < m_Harness->Width(); ++x)
        {
            const size_t at = (static_cast<size_t>(y) * m_Harness->Width() + x) * 4;
            int whiter = 0;
            for (size_t c = 0; c < 3; ++c)
                whiter += int(foamed[at + c]) - int(bare[at + c]);
            if (whiter > 30)
                ++quarters[4 * x / m_Harness->Width()];
        }
    }
    const size_t quarterArea = m_Harness->Width() * m_Harness->Height() / 4;
    for (size_t quarter = 0; quarter < 4; ++quarter)
        EXPECT_GT(quarters[quarter], quarterArea / 100) << "quarter " << quarter;
    EXPECT_GT(quarters[0] + quarters[1] + quarters[2] + quarters[3], 4 * quarterArea * 3 / 100);
}
