#include "ScriptTestScene.h"

#include <CUnitSurface.h>
#include <RandomGenerators.h>
#include <TestMesh.h>
#include <UnitController.h>
#include <lua_Proxy.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const char* const kMissingBase = "Error at UnitController::RunLuaFiles failed to open file 'UnitUtil.lua'";

// A script of lines "-- line n", with line n replaced where the caller wants.
std::string NumberedScript(int lineCount, int errorLine, const std::string& errorText, const char* newline)
{
    std::string text;
    for (int n = 1; n <= lineCount; ++n)
    {
        text += n == errorLine ? errorText : "-- line " + std::to_string(n);
        if (n < lineCount)
            text += newline;
    }
    return text;
}

class UnitControllerTest : public ::testing::Test
{
protected:
    // A flat ground of 100 x 50 units in the scene, lower corner at the origin.
    Ogre::Entity* AddGround(const std::string& name)
    {
        Ogre::SceneManager* scene = m_Scene.GetSceneManager();
        const Ogre::MeshPtr mesh = MakeTestMesh(
            name + "Mesh", {}, {TestMeshPart{{{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, {0, 1, 2, 0, 2, 3}}});
        Ogre::Entity* ground = scene->createEntity(name, mesh);
        scene->getRootSceneNode()->createChildSceneNode()->attachObject(ground);
        return ground;
    }

    ScriptTestScene m_Scene;
};
}

TEST(UnitControllerStartTest, WithoutTheBaseScriptNothingIsInitialised)
{
    ScriptTestScene scene(false);
    scene.WriteScript("Scene.lua", std::string(kEmptyEntryPoints) + "ran = true\n");
    {
        std::unique_ptr<UnitController> controller = scene.Start("Scene.lua");
        EXPECT_TRUE(scene.Logged(kMissingBase));
        EXPECT_FALSE(controller->IsInitialized());
        EXPECT_EQ(0.0, ScriptTestScene::Number(*controller, "ran"));
        const size_t mark = scene.Lines().size();
        scene.Frame(*controller);
        EXPECT_TRUE(scene.LinesSince(mark).empty());
    }
    EXPECT_EQ("Unit controller deleted.", scene.Lines().back());
}

TEST_F(UnitControllerTest, AScriptErrorShowsItsLineWithTwoLinesAround)
{
    struct Case
    {
        int lineCount;
        int errorLine;
        const char* newline;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {41, 40, "\n", {38, 39, 40, 41, 42}},
        {41, 40, "\r\n", {38, 39, 40, 41, 42}},
        {5, 1, "\n", {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("error on line " + std::to_string(c.errorLine) + (c.newline[0] == '\r' ? " (CR LF)" : " (LF)"));
        const std::string script = NumberedScript(c.lineCount, c.errorLine, "error(\"broken: here\")", c.newline);
        m_Scene.WriteScript("Broken.lua", script);
        const size_t mark = m_Scene.Lines().size();
        std::unique_ptr<UnitController> controller = m_Scene.Start("Broken.lua");
        EXPECT_FALSE(controller->IsInitialized());

        const std::vector<std::string> lines = m_Scene.LinesSince(mark);
        const std::string header = "[Broken.lua] Broken.lua:" + std::to_string(c.errorLine) + ": broken: here";
        const auto first = std::find(lines.begin(), lines.end(), header);
        ASSERT_NE(first, lines.end());
        ASSERT_GE(lines.end() - first, static_cast<std::ptrdiff_t>(c.shown.size() + 1));
        for (size_t i = 0; i < c.shown.size(); ++i)
        {
            const int n = c.shown[i];
            std::string expected = std::to_string(n) + ": ";
            if (n <= c.lineCount)
                expected += n == c.errorLine ? "error(\"broken: here\")" : "-- line " + std::to_string(n);
            if (n == c.errorLine)
                expected += " <<<--- here"; // the message after its last colon
            EXPECT_EQ(expected, first[static_cast<std::ptrdiff_t>(i + 1)]);
        }
    }
}

TEST_F(UnitControllerTest, AMessageWithoutALineLogsOnlyItsHeader)
{
    m_Scene.WriteScript("NoLine.lua", "error(\"no line here\", 0)\n");
    const size_t mark = m_Scene.Lines().size();
    std::unique_ptr<UnitController> controller = m_Scene.Start("NoLine.lua");
    const std::vector<std::string> lines = m_Scene.LinesSince(mark);
    const auto header = std::find(lines.begin(), lines.end(), "[NoLine.lua] no line here");
    ASSERT_NE(header, lines.end());
    for (auto line = header + 1; line != lines.end(); ++line)
        EXPECT_EQ(std::string::npos, line->find("<<<---")) << *line;
}

TEST_F(UnitControllerTest, WithoutProxyRenderEachFrameLogsTwoLinesAndGoesOn)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith("frames = 0\n");
    ASSERT_TRUE(controller->IsInitialized());
    for (int frame = 0; frame < 3; ++frame)
    {
        const size_t mark = m_Scene.Lines().size();
        m_Scene.Frame(*controller);
        const std::vector<std::string> lines = m_Scene.LinesSince(mark);
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(0u, lines[0].rfind("LUA: ", 0));
        EXPECT_EQ(0u, lines[1].rfind("LUA: ", 0));
    }
}

TEST_F(UnitControllerTest, RenderRunsAfreshEveryFrameAndAFailureStopsNothing)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
frames = 0
function Proxy:Render()
    frames = frames + 1
    coroutine.yield()
    frames = frames + 100
end
function Proxy:CameraChanged()
    error("camera broke")
end
)");
    ASSERT_TRUE(controller->IsInitialized());
    m_Scene.Frame(*controller);
    m_Scene.Frame(*controller);
    // A yielded Render is abandoned: each frame starts it from the top.
    EXPECT_EQ(2.0, ScriptTestScene::Number(*controller, "frames"));

