// The watermill among the haymeadows on its kit under the harness: the
// schools that only grow and show only through the water over them, the ducks that
// swim on when the people are hidden, the flock, the woodcutter's axe heard
// as it strikes, and the fish kind the scene registers for its life.
#include "HaymarrowHarness.h"

#include "Common/Boids/BirdFlock.h"
#include "Common/Fish/CFishBoid.h"
#include "Common/Fish/CFishBoidArea.h"

#include <Boid.h>
#include <BoidFactory.h>
#include <CUnit.h>
#include <EngineLookups.h>
#include <OgreBASSSound.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
size_t Count(const std::vector<Ogre::Entity*>& list, const Ogre::Entity* entity)
{
    return static_cast<size_t>(std::count(list.begin(), list.end(), entity));
}

Ogre::Vector3 PlaceOf(const CUnit* unit)
{
    return unit->GetEntity()->getParentSceneNode()->_getDerivedPosition();
}

class HaymarrowSceneTest : public ::testing::Test
{
protected:
    void Load(const SceneHarnessOptions& options = HaymarrowOptions())
    {
        m_Harness.reset();
        m_Mill = new HostedHaymarrow();
        m_Harness = LoadHaymarrow(m_Mill, options);
        ASSERT_NE(nullptr, m_Harness);
    }

    Ogre::SceneManager* Scene() const { return m_Mill->sceneManager; }
    // The people's units first, then the ducks'.
    std::vector<CUnit*> Units(bool ducks) const
    {
        std::vector<CUnit*> units;
        for (const TUnitEntities& record : m_Mill->GetUnitEntities())
        {
            if ((record.unit->GetName().rfind("Duck", 0) == 0) == ducks)
                units.push_back(record.unit);
        }
        return units;
    }
    // The frames (counted from 1) after which the axe's knock had just begun, each then stopped at once.
    std::vector<int> KnockFrames(int frames)
    {
        OgreBASS::CSound* knock = m_Mill->GetWoodcutSound();
        std::vector<int> heard;
        for (int frame = 1; frame <= frames; ++frame)
        {
            m_Harness->Frame();
            if (knock->IsPlaying())
            {
                heard.push_back(frame);
                knock->Pause();
                knock->SetPosition(0.0f);
            }
        }
        return heard;
    }

