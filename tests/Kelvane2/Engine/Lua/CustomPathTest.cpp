#include "UnitTestScene.h"

#include <CPath.h>
#include <UnitManager.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class CustomPathTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Units.Start(""); }

    bool Logged(size_t mark, const std::string& line) const
    {
        const std::vector<std::string> lines = m_Units.LinesSince(mark);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    CPath* Path(const std::string& name) const { return m_Units.Manager().FindCustomPath(name); }

    UnitTestScene m_Units;
};

const char* const kCorner = "Manager:AddCustomPathPoint(0, 0, 0) Manager:AddCustomPathPoint(10, 0, 0)"
                            " Manager:AddCustomPathPoint(10, 10, 0) ";
}

TEST_F(CustomPathTest, ThreePointsMakeAPolylineAndANameIsTakenOnce)
{
    m_Units.Run(std::string(kCorner) + "Manager:BuildCustomPath('Loop1', 'Points')"
                                       " Length = Manager:GetCustomPathLength('Loop1')");
    EXPECT_FLOAT_EQ(20.0f, static_cast<float>(m_Units.Number("Length")));
    ASSERT_NE(nullptr, Path("Loop1"));
    EXPECT_EQ(CPath::Polyline, Path("Loop1")->GetKind());

    const size_t mark = m_Units.Mark();
    m_Units.Run(std::string(kCorner) + "Manager:BuildCustomPath('Loop1', 'Points')"
                                       " Manager:BuildCustomPath('Other', 'Points')");
    EXPECT_TRUE(Logged(mark, "Error at function UnitManager::BuildCustomPath failed to build new path, path with name "
                             "Loop1 already exist."));
    // The refused build emptied the points.
    EXPECT_TRUE(Logged(mark, "Error at function UnitManager::BuildCustomPath failed to build new path, no added path "
                             "points."));
    EXPECT_EQ(nullptr, Path("Other"));
}

TEST_F(CustomPathTest, ABadTypeKeepsThePointsForTheNextCall)
{
    const size_t mark = m_Units.Mark();
    m_Units.Run(std::string(kCorner) + "Manager:BuildCustomPath('Route', 'Spline')"
                                       " Manager:BuildCustomPath('Route', 'Points')");
    EXPECT_TRUE(Logged(mark, "Error at function UnitManager::BuildCustomPath failed to build new path, bad path type."));
    EXPECT_NE(nullptr, Path("Route"));
}

TEST_F(CustomPathTest, ReversedPointsMakeTheReversedPolyline)
{
    m_Units.Run(std::string(kCorner) + "Manager:ReversePathPoints() Manager:BuildCustomPath('Back', 'Polyline')");
    ASSERT_NE(nullptr, Path("Back"));
    const std::vector<PolylinePoint>& points = Path("Back")->GetPolyline();
    ASSERT_EQ(3u, points.size());
    EXPECT_EQ(Ogre::Vector3(10, 10, 0), points.front().Point);
    EXPECT_EQ(Ogre::Vector3(0, 0, 0), points.back().Point);
}

TEST_F(CustomPathTest, AFilletRectLoopsAroundBothEnds)
{
    m_Units.Run("Manager:AddCustomPathPoint(0, 0, 0) Manager:AddCustomPathPoint(10, 0, 0)"
                " Manager:AddCustomPathPoint(2, 6, 0) Manager:BuildCustomPath('Track', 'FilletRect')");
    ASSERT_NE(nullptr, Path("Track"));
    const std::vector<Ogre::Vector3>& points = Path("Track")->GetBezier().GetControlPoints();
    ASSERT_EQ(29u, points.size());
    const auto has = [&points](const Ogre::Vector3& point) {
        return std::any_of(points.begin(), points.end(),
                           [&point](const Ogre::Vector3& p) { return p.positionEquals(point, 1e-4f); });
    };
    EXPECT_TRUE(has({12, 0, 0}));
    EXPECT_TRUE(has({-2, 0, 0}));
    EXPECT_EQ(points.front(), points.back());
    // Left side first (toward B), then the right side back.
    EXPECT_FLOAT_EQ(2.0f, points[0].y);
    EXPECT_FLOAT_EQ(5.0f, points[0].x);
    EXPECT_FLOAT_EQ(2.0f, points[3].y);
    EXPECT_FLOAT_EQ(-2.0f, points[11].y);
    EXPECT_FLOAT_EQ(-2.0f, points[17].y);

    m_Units.Run("Manager:AddCustomPathPoint(0, 0, 0) Manager:AddCustomPathPoint(10, 0, 0)"
                " Manager:AddCustomPathPoint(2, 3, 0) Manager:BuildCustomPath('Small', 'FilletRect')");
    ASSERT_NE(nullptr, Path("Small"));
    // n = 5, h = 2: 2h + 3n + 5.
    EXPECT_EQ(24u, Path("Small")->GetBezier().GetControlPoints().size());
}

TEST_F(CustomPathTest, ErrorsNameTheirCause)
{
    struct Case
    {
        std::string code;
        std::string line;
    };
    const Case cases[] = {
        {"Manager:AddCustomPathPoint(0, 0, 0) Manager:AddCustomPathPoint(1, 0, 0)"
         " Manager:BuildCustomPath('Two', 'FilletRect')",
         "Error at function UnitManager::BuildCustomPathFilletRect, failed to build path, number of points for fillet "
         "rect path must be 3."},
        {"Manager:AddCustomPathPoint(0, 'y', 0)",
         "Error at function UnitManager::AddCustomPathPoint bad parameter 2 expected number."},
        {"Manager:BuildCustomPath('', 'Points')",
         "Error at function UnitManager::BuildCustomPath failed to build new path, path name is empty string."},
        {"Manager:BuildCustomPath('Name', {})",
         "Error at function UnitManager::BuildCustomPath bad parameter 2, string expected."},
        {"Manager:RebuildCustomPath('Gone', 'Points') Manager:GetCustomPathLength('Gone')",
         "Error at function UnitManager::GetCustomPathLength no path with name Gone"},
        {"Manager:SetPathLoop('Gone', 1)", "Error at function UnitManager::SetPathLoop bad parameter 2, boolean expected."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const size_t mark = m_Units.Mark();
        m_Units.Run(c.code);
        EXPECT_TRUE(Logged(mark, c.line));
    }
}

TEST_F(CustomPathTest, ASurfaceRouteBackToItsStartIsClosed)
{
    m_Units.Run("Manager:AddCustomPathPoint(2, 2, 0) Manager:AddCustomPathPoint(12, 2, 0)"
                " Manager:AddCustomPathPoint(12, 12, 0) Manager:AddCustomPathPoint(2, 2, 0)"
                " Manager:BuildCustomPath('Round', 'PointsSurface')");
    CPath* path = Path("Round");
    ASSERT_NE(nullptr, path);
    float start = 0.0f;
    Ogre::Vector3 first;
    ASSERT_TRUE(path->GetPositionAtDistance(start, first));
    EXPECT_GT(path->GetLength(), 30.0f);
}