    lua_Proxy::OnCameraChanged(controller->GetLuaState());
    EXPECT_TRUE(m_Scene.Logged("camera broke"));
    m_Scene.Frame(*controller);
    EXPECT_EQ(3.0, ScriptTestScene::Number(*controller, "frames"));
}

TEST_F(UnitControllerTest, ToLogWritesTheTextUnchangedAndAnEmptyLine)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith("_ToLog(\"100% done %s %d\")\n_ToLog(42)\n");
    const std::vector<std::string>& lines = m_Scene.Lines();
    const auto text = std::find(lines.begin(), lines.end(), "100% done %s %d");
    ASSERT_NE(text, lines.end());
    ASSERT_GE(lines.end() - text, 4);
    EXPECT_EQ("", text[1]);
    EXPECT_EQ("42", text[2]);
    EXPECT_EQ("", text[3]);
}

TEST_F(UnitControllerTest, ManagerInitFailureIsReportedAgainstTheSceneScript)
{
    m_Scene.WriteScript("InitFails.lua", "function Proxy:Init() end\n"
                                         "function Manager:Init()\n"
                                         "    error(\"cannot start\")\n"
                                         "end\n");
    std::unique_ptr<UnitController> controller = m_Scene.Start("InitFails.lua");
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_TRUE(m_Scene.Logged("Error in UnitManager:Init()"));
    EXPECT_TRUE(m_Scene.Logged("[InitFails.lua] InitFails.lua:3: cannot start"));
    EXPECT_TRUE(m_Scene.Logged("3:     error(\"cannot start\") <<<--- cannot start"));
}

TEST_F(UnitControllerTest, DestroyRunsOnceAndTheStateIsClosed)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
function UnitManager:Destroy()
    _ToLog("destroying " .. tostring(self == Manager))
end
)");
    ASSERT_TRUE(controller->IsInitialized());
    controller.reset();
    const std::vector<std::string>& lines = m_Scene.Lines();
    const auto destroy = std::find(lines.begin(), lines.end(), "destroying true");
    const auto proxy = std::find(lines.begin(), lines.end(), "Lua proxy deleted.");
    const auto manager = std::find(lines.begin(), lines.end(), "Unit manager deleted.");
    ASSERT_NE(destroy, lines.end());
    ASSERT_NE(proxy, lines.end());
    ASSERT_NE(manager, lines.end());
    // Closing deletes the newest object first: the manager before the proxy.
    EXPECT_LT(destroy, manager);
    EXPECT_LT(manager, proxy);
    EXPECT_EQ("Unit controller deleted.", lines.back());
}

TEST_F(UnitControllerTest, AFailedControllerStillDeletesItsObjects)
{
    m_Scene.WriteScript("Fails.lua", "error('no')\n");
    std::unique_ptr<UnitController> controller = m_Scene.Start("Fails.lua");
    ASSERT_FALSE(controller->IsInitialized());
    controller.reset();
    EXPECT_TRUE(m_Scene.Logged("Lua proxy deleted."));
    EXPECT_TRUE(m_Scene.Logged("Unit manager deleted."));
    EXPECT_EQ("Unit controller deleted.", m_Scene.Lines().back());
}

TEST_F(UnitControllerTest, AScriptThatDropsProxyAndManagerLeavesThemAlive)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
local proxy = Proxy
function proxy:Render() rendered = (rendered or 0) + 1 end
Proxy = 5
Manager = nil
collectgarbage("collect")
)");
    m_Scene.Frame(*controller);
    EXPECT_NE(nullptr, controller->GetLuaProxy());
    EXPECT_FALSE(m_Scene.Logged("Lua proxy deleted."));
    EXPECT_FALSE(m_Scene.Logged("Unit manager deleted."));
}

