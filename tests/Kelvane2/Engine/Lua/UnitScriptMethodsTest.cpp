#include "UnitTestScene.h"

#include <CUnit.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace
{
class UnitScriptMethodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Units.AddUnitNodes("Dummy", "Mesh", {5, 5, 0});
        m_Units.AddUnitNodes("OtherDummy", "OtherMesh", {15, 5, 0});
        m_Units.Start("function Unit:Walk() end function Unit:Look() end");
        m_Units.Run("Walker = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk')"
                    " Other = Manager:AddUnit('OtherDummy', 'OtherMesh', 'Other', 'Walk')");
        m_Walker = m_Units.Unit("Walker");
        ASSERT_NE(nullptr, m_Walker);
    }

    // The lines a chunk logged.
    std::vector<std::string> LinesOf(const std::string& code)
    {
        const size_t mark = m_Units.Mark();
        m_Units.Run(code);
        return m_Units.LinesSince(mark);
    }

    UnitTestScene m_Units;
    CUnit* m_Walker = nullptr;
};
}

TEST_F(UnitScriptMethodsTest, BadArgumentsLogTheMethodsOwnText)
{
    const std::string name = "\tUnit name: \"Walker\"";
    struct Case
    {
        std::string code;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Walker:SetPosition(1, 2)", {"Units Error: bad parameters at function Unit::SetPosition", name}},
        {"Walker:SetRandomPosition(1, 2, 3, 'r')",
         {"Units Error: bad parameter(4) at function Unit::SetRandomPosition expected number.", name}},
        {"Walker:StartUnblockedAnimation('walk', 1, true, 0)",
         {"Units Error: bad parameters (4: bResetOnEnd) at function Unit::StartUnblockedAnimation", name}},
        {"Walker:SetAnimationSpeed('walk', 'fast')",
         {"Units Error: bad parameter(2) at function Unit::SetAnimationSpeeed. expected number", name}},
        {"Walker:StopAnimation('walk')", {"Units Error: bad parameters at function Unit::StopAnimation", name}},
        {"Walker:TurnToPositionAtOnce(1, 2, nil)",
         {"Error: At function CUnit::TurnToPositionAtOnce wrong parameter(3) expected number(Z position.)"}},
        {"Walker:SetAccelerationType('automatic')",
         {"Error at function CUnit::SetAccelerationType, bad acceleration type, only valid values are (Automatic, "
          "Manual)."}},
        {"Walker:SetZPosChangeSpeed(-1)", {"Units Error: Unable to set ZPosChangeSpeed as negative value."}},
        {"Walker:IsInFOV(5)", {"Error at function CUnit::IsInfront bad parameter 1, expected unit.", name}},
        {"Walker:SetCustomPath('Nowhere')", {"Failed to set custom path 'Nowhere' (doesn't exist)"}},
        {"Walker:AddSpeedDependentAnimation('walk', 0)",
         {"Failed to add speed dependent animation, unit speed must be > 0."}},
        {"Walker:AddAnimationToSet('jump')",
         {"Error at CUnit::AddAnimationToSet failed to add animation jump to set,",
          " animation with given name was not added to controller"}},
        {"Walker:SetUserAngleY('left')", {"Units Error: bad parameters at function Unit::SetUserAngleY", name}},
        {"Walker:Link(3)", {"Units Error: bad parameters at function Unit::Link", name}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.lines, LinesOf(c.code));
    }
}

TEST_F(UnitScriptMethodsTest, AnotherClassWhereAUnitBelongsIsAScriptError)
{
    EXPECT_NE("", ScriptTestScene::Run(m_Units.Controller(), "Walker:IsInFOV(Manager)"));
}