    HostedHaymarrow* m_Mill = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(HaymarrowSceneTest, RunsWithDucksBirdsAndFishAndHidesTheSwans)
{
    Load();
    m_Harness->Frame(5);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Error").empty());
    EXPECT_FALSE(Scene()->getEntity("Swan01")->isVisible());
    EXPECT_EQ(2u, Units(false).size());
    ASSERT_EQ(4u, Units(true).size());
    for (CUnit* duck : Units(true))
    {
        SCOPED_TRACE(duck->GetName());
        EXPECT_TRUE(duck->GetEntity()->isVisible());
        EXPECT_NEAR(RuddermoorKit::kLowWater, PlaceOf(duck).z, 3.0f) << "on the low water, not the meadow";
        // The ducks' one material, made of the skinning template.
        const Ogre::Pass* pass = duck->GetEntity()->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        ASSERT_TRUE(pass->hasVertexProgram());
        EXPECT_EQ(Ogre::MaterialManager::getSingleton().getByName("DiffuseSkin")->getTechnique(0)->getPass(0)->getVertexProgramName(),
                  pass->getVertexProgramName());
    }
    ASSERT_NE(nullptr, m_Mill->GetBirds());
    EXPECT_EQ(12u, m_Mill->GetBirds()->Area().GetBoids().size());
    EXPECT_EQ(2u, m_Mill->GetFishTemplates().size());
}

TEST_F(HaymarrowSceneTest, SchoolsOnlyGrowAndShowOnlyThroughTheWaterOverThem)
{
    // The eighth school swims far from both waters.
    Load(HaymarrowOptions("Fish.FishGroup08.NumBoids_5 8\n"
                          "Fish.FishGroup08.AreaPosition.x 100000\nFish.FishGroup08.AreaPosition.y 1400\n"
                          "Fish.FishGroup08.AreaPosition.z -85\nFish.FishGroup08.AreaDimension.x 1400\n"
                          "Fish.FishGroup08.AreaDimension.y 700\nFish.FishGroup08.AreaDimension.z 40\n"));
    const auto groups = [this] { return m_Mill->GetFishGroups().size(); };
    EXPECT_EQ(5u, groups());
    m_Mill->tuning.SetParameter("Fish.NumGroups", 7.0f);
    EXPECT_EQ(7u, groups());
    m_Mill->tuning.SetParameter("Fish.NumGroups", 2.0f);
    EXPECT_EQ(7u, groups()) << "lowering the count takes no school away";
    m_Mill->tuning.SetParameter("Fish.NumGroups", 7.5f);
    EXPECT_EQ(8u, groups()) << "a part of a school makes a whole one";
    // The seventh school reads its own values: "FishGroup07" sits where the kit put it.
    EXPECT_EQ(Ogre::Vector3(-400, 1900, -85), m_Mill->GetFishGroups()[6]->GetAreaCenter());
    EXPECT_EQ(Ogre::Vector3(0, 1400, -85), m_Mill->GetFishGroups()[0]->GetAreaCenter());

    m_Harness->Frame(3);
    ASSERT_FALSE(m_Mill->GetFishTemplates().empty());
    for (Ogre::Entity* fish : m_Mill->GetFishTemplates())
    {
        EXPECT_EQ("Watermill/FishFragmentProgram", FindFirstPass(fish->getSubEntity(0)->getMaterial())->getFragmentProgramName())
            << fish->getName() << ": the watermill's fish template, not the Phong fallback";
    }
    EXPECT_EQ(8u, m_Mill->GetFishGroups()[0]->GetBoids().size()) << "the kit's \"NumBoids_5\"";
    // The kit's schools swim below the low water (z -85) or the high water
    // (z 235): a fish under one of them never shows through the other, whose
    // refraction need not draw it. A school under neither shows through both.
    const size_t highWater = 0;
    const size_t lowWater = 1;
    for (size_t index = 0; index < m_Mill->GetFishGroups().size(); ++index)
    {
        const CFishBoidArea& group = *m_Mill->GetFishGroups()[index];
        const bool underNeither = index == 7;
        const bool underHigh = !underNeither && group.GetAreaCenter().z > 0.0f;
        ASSERT_FALSE(group.GetBoids().empty());
        for (const std::shared_ptr<Boid>& boid : group.GetBoids())
        {
            Ogre::Entity* entity = boid->GetEntity();
            SCOPED_TRACE(entity->getName());
            EXPECT_FALSE(entity->isVisible());
            EXPECT_EQ(underNeither || underHigh ? 1u : 0u, Count(m_Mill->m_water[highWater].underwaterObjects, entity));
            EXPECT_EQ(underNeither || !underHigh ? 1u : 0u, Count(m_Mill->m_water[lowWater].underwaterObjects, entity));
        }
    }
    EXPECT_EQ(Ogre::Vector3(100000, 1400, -85), m_Mill->GetFishGroups()[7]->GetAreaCenter());
}

TEST_F(HaymarrowSceneTest, HiddenPeopleStandStillWhileTheDucksSwimOn)
{
    Load();
    m_Harness->Frame(3);
    m_Mill->SetUnitsVisible(false);
    m_Harness->Frame();
    std::vector<Ogre::Vector3> people;
    std::vector<Ogre::Vector3> ducks;
    for (CUnit* unit : Units(false))
    {
        EXPECT_FALSE(unit->GetEntity()->isVisible());
        people.push_back(PlaceOf(unit));
    }
    for (CUnit* duck : Units(true))
        ducks.push_back(PlaceOf(duck));
    m_Harness->Frame(10);
    for (size_t i = 0; i < people.size(); ++i)
        EXPECT_EQ(people[i], PlaceOf(Units(false)[i]));
    for (size_t i = 0; i < ducks.size(); ++i)
    {
        EXPECT_GT(ducks[i].distance(PlaceOf(Units(true)[i])), 10.0f) << Units(true)[i]->GetName();
        EXPECT_TRUE(Units(true)[i]->GetEntity()->isVisible());
    }
}

TEST_F(HaymarrowSceneTest, TheAxeIsHeardAsItStrikesOnlyWhileItShowsAndSoundsAreOn)
{
    Load();
    ASSERT_NE(nullptr, m_Mill->GetWoodcutSound());
    // The knock comes from the axe.
    const Ogre::Vector3 axe = Scene()->getSceneNode("Axe01")->_getDerivedPosition();
    EXPECT_LT((m_Mill->GetWoodcutSound()->Get3DPosition() - axe).length(), 1.0f);

    m_Mill->enableSounds(true);
    // 7 s into each 8 s swing, counted from the first frame.
    const std::vector<int> heard = KnockFrames(160);
    ASSERT_EQ(2u, heard.size());
    EXPECT_NEAR(70, heard[0], 1);
    EXPECT_NEAR(80, heard[1] - heard[0], 1);

    const struct
    {
        const char* name;
        std::function<void()> silence;
    } cases[] = {
        {"sounds off", [this] { m_Mill->enableSounds(false); }},
        {"axe hidden", [this] { Scene()->getEntity("Axe01")->setVisible(false); }},
    };
    for (const auto& silent : cases)
    {
        SCOPED_TRACE(silent.name);
        Load();
        m_Mill->enableSounds(true);
        silent.silence();
        EXPECT_TRUE(KnockFrames(90).empty());
    }
}

TEST(HaymarrowLifetimeTest, TheFishKindLivesAsLongAsTheScene)
{
    // Another scene's fish kind may be gone already.
    BoidFactory::Unregister("Fish");
    {
        HostedHaymarrow mill;
        const BoidArea area(nullptr);
        EXPECT_NE(nullptr, std::dynamic_pointer_cast<CFishBoid>(BoidFactory::Create("Fish", nullptr, nullptr, area)));
    }
    const BoidArea area(nullptr);
    EXPECT_THROW(BoidFactory::Create("Fish", nullptr, nullptr, area), std::bad_function_call);
}
