#include "ScriptTestScene.h"

#include <SceneFileBuilder.h>
#include <UnitController.h>
#include <lua_Object.h>
#include <lua_Proxy.h>
#include <lua_Scene.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Matrix = SceneFileBuilder::Matrix;

// Translation (x, y, z) after a rotation of 90 degrees about +Z.
Matrix QuarterTurnAt(float x, float y, float z)
{
    return {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// A scene file of nodes: trees in no particular order, a parent turned by 90
// degrees with a child, a node with a scaled parent, and "Rock" with a
// geometry entity of its name (two sub-meshes).
class ScriptObjectsTest : public ::testing::Test
{
protected:
    ScriptObjectsTest()
    {
        SceneFileBuilder builder;
        for (const char* tree : {"Tree3", "Tree1", "Shrub", "Tree2"})
            builder.AddNode(tree, "");
        builder.AddNode("Turned", "", QuarterTurnAt(10, 0, 0));
        builder.AddNode("Mover", "Turned");
        builder.AddNode("Big", "", SceneFileBuilder::ScaledTranslation(2, 0, 5, 0));  // at (0, 5, 0)
        builder.AddNode("Free", "", SceneFileBuilder::Translation(1, 2, 3));
        m_Scene.LoadScene(builder);
        m_Scene.AddGeometry("Rock", {"RockTop", "RockBottom"});
    }

    Ogre::SceneNode* Node(const std::string& name) const { return m_Scene.GetSceneManager()->getSceneNode(name); }
    std::string Run(UnitController& controller, const std::string& code)
    {
        return ScriptTestScene::Run(controller, code);
    }

    ScriptTestScene m_Scene;
};
}

TEST_F(ScriptObjectsTest, ANodeHasOneScriptObjectPublishedUnderItsName)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
scene = Proxy:GetScene()
a = scene:GetObject("Free")
b = scene:GetObject("Free")
plain = scene:GetObject("Rock")
geom = scene:GetGeomObject("Rock")
again = scene:GetObject("Rock")
missing = scene:GetObject("")
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_EQ("", Run(*controller, "assert(rawequal(a, b) and rawequal(a, Free))"));
    EXPECT_EQ("", Run(*controller, "assert(rawequal(again, geom) and rawequal(Rock, geom))"));
    EXPECT_EQ("", Run(*controller, "assert(tostring(geom):find('^lua_GeomObject') and missing == nil)"));
    EXPECT_EQ("", Run(*controller, "assert(scene:HasObject('Tree1') and not scene:HasObject('Nothing'))"));
    EXPECT_TRUE(m_Scene.Logged("Warning. There is object and GeomObject in scene with name \"Rock\""));
    EXPECT_TRUE(m_Scene.Logged("Error in function Scene:GetObject() no object with name \"\""));
}

TEST_F(ScriptObjectsTest, SetPositionMovesAlongTheParentsAxes)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
mover = Proxy:GetScene():GetObject("Mover")
mover:SetPosition(1, 0, 0)
mover:SetPosition(1, 0, 0)
position = mover:GetPosition()
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_NEAR(2.0f, Node("Mover")->getPosition().x, 1e-5f);
    // The parent is turned by 90 degrees: its x axis is the world's y.
    EXPECT_EQ("", Run(*controller, "assert(getmetatable(position) == Vector)"));
    EXPECT_EQ("", Run(*controller, "assert((position - Vector(10, 2, 0)):Length() < 1e-4)"));
}

TEST_F(ScriptObjectsTest, RotationsTurnTheNodeAboutItsOwnAxes)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
scene = Proxy:GetScene()
scene:GetObject("Tree1"):RotateZ(90)
scene:GetObject("Tree2"):RotateParentZ(90)
scene:GetObject("Tree3"):RotateX(90)
angles = Tree1:GetEulerAngles()
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_TRUE(Node("Tree1")->getOrientation().equals(Node("Tree2")->getOrientation(), Ogre::Degree(0.001f)));
    EXPECT_NEAR(1.0f, (Node("Tree3")->getOrientation() * Ogre::Vector3::UNIT_Y).z, 1e-5f);
    EXPECT_EQ("", Run(*controller, "assert(math.abs(angles[1]) < 1e-5 and math.abs(angles[2] - math.pi / 2) < 1e-5)"));
}

TEST_F(ScriptObjectsTest, LinkKeepsTheWorldRotationAndScaleButTakesThePlainOffset)
{
    Node("Free")->setOrientation(Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_X));
    const Ogre::Quaternion world = Node("Free")->_getDerivedOrientation();
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
scene = Proxy:GetScene()
scene:GetObject("Big"):Link(scene:GetObject("Free"))
Free:Link(Free)
)");
    ASSERT_TRUE(controller->IsInitialized());
    Ogre::SceneNode* free = Node("Free");
    EXPECT_EQ(Node("Big"), free->getParent());
    EXPECT_TRUE(free->_getDerivedOrientation().equals(world, Ogre::Degree(0.001f)));
    EXPECT_NEAR(1.0f, free->_getDerivedScale().x, 1e-5f);
    // (1, 2, 3) - (0, 5, 0), not divided by the parent's scale of 2.
    EXPECT_TRUE(free->getPosition().positionEquals(Ogre::Vector3(1, -3, 3), 1e-4f));
    EXPECT_TRUE(m_Scene.Logged("lua_Object::Link \xE2\x80\x93 Error: linking object to itself (Free)."));

    // Unlinking keeps the world transform the link gave.
    const Ogre::Vector3 linkedPosition = free->_getDerivedPosition();
    EXPECT_EQ("", Run(*controller, "Free:Unlink(Free)"));
    EXPECT_EQ(m_Scene.GetSceneManager()->getRootSceneNode(), free->getParent());
    EXPECT_TRUE(free->_getDerivedPosition().positionEquals(linkedPosition, 1e-4f));
    EXPECT_TRUE(free->_getDerivedOrientation().equals(world, Ogre::Degree(0.001f)));
    EXPECT_NEAR(1.0f, free->_getDerivedScale().x, 1e-5f);
}