TEST_F(UnitScriptMethodsTest, SettersStoreWhatTheGettersAnswer)
{
    m_Units.Run("Walker:SetAccelerationDist(0) Walker:SetRotationSpeed(90) Rotation = Walker:GetRotationSpeed()"
                " Walker:SetSpeed(4) Speed = Walker:GetCurrentMoveSpeed() Walker:SetScale(2) Scale = Walker:GetScale()"
                " Walker:SetVariable('mood', 'calm') Mood = Walker:GetVariable('mood')"
                " Missing = tostring(Walker:GetVariable('age')) State = Walker:GetUnitState()");
    EXPECT_FLOAT_EQ(0.1f, m_Walker->GetAccelerationDistance());
    EXPECT_NEAR(90.0, m_Units.Number("Rotation"), 1e-4);
    EXPECT_EQ(4, m_Units.Number("Speed"));
    EXPECT_EQ(2, m_Units.Number("Scale"));
    EXPECT_EQ("calm", m_Units.String("Mood"));
    EXPECT_EQ("nil", m_Units.String("Missing"));
    EXPECT_EQ("Moving", m_Units.String("State"));
}

TEST_F(UnitScriptMethodsTest, AnimationSetsCountRunsOfOneName)
{
    m_Units.Run("Walker:AddMatrixAnimation('walk', 0, 10) Walker:AddMatrixAnimation('run', 0, 10)"
                " for _, name in ipairs({'walk', 'walk', 'run', 'walk'}) do Walker:AddAnimationToSet(name) end"
                " Walks = Walker:GetNumAnimationsInSetName('walk') Runs = Walker:GetNumAnimationsInSetName('run')"
                " Total = Walker:GetNumAnimationsInSet() Walker:ClearAnimationSet()"
                " Empty = Walker:GetCurrentSetAnimation()");
    EXPECT_EQ(2, m_Units.Number("Walks"));
    EXPECT_EQ(0, m_Units.Number("Runs"));
    EXPECT_EQ(4, m_Units.Number("Total"));
    EXPECT_EQ("", m_Units.String("Empty"));
}

TEST_F(UnitScriptMethodsTest, ASpeedDependentAnimationFollowsTheUnitsSpeed)
{
    m_Units.Run("Walker:AddMatrixAnimation('walk', 0, 10) Walker:AddSpeedDependentAnimation('walk', 0.0005)");
    m_Units.Frames(1);
    m_Units.Run("Rate = Walker:GetAnimationSpeed('walk')");
    // 10 units a second over the raised base of 0.001.
    EXPECT_NEAR(10000.0, m_Units.Number("Rate"), 0.5);
    m_Units.Run("Walker:AddSpeedDependentAnimation('walk', 5) Walker:SetScale(2)");
    m_Units.Frames(1);
    m_Units.Run("Rate = Walker:GetAnimationSpeed('walk')");
    EXPECT_FLOAT_EQ(1.0f, static_cast<float>(m_Units.Number("Rate")));
}

TEST_F(UnitScriptMethodsTest, SetPositionOnPathArrivesOnlyAtTheEnd)
{
    // A curve of four points along y = 10.
    m_Units.Run("for _, x in ipairs({5, 10, 20, 25}) do Manager:AddCustomPathPoint(x, 10, 0) end"
                " Manager:BuildCustomPath('Lane', 'Points') Walker:SetCustomPath('Lane')"
                " Short = Walker:SetPositionOnPath(19.5) ShortArrived = Walker:OnPosition()"
                " FullX = Walker:GetPosition()[1]"
                " Full = Walker:SetPositionOnPath(Walker:GetPathLength()) Arrived = Walker:OnPosition()"
                " FullX = Walker:GetPosition()[1]"
                " Blocked = tostring(Walker:SetPositionOnPath(10))");
    m_Units.Run("Result = tostring(Short) .. tostring(ShortArrived) .. tostring(Full) .. tostring(Arrived)");
    EXPECT_EQ("truefalsetruetrue", m_Units.String("Result"));
    EXPECT_GT(m_Units.Number("FullX"), 24.0);
    // Other stands at (15, 5): 5 away, more than the two radii.
    EXPECT_EQ("true", m_Units.String("Blocked"));
    m_Units.Run("Other:ForceSetPosition(15, 10, 0) Blocked = tostring(Walker:SetPositionOnPath(10))");
    EXPECT_EQ("false", m_Units.String("Blocked"));
}

