// The shark population: prototypes, clones and levels from the tuning values,
// and the hand-written shuffle they are dealt with.
#include "FinnavarScene.h"

#include "Finnavar/Units/DrawShuffle.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <random>

namespace
{
class SharkPopulationTest : public FinnavarSceneTest
{
protected:
    // Each shark's prototype name with its level.
    std::vector<std::pair<std::string, int>> Levels() const
    {
        std::vector<std::pair<std::string, int>> levels;
        for (Finnavar3D::Shark* shark : Sharks())
            levels.emplace_back(shark->GetName(), shark->GetLevel());
        return levels;
    }
};
}

TEST(DrawShuffleTest, TheSeededGeneratorDealsPrototypesThenLevelsInTheSceneOrder)
{
    std::mt19937 generator(5489u);
    std::vector<int> prototypes = {0, 1, 2};
    Finnavar3D::DrawShuffle(prototypes, generator);
    EXPECT_EQ(prototypes, (std::vector<int>{2, 0, 1}));
    std::vector<int> levels = {0, 1, 2};
    Finnavar3D::DrawShuffle(levels, generator);
    EXPECT_EQ(levels, (std::vector<int>{1, 0, 2}));

    // A draw below 1 is always 0; the rule keeps every draw below n.
    for (uint32_t n : {1u, 2u, 3u, 7u, 1000u})
    {
        for (int i = 0; i < 50; ++i)
            EXPECT_LT(Finnavar3D::DrawBelow(n, generator), n);
    }
}

TEST_F(SharkPopulationTest, DefaultsPutOneSharkOfEachPrototypeOnItsOwnLevel)
{
    Start();
    EXPECT_EQ(Levels(), (std::vector<std::pair<std::string, int>>{{"Shark01", 1}, {"Shark02", 0}, {"Shark03", 2}}));
    const float heights[] = {-100.0f, -150.0f, -50.0f};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Sharks()[i]->GetPosition().z, heights[i]) << Sharks()[i]->GetName();
    EXPECT_EQ(m_Scene->GetUnits().GetLevelCount(), 3);

    // Built again for the same species and values: the same sharks on the same levels.
    const auto before = Levels();
    m_Scene->ReloadSceneSet("Finnavar");
    EXPECT_EQ(Levels(), before);
}

TEST_F(SharkPopulationTest, ASecondSharkOnTheFirstLevelIsACloneOfTheThirdPrototype)
{
    Start("Marivelles.Parameters.CloneParameters.Level01.NumMarivelle 2");
    const auto sharks = Sharks();
    ASSERT_EQ(sharks.size(), 4u);
    std::map<std::string, int> counts;
    for (Finnavar3D::Shark* shark : sharks)
        ++counts[shark->GetName()];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"Shark01", 1}, {"Shark02", 1}, {"Shark03", 2}}));

    // The clone's eyes and remora points are its own, named with "_0".
    Finnavar3D::Shark* clone = sharks.back();
    ASSERT_EQ(clone->GetName(), "Shark03");
    ASSERT_NE(clone->GetLeftEye(), nullptr);
    EXPECT_EQ(clone->GetLeftEye()->getName(), "Shark03EyeLeft01_0");
    ASSERT_EQ(clone->GetRemoraPoints().size(), 4u);
    EXPECT_EQ(clone->GetRemoraPoints()[0]->getName(), "Shark03_FinnavaruckerPoint01_0");
    EXPECT_EQ(clone->GetRemoraPointBones().size(), 4u);
    EXPECT_EQ(sharks[2]->GetRemoraPoints()[0]->getName(), "Shark03_FinnavaruckerPoint01");
}

TEST_F(SharkPopulationTest, NoLevelsNoSharks)
{
    Start("Marivelles.Parameters.CloneParameters.NumLevels 0");
    EXPECT_TRUE(Sharks().empty());
    EXPECT_TRUE(m_Scene->GetUnits().GetPrototypes().empty());
    m_Harness->Frame(3);
}

TEST_F(SharkPopulationTest, TheUnitsSwimAtTheWholeLevelHeightWhileTheManagerKeepsItsValue)
{
    Start("Marivelles.Parameters.CloneParameters.LevelHeight 50.7");
    EXPECT_FLOAT_EQ(m_Scene->GetUnits().GetLevelHeight(), 50.7f);
    for (Finnavar3D::Shark* shark : Sharks())
        EXPECT_EQ(shark->GetLevelHeight(), 50) << shark->GetName();
}
