#include "ScriptTestScene.h"

#include <UnitController.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace
{
class LuaClassBindingTest : public ::testing::Test
{
protected:
    ScriptTestScene m_Scene;
};

// The log's form of an object address: its low 32 bits in hexadecimal.
std::string LowBits(const std::string& printed)
{
    const std::string digits = printed.substr(printed.find('(') + 1, 16);
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(std::strtoull(digits.c_str(), nullptr, 16)));
    return text;
}
}

TEST_F(LuaClassBindingTest, AnObjectPrintsItsClassAndAddress)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
unit = Unit()
printed = tostring(unit)
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_TRUE(std::regex_match(ScriptTestScene::String(*controller, "printed"), std::regex("Unit \\([0-9A-F]{16}\\)")))
        << ScriptTestScene::String(*controller, "printed");
}

TEST_F(LuaClassBindingTest, FieldsAreKeptPerObjectAndNeverHideMethods)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
unit = Unit:new()
unit.Speed = 3
unit.GetName = 1
speed = unit.Speed
getName = type(unit.GetName)
other = Unit.new()
otherSpeed = tostring(other.Speed)
sameTable = tostring(getmetatable(unit) == Unit)
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_EQ(3.0, ScriptTestScene::Number(*controller, "speed"));
    EXPECT_EQ("function", ScriptTestScene::String(*controller, "getName"));
    EXPECT_EQ("nil", ScriptTestScene::String(*controller, "otherSpeed"));
    EXPECT_EQ("true", ScriptTestScene::String(*controller, "sameTable"));
}

TEST_F(LuaClassBindingTest, AnObjectOfAnotherClassStopsOnlyTheScriptThatPassedIt)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
frames = 0
function Proxy:Render()
    frames = frames + 1
    lua_Object.GetName(Unit())
    frames = frames + 100
end
)");
    ASSERT_TRUE(controller->IsInitialized());
    m_Scene.Frame(*controller);
    m_Scene.Frame(*controller);
    EXPECT_EQ(2.0, ScriptTestScene::Number(*controller, "frames"));
    EXPECT_TRUE(m_Scene.Logged(
        "Proxy:Render() failed : Scene.lua:7: bad argument #1 to 'GetName' (lua_Object expected, got userdata)"));

    const std::string error = ScriptTestScene::Run(*controller, "Unit.GetName(Proxy)");
    EXPECT_NE(std::string::npos, error.find("Unit expected, got userdata")) << error;
}

TEST_F(LuaClassBindingTest, TwoStatesBindTheClassesEachForItself)
{
    m_Scene.WriteScript("A.lua", std::string(kEmptyEntryPoints) + "mine = Unit()\nmine.Tag = 'a'\n"
                                                                  "function Proxy:Render() tag = mine.Tag end\n");
    m_Scene.WriteScript("B.lua", std::string(kEmptyEntryPoints) + "mine = Unit()\nmine.Tag = 'b'\n"
                                                                  "function Proxy:Render() tag = mine.Tag end\n");
    std::unique_ptr<UnitController> a = m_Scene.Start("A.lua");
    std::unique_ptr<UnitController> b = m_Scene.Start("B.lua");
    ASSERT_TRUE(a->IsInitialized());
    ASSERT_TRUE(b->IsInitialized());
    m_Scene.Frame(*a);
    m_Scene.Frame(*b);
    EXPECT_EQ("a", ScriptTestScene::String(*a, "tag"));
    EXPECT_EQ("b", ScriptTestScene::String(*b, "tag"));

    a.reset();
    m_Scene.Frame(*b);
    EXPECT_EQ("b", ScriptTestScene::String(*b, "tag"));
    EXPECT_EQ("", ScriptTestScene::Run(*b, "assert(tostring(Unit()):find('^Unit '))"));
}

TEST_F(LuaClassBindingTest, ClosingTheStateDeletesTheNewestObjectFirst)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
older = lua_Scene()
newer = lua_Scene()
olderText = tostring(older)
newerText = tostring(newer)
)");
    ASSERT_TRUE(controller->IsInitialized());
    const std::string older = "lua_Scene [0x" + LowBits(ScriptTestScene::String(*controller, "olderText")) + "] deleted.";
    const std::string newer = "lua_Scene [0x" + LowBits(ScriptTestScene::String(*controller, "newerText")) + "] deleted.";
    controller.reset();
    const std::vector<std::string>& lines = m_Scene.Lines();
    const auto olderLine = std::find(lines.begin(), lines.end(), older);
    const auto newerLine = std::find(lines.begin(), lines.end(), newer);
    ASSERT_NE(olderLine, lines.end());
    ASSERT_NE(newerLine, lines.end());
    EXPECT_LT(newerLine, olderLine);
    const auto manager = std::find(lines.begin(), lines.end(), "Unit manager deleted.");
    EXPECT_LT(olderLine, manager);
}