TEST_F(UnitScriptMethodsTest, TheFieldOfViewReachesFortyFiveDegreesEachSide)
{
    m_Walker->SetDirection(Ogre::Vector3::UNIT_X);
    struct Case
    {
        Ogre::Vector3 other;
        bool seen;
    };
    const Case cases[] = {{{15, 5, 0}, true}, {{15, 15, 0}, true}, {{15, 15.5f, 0}, false}, {{5, 15, 0}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.other);
        m_Units.Unit("Other")->SetPosition(c.other);
        m_Units.Run("Seen = tostring(Walker:IsInFOV(Other))");
        EXPECT_EQ(c.seen ? "true" : "false", m_Units.String("Seen"));
    }
}

TEST_F(UnitScriptMethodsTest, FurtherCoroutinesAreNumberedFromTwo)
{
    m_Units.Run("Walker:AddCoroutine('Look') Walker:AddCoroutine('Look')"
                " Kinds = type(Walker_coroutine) .. type(Walker_coroutine2) .. type(Walker_coroutine3)");
    EXPECT_EQ("threadthreadthread", m_Units.String("Kinds"));
    const size_t mark = m_Units.Mark();
    m_Units.Run("Walker:AddCoroutine('Missing')");
    const std::vector<std::string> lines = m_Units.LinesSince(mark);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Error in CUnit::AddCoroutine (unit: Walker, coroutine: Missing).", lines[0]);
}

TEST_F(UnitScriptMethodsTest, TheNearestUnitAndDistancesAreThoseOfThePositions)
{
    m_Units.Run("Nearest = Walker:GetNearestUnit():GetName() Distance = Walker:GetDistanceToUnit(Other)"
                " local p = Walker:GetPosition() X = p[1] IsVector = getmetatable(p) == Vector");
    EXPECT_EQ("Other", m_Units.String("Nearest"));
    EXPECT_EQ(10, m_Units.Number("Distance"));
    EXPECT_EQ(5, m_Units.Number("X"));
    m_Units.Run("Result = tostring(IsVector)");
    EXPECT_EQ("true", m_Units.String("Result"));
}

TEST_F(UnitScriptMethodsTest, SetPositionRefusesAnOccupiedPlaceThatForceSetPositionTakes)
{
    const std::vector<std::string> lines = LinesOf("Walker:SetPosition(14, 5, 0)");
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Error in function Unit:SetPosition. Failed to set new position, position already occupied.", lines[0]);
    EXPECT_EQ(Ogre::Vector3(5, 5, 0), m_Walker->GetPosition());
    m_Units.Run("Walker:ForceSetPosition(14, 5, 0)");
    EXPECT_EQ(Ogre::Vector3(14, 5, 0), m_Walker->GetPosition());
}

TEST_F(UnitScriptMethodsTest, UserAnglesTurnTheNodeAtTheNextTransform)
{
    m_Units.Run("Walker:TurnToPositionAtOnce(15, 5, 0) Walker:SetUserAngles(0, 90, 0)");
    const Ogre::Quaternion before = m_Walker->GetSceneNode()->getOrientation();
    m_Units.Run("Walker:SetScale(1)");
    const Ogre::Quaternion after = m_Walker->GetSceneNode()->getOrientation();
    // A quarter turn about the node's own Y axis after its heading.
    EXPECT_TRUE(after.equals(before * Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y), Ogre::Degree(0.01f)));
}

