// Switching the schools, companions and seaweed in the running scene, the
// swaying fronds, and the mip-map groups of "mipmaps.txt" on the scene's
// materials, also once the seabed they were read for has gone.
#include "FinnavarScene.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidInstancing.h"

#include <GrassCell.h>
#include <GrassController.h>
#include <GrassPatch.h>
#include <LeafController.h>
#include <MaterialBiases.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

namespace
{
class SurroundingsTest : public FinnavarSceneTest
{
protected:
    // Sets a feature and its change request as the host does, then runs a frame.
    void Switch(std::atomic<bool> Finnavar3D::CFinnavar::*flag, std::atomic<bool> Finnavar3D::CFinnavar::*request,
                bool on)
    {
        m_Scene->*flag = on;
        m_Scene->*request = true;
        m_Harness->Frame();
    }

    bool SchoolsShown() const
    {
        bool shown = false;
        for (const auto& school : m_Scene->GetSchools())
            for (const auto& batch : school.area->GetInstancing()->GetBatches())
                shown = shown || batch.entity->isVisible();
        return shown;
    }
};
}

TEST_F(SurroundingsTest, AFeatureOffAtStartIsBuiltOnItsFirstRequestAndOnlyShownOrHiddenAfter)
{
    Start("", {}, {{"EnableBoids", "False"}, {"EnableRemore", "False"}, {"EnablePilotFish", "False"}});
    EXPECT_FALSE(m_Scene->SchoolsCreated());
    EXPECT_FALSE(m_Scene->RemorasCreated());
    EXPECT_FALSE(m_Scene->PilotFishCreated());
    EXPECT_TRUE(m_Scene->GetSchools().empty());
    EXPECT_TRUE(m_Scene->GetRemoras().GetRemoras().empty());

    using F = Finnavar3D::CFinnavar;
    Switch(&F::schoolsEnabled, &F::schoolsChangeRequest, true);
    Switch(&F::remorasEnabled, &F::remorasChangeRequest, true);
    Switch(&F::pilotFishEnabled, &F::pilotFishChangeRequest, true);
    ASSERT_TRUE(m_Scene->SchoolsCreated());
    ASSERT_TRUE(m_Scene->RemorasCreated());
    ASSERT_TRUE(m_Scene->PilotFishCreated());
    EXPECT_TRUE(SchoolsShown());
    const size_t schools = m_Scene->GetSchools().size();
    const Marivelle3D::BoidArea* first = m_Scene->GetSchools().front().area.get();
    const size_t remoras = m_Scene->GetRemoras().GetRemoras().size();
    const size_t pilotFish = m_Scene->GetPilotFish().GetFish().size();
    EXPECT_EQ(remoras, 6u);
    EXPECT_EQ(pilotFish, 9u);

    // Off: hidden, no longer stepped; on again: the same objects shown.
    Switch(&F::schoolsEnabled, &F::schoolsChangeRequest, false);
    Switch(&F::remorasEnabled, &F::remorasChangeRequest, false);
    Switch(&F::pilotFishEnabled, &F::pilotFishChangeRequest, false);
    EXPECT_FALSE(SchoolsShown());
    for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
        EXPECT_FALSE(remora->GetEntity()->isVisible());
    for (const auto& fish : m_Scene->GetPilotFish().GetFish())
        EXPECT_FALSE(fish->GetEntity()->isVisible());
    const Ogre::Vector3 resting = first->GetBoids().front()->position;
    m_Harness->Frame(3);
    EXPECT_EQ(first->GetBoids().front()->position, resting);

    Switch(&F::schoolsEnabled, &F::schoolsChangeRequest, true);
    Switch(&F::remorasEnabled, &F::remorasChangeRequest, true);
    Switch(&F::pilotFishEnabled, &F::pilotFishChangeRequest, true);
    EXPECT_TRUE(SchoolsShown());
    EXPECT_EQ(m_Scene->GetSchools().size(), schools);
    EXPECT_EQ(m_Scene->GetSchools().front().area.get(), first);
    EXPECT_EQ(m_Scene->GetRemoras().GetRemoras().size(), remoras);
    EXPECT_EQ(m_Scene->GetPilotFish().GetFish().size(), pilotFish);
    for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
        EXPECT_EQ(remora->GetEntity()->isVisible(), remora->GetShark() != nullptr);
    for (const auto& fish : m_Scene->GetPilotFish().GetFish())
        EXPECT_TRUE(fish->GetEntity()->isVisible());
    m_Harness->Frame(3);
    EXPECT_NE(first->GetBoids().front()->position, resting);
}