TEST_F(ScriptObjectsTest, LinkingHandlesNodesOutsideTheTreeAndRefusesLoops)
{
    Ogre::SceneNode* loose = m_Scene.GetSceneManager()->createSceneNode("Loose");
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
scene = Proxy:GetScene()
scene:GetObject("Turned"):Link(scene:GetObject("Loose"))
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_EQ(Node("Turned"), loose->getParent());

    std::string error = Run(*controller, "scene:GetObject('Mover'):Link(Turned)");
    EXPECT_NE(std::string::npos, error.find("cannot hang below its own descendant")) << error;
    error = Run(*controller, "Turned:Link(scene:GetGeomObject('Rock'))");
    EXPECT_NE(std::string::npos, error.find("lua_Object expected, got userdata")) << error;
    EXPECT_EQ(Node("Turned"), Node("Mover")->getParent());
}

TEST_F(ScriptObjectsTest, MaterialsChangeByIndexWithinRange)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
rock = Proxy:GetScene():GetGeomObject("Rock")
rock:SetMaterial("RockTop", 1)
rock:SetMaterial("RockTop", -1)
rock:SetMaterial("NoSuchMaterial", 0)
second = rock:GetMaterialName(1)
beyond = rock:GetMaterialName(2)
)");
    ASSERT_TRUE(controller->IsInitialized());
    Ogre::Entity* rock = m_Scene.GetSceneManager()->getEntity("Rock");
    EXPECT_EQ("RockTop", rock->getSubEntity(1)->getMaterialName());
    EXPECT_EQ("RockTop", ScriptTestScene::String(*controller, "second"));
    EXPECT_EQ("", Run(*controller, "assert(beyond == '')"));
    EXPECT_TRUE(m_Scene.Logged("Error at function lua_GeomObject::SetMaterial, mesh number must be in range [0, 1]."));
    EXPECT_TRUE(m_Scene.Logged("Error at function lua_GeomObject::SetMaterial, no material with name NoSuchMaterial."));
    EXPECT_TRUE(
        m_Scene.Logged("Error at function lua_GeomObject::GetMaterialName, mesh number must be in range [0, 1]."));
    EXPECT_TRUE(m_Scene.Logged("\tlua_GeomObject name: \"Rock\""));
}

TEST_F(ScriptObjectsTest, NamesFillATableInOrder)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
scene = Proxy:GetScene()
trees = {}
treeCount = scene:FillTableWithObjectNames(trees, "Tree\\d")
kept = {"keep"}
noneCount = scene:FillTableWithObjectNames(kept, "Oak.*")
rocks = {}
rockCount = scene:FillTableWithGeomObjectNames(rocks, "R.*")
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_EQ(3.0, ScriptTestScene::Number(*controller, "treeCount"));
    EXPECT_EQ("", Run(*controller, "assert(table.concat(trees, ',') == 'Tree1,Tree2,Tree3')"));
    EXPECT_EQ(0.0, ScriptTestScene::Number(*controller, "noneCount"));
    EXPECT_EQ("", Run(*controller, "assert(#kept == 1 and kept[1] == 'keep')"));
    EXPECT_EQ("", Run(*controller, "assert(rockCount == 1 and rocks[1] == 'Rock')"));
}

TEST_F(ScriptObjectsTest, ACollectedObjectLeavesItsSceneAndTheFramesGoOn)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
scene = Proxy:GetScene()
scene:GetObject("Tree1")
scene:GetObject("Tree2")
function Proxy:Render() frames = (frames or 0) + 1 end
)");
    ASSERT_TRUE(controller->IsInitialized());
    const lua_Scene* scene = controller->GetLuaProxy()->GetMainScene();
    ASSERT_EQ(2u, scene->GetObjects().size());

    ASSERT_EQ("", Run(*controller, "Tree1 = nil collectgarbage('collect')"));
    ASSERT_EQ(1u, scene->GetObjects().size());
    EXPECT_EQ(Node("Tree2"), scene->GetObjects()[0]->GetNode());
    m_Scene.Frame(*controller);

    // The scene itself may go first; its objects then forget it.
    ASSERT_EQ("", Run(*controller, "scene = nil MainScene = nil collectgarbage('collect')"));
    EXPECT_EQ(nullptr, controller->GetLuaProxy()->GetMainScene());
    ASSERT_EQ("", Run(*controller, "Tree2 = nil collectgarbage('collect')"));
    m_Scene.Frame(*controller);
    EXPECT_EQ(2.0, ScriptTestScene::Number(*controller, "frames"));
}

TEST_F(ScriptObjectsTest, EngineFailuresBecomeScriptErrorsWithTheirText)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
rock = Proxy:GetScene():GetGeomObject("Rock")
)");
    std::string error = Run(*controller, "rock:Clone('_copy', 'NoSuchParent')");
    EXPECT_NE(std::string::npos, error.find("NoSuchParent")) << error;
    error = Run(*controller, "lua_Object():GetName()");
    EXPECT_NE(std::string::npos, error.find("The script object has no scene node.")) << error;

    EXPECT_EQ("", Run(*controller, "rock:Clone('_copy', 'Turned')"));
    EXPECT_EQ(Node("Turned"), Node("Rock_copy")->getParent());
    EXPECT_TRUE(m_Scene.GetSceneManager()->hasEntity("Rock_copy"));
}