TEST_F(UnitScriptMethodsTest, ALinkedObjectKeepsItsWorldPlaceAndFollowsTheUnit)
{
    Ogre::SceneNode* lamp =
        m_Units.Scene().GetSceneManager()->getRootSceneNode()->createChildSceneNode("Lamp", {6, 7, 2});
    // Facing -Y: heading 0, the node unturned (the offset is kept in world axes).
    m_Units.Run("Walker:TurnToPositionAtOnce(5, 0, 0) Walker:ForceSetPosition(5, 5, 0)"
                " Lamp = Proxy:GetScene():GetObject('Lamp') Walker:Link(Lamp)");
    EXPECT_EQ(m_Walker->GetSceneNode(), lamp->getParent());
    EXPECT_TRUE(lamp->_getDerivedPosition().positionEquals(Ogre::Vector3(6, 7, 2), 1e-4f));
    m_Units.Run("Walker:ForceSetPosition(8, 5, 0)");
    // As a rendered frame does, before the script reads world places again.
    m_Units.Scene().GetSceneManager()->getRootSceneNode()->_update(true, false);
    m_Units.Run("Walker:Unlink(Lamp)");
    EXPECT_EQ(m_Units.Scene().GetSceneManager()->getRootSceneNode(), lamp->getParent());
    EXPECT_TRUE(lamp->getPosition().positionEquals(Ogre::Vector3(9, 7, 2), 1e-3f)) << lamp->getPosition();
}

namespace
{
// Every node's transform and the walker's motion fields, as text.
std::string SceneState(const Ogre::Node* node, const CUnit& walker)
{
    std::ostringstream text;
    text.precision(9);
    const std::function<void(const Ogre::Node*)> add = [&](const Ogre::Node* each) {
        text << each->getName() << ' ' << each->getPosition() << each->getOrientation() << each->getScale() << '\n';
        for (const Ogre::Node* child : each->getChildren())
            add(child);
    };
    add(node);
    text << walker.GetPosition() << walker.GetDirection() << ' ' << walker.GetSpeed() << ' ' << walker.GetRadius()
         << ' ' << walker.GetDistance() << ' ' << walker.GetAccelerationDistance();
    return text.str();
}
}