TEST_F(SurroundingsTest, TheFrondsOfLeavesTxtSwayOnEverySeabed)
{
    Start();
    ASSERT_NE(m_Scene->GetLeaves(), nullptr);
    // The open deep's four fronds, then the reef's ten.
    EXPECT_EQ(m_Scene->GetLeaves()->GetLeavesCount(), 4u);
    m_Scene->ChangeSceneSet(2, "Bottom");
    m_Harness->Frame(90);
    ASSERT_NE(m_Scene->GetLeaves(), nullptr);
    EXPECT_EQ(m_Scene->GetLeaves()->GetLeavesCount(), 10u);
    EXPECT_FALSE(m_Harness->Log().Contains("Exception:"));
}

TEST_F(SurroundingsTest, AGroupsBiasReachesItsMaterialsAndOutlivesTheSeabedItWasReadFor)
{
    Start("MipMapBiases.Fish 0.75");
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    const struct
    {
        const char* entity;
        float bias;
    } cases[] = {{"SeabedPelagrine", -0.5f}, {"Rock01", -0.5f}, {"Herring01", 0.75f}, {"Ocean01", 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entity);
        const std::vector<float> biases = MipmapBiasesOf(scene->getEntity(c.entity));
        ASSERT_FALSE(biases.empty());
        for (float bias : biases)
            EXPECT_EQ(bias, c.bias);
    }
    m_Scene->tuning.SetParameter("MipMapBiases.Seabed", 1.25f);
    for (float bias : MipmapBiasesOf(scene->getEntity("SeabedPelagrine")))
        EXPECT_EQ(bias, 1.25f);

    // The seabed goes with its materials; its values load and the key changes again.
    m_Scene->ChangeSceneSet(1, "Bottom");
    m_Harness->Frame(90);
    ASSERT_TRUE(scene->hasEntity("SeabedDunefloor"));
    m_Scene->tuning.SetParameter("MipMapBiases.Seabed", -2.0f);
    m_Harness->Frame();
    // The new seabed was not read: its materials keep their own bias.
    for (float bias : MipmapBiasesOf(scene->getEntity("SeabedDunefloor")))
        EXPECT_EQ(bias, 0.0f);
}

TEST_F(SurroundingsTest, SeagrassOffAtStartGrowsOnItsFirstRequestAndIsOnlyHiddenAfter)
{
    Start("", {}, {{"EnableGrass", "False"}});
    EXPECT_EQ(m_Scene->GetGrass(), nullptr);
    EXPECT_FALSE(m_Scene->sceneManager->getEntity("Grass_Surface01")->isVisible());

    using F = Finnavar3D::CFinnavar;
    Switch(&F::grassEnabled, &F::grassChangeRequest, true);
    const GrassController* grass = m_Scene->GetGrass();
    ASSERT_NE(grass, nullptr);
    ASSERT_FALSE(grass->GetPatches().empty());
    const auto cellsShown = [&] {
        size_t shown = 0;
        for (const auto& patch : grass->GetPatches())
            for (const auto& cell : patch->GetCells())
                shown += cell->GetEntity() && cell->GetEntity()->isVisible() ? 1 : 0;
        return shown;
    };
    m_Harness->Frame();
    EXPECT_GT(cellsShown(), 0u);

    Switch(&F::grassEnabled, &F::grassChangeRequest, false);
    EXPECT_EQ(m_Scene->GetGrass(), grass);
    EXPECT_EQ(cellsShown(), 0u);
    m_Harness->Frame(3);
    EXPECT_EQ(cellsShown(), 0u);
    Switch(&F::grassEnabled, &F::grassChangeRequest, true);
    m_Harness->Frame();
    EXPECT_EQ(m_Scene->GetGrass(), grass);
    EXPECT_GT(cellsShown(), 0u);
}

// The kit's births and lifetimes keep a cloud of a few hundred specks alive
// around the camera from the first frame, inside the mesh's room.
TEST_F(SurroundingsTest, PlanktonDriftsAroundTheCameraFromTheFirstFrame)
{
    Start();
    m_Harness->Frame();
    const auto& plankton = m_Scene->GetPlankton().system;
    EXPECT_GT(plankton.particles.size(), 200u);
    EXPECT_LT(plankton.particles.size(), 5000u);
    EXPECT_GT(plankton.renderer.maximumHideDistance, plankton.renderer.minimumHideDistance);
}
