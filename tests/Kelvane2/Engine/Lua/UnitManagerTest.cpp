#include "UnitTestScene.h"

#include <CPath.h>
#include <CUnit.h>
#include <CUnitSurface.h>
#include <UnitManager.h>
#include <UnitNameCounts.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class UnitManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Units.AddUnitNodes("Dummy", "Mesh", {5, 5, 0});
        m_Units.Start("function Unit:Walk() end");
    }

    bool Logged(size_t mark, const std::string& line) const
    {
        const std::vector<std::string> lines = m_Units.LinesSince(mark);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::vector<std::string> UnitNames() const
    {
        std::vector<std::string> names;
        for (const CUnit* unit : m_Units.Manager().GetUnits())
            names.push_back(unit->GetName());
        return names;
    }

    UnitTestScene m_Units;
};
}

TEST_F(UnitManagerTest, RepeatedNamesWalkNumberedCopiesOfDummyAndMesh)
{
    m_Units.Run("First = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk')"
                " Second = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk')"
                " Third = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk')"
                " Names = First:GetName() .. ',' .. Second:GetName() .. ',' .. Third:GetName()"
                " Nodes = Second:GetRootDummyName() .. ',' .. Second:GetGeomObjectName()");
    EXPECT_EQ("Walker,_Mesh_01,_Mesh_02", m_Units.String("Names"));
    EXPECT_EQ("Dummy_01,Mesh_01", m_Units.String("Nodes"));
    const std::vector<CUnit*>& units = m_Units.Manager().GetUnits();
    ASSERT_EQ(3u, units.size());
    EXPECT_EQ(1, units[0]->GetIndex());
    EXPECT_EQ(3, units[2]->GetIndex());

    // A new scene application starts counting again.
    UnitNameCounts.clear();
    const size_t mark = m_Units.Mark();
    m_Units.Run("Again = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk')");
    EXPECT_TRUE(Logged(mark, "Error while adding unit. Unit with name \"Walker\" already exist."));
}

TEST_F(UnitManagerTest, ARepeatedNameWithoutItsDummyIsReportedNotThrown)
{
    m_Units.Run("First = Manager:AddUnit('Gone', 'Mesh', 'Walker', 'Walk')");
    const size_t mark = m_Units.Mark();
    m_Units.Run("Second = Manager:AddUnit('Gone', 'Mesh', 'Walker', 'Walk')"
                " Third = Manager:AddUnit('Dummy', 'NoMesh', 'Other', 'Walk')"
                " Result = tostring(Second) .. ',' .. tostring(Third)");
    EXPECT_EQ("nil,nil", m_Units.String("Result"));
    EXPECT_TRUE(Logged(mark, "Error while adding unit. Unit dummy name \"Gone\" is incorrect"));
    EXPECT_TRUE(Logged(mark, "Error while adding unit. Unit mesh name \"NoMesh\" is incorrect"));
    EXPECT_TRUE(m_Units.Manager().GetUnits().empty());
}

TEST_F(UnitManagerTest, CloneCopiesTheNodesAndSettingsOrLogsWhy)
{
    m_Units.Run("Walker = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk') Walker:SetSpeed(3)");
    struct Case
    {
        std::string call;
        std::string line;
    };
    const Case refusals[] = {
        {"'Walker', '', 'Walk'",
         "Error at function UnitManager::Clone bad clone name postfix (postfix is empty string)."},
        {"'Nobody', 'B', 'Walk'", "Error at function UnitManager::Clone no unit with name Nobody."},
        {"'Walker', 'B', ''",
         "Error at function UnitManager::Clone bad AI function name (AI function name is empty string)."},
        {"'Walker', 'B', 5 > 4", "Error at function UnitManager::Clone() bad parameter 3 string expected."},
    };
    for (const Case& c : refusals)
    {
        SCOPED_TRACE(c.call);
        const size_t mark = m_Units.Mark();
        m_Units.Run("Cloned = tostring(Manager:Clone(" + c.call + "))");
        EXPECT_EQ("false", m_Units.String("Cloned"));
        EXPECT_TRUE(Logged(mark, c.line));
    }

    m_Units.Run("Cloned = tostring(Manager:Clone('Walker', 'B', 'Walk'))");
    EXPECT_EQ("true", m_Units.String("Cloned"));
    const CUnit* clone = m_Units.Unit("WalkerB");
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ("DummyB", clone->GetSceneNode()->getName());
    EXPECT_EQ("MeshB", clone->GetEntity()->getName());
    EXPECT_FLOAT_EQ(3.0f, clone->GetSpeed());
    EXPECT_EQ(2, clone->GetIndex());

    const size_t mark = m_Units.Mark();
    m_Units.Run("Cloned = tostring(Manager:Clone('Walker', 'B', 'Walk'))");
    EXPECT_TRUE(Logged(
        mark, "Error at function UnitManager::Clone bad clone name postfix (unit with name WalkerB already exist)."));
}

TEST_F(UnitManagerTest, ADeletedUnitIsNoLongerFound)
{
    m_Units.Run("Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk') Manager:DeleteUnit('Walker')"
                " Found = tostring(Manager:GetUnit('Walker')) Global = tostring(Walker)");
    EXPECT_EQ("nil", m_Units.String("Found"));
    EXPECT_EQ("nil", m_Units.String("Global"));
    EXPECT_TRUE(m_Units.Scene().Logged("Error at function UnitManager::GetUnit no unit with name Walker."));
    EXPECT_TRUE(m_Units.Manager().GetUnits().empty());
    m_Units.Frames(2);

    const size_t mark = m_Units.Mark();
    m_Units.Run("Manager:DeleteUnit('Walker')");
    EXPECT_TRUE(Logged(mark, "Error while deleting unit. No unit with name. \"Walker\""));
}

TEST_F(UnitManagerTest, CollectionsGatherSurfaceNodesNearAPoint)
{
    m_Units.Run("Manager:AddNodesToCollectionByPosition('Pond', 3, 3, 0, 0)"
                " Manager:AddNodesToCollectionByPosition('Pond', 3, 3, 0, 0)"
                " Manager:AddNodesToCollectionByPosition('Field', 10, 10, 0, 1)"
                " Walker = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk')"
                " local p = Walker:GetRandomSurfacePositionCollection('Pond') X, Y = p[1], p[2]");
    const NodeCollection* pond = m_Units.Manager().GetSurface()->FindNodeCollection("Pond");
    ASSERT_NE(nullptr, pond);
    EXPECT_EQ(2u, pond->Nodes.size());
    EXPECT_EQ(5u, m_Units.Manager().GetSurface()->FindNodeCollection("Field")->Nodes.size());
    EXPECT_EQ(3, m_Units.Number("X"));
    EXPECT_EQ(3, m_Units.Number("Y"));
}

TEST_F(UnitManagerTest, ManagerSettingsReachEveryUnit)
{
    m_Units.Run("Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk') Manager:SetBoundingBoxScale(2)");
    const std::array<Ogre::Vector3, 8>& corners = m_Units.Unit("Walker")->GetBoundingCorners();
    EXPECT_EQ(Ogre::Vector3(-2, -2, -0.5f), corners[0]);
    EXPECT_EQ(Ogre::Vector3(2, 2, 1.5f), corners[6]);
    const size_t mark = m_Units.Mark();
    m_Units.Run("Manager:SetUsageFrustumCulling(1)");
    EXPECT_TRUE(Logged(mark, "Error at function UnitManager::SetUsageFrustumCulling() bad parameter 1, boolean expected."));
}