TEST_F(UnitScriptMethodsTest, NumbersThatAreNoFloatsAreRefusedAndChangeNothing)
{
    m_Units.Scene().AddGeometry("Rock", {"RockMaterial"});
    m_Units.Scene().GetSceneManager()->getRootSceneNode()->createChildSceneNode("Post", {3, 4, 0});
    m_Units.Run("Post = Proxy:GetScene():GetObject('Post') Rock = Proxy:GetScene():GetGeomObject('Rock')"
                " Walker:AddMatrixAnimation('walk', 0, 10) Post:AddAnimation('sway', 0, 10)");
    // Each call with @ where the refused number goes, and that argument's number.
    struct Case
    {
        std::string call;
        int argument;
    };
    const Case cases[] = {
        {"Walker:SetPosition(@, 1, 0)", 1}, {"Walker:SetPosition(1, 1, @)", 3},
        {"Walker:ForceSetPosition(1, @, 0)", 2}, {"Walker:SetScale(@)", 1}, {"Walker:SetSpeed(@)", 1},
        {"Walker:SetRadius(@)", 1}, {"Walker:SetRotationSpeed(@)", 1}, {"Walker:SetZPosChangeSpeed(@)", 1},
        {"Walker:SetMaxSpeed(@)", 1}, {"Walker:SetMinSpeed(@)", 1}, {"Walker:SetAccelerationDist(@)", 1},
        {"Walker:SetDecelerationDist(@)", 1}, {"Walker:SetDestSpeed(@)", 1}, {"Walker:SetMaxRotSpeed(@)", 1},
        {"Walker:SetMinRotSpeed(@)", 1}, {"Walker:SetRotAccelerationDist(@)", 1},
        {"Walker:SetRotDecelerationDist(@)", 1}, {"Walker:SetBoundingBoxScale(@)", 1}, {"Walker:SetFOV(@)", 1},
        {"Walker:SetPositionOnPath(@)", 1}, {"Walker:SetUserAngles(0, @, 0)", 2}, {"Walker:SetUserAngleZ(@)", 1},
        {"Walker:TurnByAngle(@)", 1}, {"Walker:TurnToPositionAtOnce(@, 0, 0)", 1},
        {"Walker:TurnToPosition(0, 0, @)", 3}, {"Walker:MoveTo(@, 1, 0)", 1}, {"Walker:BuildPath(1, @, 0)", 2},
        {"Walker:FollowPath(1, 1, @)", 3}, {"Walker:FollowRoundPathPos(0, 0, 0, 1, @, 0)", 5},
        {"Walker:SetRandomPosition(0, 0, 0, @)", 4}, {"Walker:IsValidSurfacePosition(@, 1, 0)", 1},
        {"Walker:GetRandomSurfacePositionEx(0, 0, 0, 1, @)", 5}, {"Walker:BuildIntermediatePath('Lane', @)", 2},
        {"Walker:AddSpeedDependentAnimation('walk', @)", 2}, {"Walker:SetAnimationSpeed('walk', @)", 2},
        {"Walker:AddSetAnimationParameters('walk', @, 1)", 2}, {"Walker:AddMatrixAnimation('run', @, 10)", 2},
        {"Walker:StartUnblockedAnimation('walk', @, true, false)", 2},
        {"Walker:SetCollisionExternalAnimation('walk', 1, @, true, true)", 3},
        {"Manager:AddCustomPathPoint(1, @, 0)", 2}, {"Manager:SetBoundingBoxScale(@)", 1},
        {"Manager:AddNodesToCollectionByPosition('Near', 0, 0, 0, @)", 5}, {"Post:SetPosition(@, 0, 0)", 1},
        {"Post:SetScale(@)", 1}, {"Post:RotateX(@)", 1}, {"Post:RotateParentZ(@)", 1},
        {"Post:SetBoundingBoxSize(@)", 1}, {"Post:SetAnimationSpeed('sway', @)", 2},
        {"Post:AddAnimation('bend', 0, @)", 3}, {"Post:StartAnimation('sway', @, true, false)", 2},
        {"Rock:AddMeshAnimation('spin', @, 10)", 2}, {"Rock:SetMaterial('RockMaterial', @)", 2},
        {"Rock:GetMaterialName(@)", 1}, {"Ctrl:Get('Units.Speed', @)", 2},
    };
    const struct
    {
        const char* value;
        const char* reason;
    } values[] = {{"0/0", "finite number expected"},
                  {"-1/0", "finite number expected"},
                  {"2^200", "number too large"}};
    const Ogre::Node* root = m_Units.Scene().GetSceneManager()->getRootSceneNode();
    for (const Case& c : cases)
    {
        for (const auto& value : values)
        {
            std::string call = c.call;
            call.replace(call.find('@'), 1, value.value);
            SCOPED_TRACE(call);
            const std::string method = call.substr(call.find(':') + 1, call.find('(') - call.find(':') - 1);
            const std::string before = SceneState(root, *m_Walker);
            const std::string error = ScriptTestScene::Run(m_Units.Controller(), call);
            const std::string expected = ":1: bad argument #" + std::to_string(c.argument) + " to '" + method +
                                         "' (" + value.reason + ")";
            EXPECT_TRUE(error.size() > expected.size() &&
                        error.compare(error.size() - expected.size(), expected.size(), expected) == 0)
                << error;
            EXPECT_EQ(before, SceneState(root, *m_Walker));
        }
    }
    // Numbers in strings count as numbers.
    EXPECT_NE(std::string::npos, ScriptTestScene::Run(m_Units.Controller(), "Walker:SetScale('inf')")
                                     .find("bad argument #1 to 'SetScale' (finite number expected)"));
}