// The surface is built from the script's values over the object it names.
TEST_F(UnitControllerTest, TheSurfaceGridFollowsTheCellSize)
{
    Ogre::SceneManager* scene = m_Scene.GetSceneManager();
    Ogre::Entity* ground = AddGround("Ground");
    m_Scene.WriteScript("Surface.lua",
                        std::string(kEmptyEntryPoints) + "UnitSurface = \"Ground\"\nWidthCells = 0\nCellSize = 2\n");

    UnitController controller;
    controller.InitLuaState(scene, &m_Scene.GetTuning(), "Surface.lua", "Ground.bin");
    ASSERT_TRUE(controller.IsInitialized());
    EXPECT_TRUE(m_Scene.Logged("Generating surface Ground.bin at UnitController::InitRegularNet."));
    EXPECT_TRUE(controller.GetSurface().IsValid());
    // 50 x 25 cells of 2 x 2: 51 x 26 nodes.
    const RegularNet& grid = controller.GetSurface().GetGrid();
    ASSERT_EQ(26u, grid.Rows.size());
    EXPECT_EQ(51u, grid.Rows[0].size());
    EXPECT_FLOAT_EQ(2.0f, controller.GetSurface().GetCellWidth());
    EXPECT_FLOAT_EQ(2.0f, controller.GetSurface().GetCellHeight());
    EXPECT_FALSE(ground->getVisible());
}

// The script's values may ask for any grid: beyond the nodes a surface may
// have, the units go without one, and the log names the script.
TEST_F(UnitControllerTest, ASurfaceLargerThanTheLimitIsRefusedNamingTheScript)
{
    Ogre::SceneManager* scene = m_Scene.GetSceneManager();
    AddGround("Vast");
    const struct
    {
        const char* values;
        const char* cells;
    } cases[] = {
        {"WidthCells = 1500\nHeightCells = 1500\n", "1500 x 1500"},
        {"WidthCells = 0\nCellSize = 0.0009765625\n", "102400 x 51200"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.values);
        m_Scene.WriteScript("VastSurface.lua",
                            std::string(kEmptyEntryPoints) + "UnitSurface = \"Vast\"\n" + c.values);
        const size_t mark = m_Scene.Lines().size();
        UnitController controller;
        controller.InitLuaState(scene, &m_Scene.GetTuning(), "VastSurface.lua", "Vast.bin");
        EXPECT_TRUE(controller.IsInitialized());
        EXPECT_FALSE(controller.GetSurface().IsValid());
        EXPECT_TRUE(controller.GetSurface().GetGrid().Rows.empty());
        const std::string expected = std::string("Error in VastSurface.lua: a surface of ") + c.cells +
                                     " cells has more than 1048576 nodes; the units have no surface.";
        const std::vector<std::string> lines = m_Scene.LinesSince(mark);
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), expected));
    }
}

TEST_F(UnitControllerTest, WithoutASurfaceObjectTheUnitsHaveNoSurface)
{
    m_Scene.WriteScript("NoSurface.lua", kEmptyEntryPoints);
    UnitController controller;
    controller.InitLuaState(m_Scene.GetSceneManager(), nullptr, "NoSurface.lua", "UnitSurface.bin");
    EXPECT_TRUE(controller.IsInitialized());
    EXPECT_FALSE(controller.GetSurface().IsValid());
    EXPECT_TRUE(m_Scene.Logged("Error while initializing units. \"UnitSurface\" was not set."));
    EXPECT_TRUE(m_Scene.Logged("\tSet value like UnitSurface = \"Plane01\";."));

    // Scenes whose units only follow paths skip the surface altogether.
    const size_t mark = m_Scene.Lines().size();
    std::unique_ptr<UnitController> pathsOnly = m_Scene.Start("NoSurface.lua");
    EXPECT_TRUE(pathsOnly->IsInitialized());
    for (const std::string& line : m_Scene.LinesSince(mark))
        EXPECT_EQ(std::string::npos, line.find("UnitSurface")) << line;
}

TEST_F(UnitControllerTest, MathRandomFollowsTheEnginesSeed)
{
    m_Scene.WriteScript("Scene.lua", std::string(kEmptyEntryPoints) +
                                         "drawn = ''\nfor i = 1, 4 do drawn = drawn .. math.random(1e9) .. ' ' end\n");
    const auto drawnAfterSeed = [this](SharedRandomEngine::result_type seed) {
        SharedRandom().seed(seed);
        std::unique_ptr<UnitController> controller = m_Scene.Start("Scene.lua");
        return ScriptTestScene::String(*controller, "drawn");
    };
    const std::string first = drawnAfterSeed(11);
    EXPECT_EQ(first, drawnAfterSeed(11));
    EXPECT_NE(first, drawnAfterSeed(12));
    SharedRandom().seed(5489u);
}
