#include "ScriptTestScene.h"
#include "UnitTestScene.h"

#include <LuaSandbox.h>
#include <UnitController.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
const char* const kStopped = "script ran beyond its instruction budget and was stopped";

class ScriptSandboxTest : public ::testing::Test
{
protected:
    // Runs two frames of a scene whose Proxy:Render runs firstFrame in its
    // first frame only, then everyFrame: the first frame ends with the budget's
    // stop (one log line at the script's line), the second logs nothing.
    std::unique_ptr<UnitController> RunStoppedFirstFrame(const std::string& firstFrame,
                                                         const std::string& everyFrame = "")
    {
        std::unique_ptr<UnitController> controller =
            m_Scene.StartWith("frames = 0\nfunction Proxy:Render()\n    frames = frames + 1\n    if frames == 1 then\n" +
                              firstFrame + "\n    end\n" + everyFrame + "\nend\n");
        EXPECT_TRUE(controller->IsInitialized());
        for (int frame = 1; frame <= 2; ++frame)
        {
            const size_t mark = m_Scene.Lines().size();
            m_Scene.Frame(*controller);
            const std::vector<std::string> lines = m_Scene.LinesSince(mark);
            if (frame == 1)
            {
                EXPECT_EQ(1u, lines.size());
                const std::string line = lines.empty() ? std::string() : lines[0];
                EXPECT_EQ(0u, line.rfind("Proxy:Render() failed : Scene.lua:", 0)) << line;
                EXPECT_NE(std::string::npos, line.find(kStopped)) << line;
            }
            else
            {
                EXPECT_TRUE(lines.empty()) << lines[0];
            }
        }
        EXPECT_EQ(2.0, ScriptTestScene::Number(*controller, "frames"));
        return controller;
    }

    ScriptTestScene m_Scene;
};

// The bytecode of a chunk, as string.dump would give it.
std::string Bytecode(const char* code)
{
    lua_State* L = luaL_newstate();
    std::string bytes;
    luaL_loadstring(L, code);
    lua_dump(
        L,
        [](lua_State*, const void* data, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        },
        &bytes);
    lua_close(L);
    return bytes;
}
}

TEST_F(ScriptSandboxTest, ScriptsGetOnlyTheLibrariesThatCannotReachTheMachine)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith("");
    ASSERT_TRUE(controller->IsInitialized());
    const char* const absent[] = {"io",        "require",   "debug",   "jit",     "ffi",
                                  "package",   "module",    "dofile",  "loadfile", "newproxy",
                                  "os.execute", "os.remove", "os.rename", "os.exit", "os.getenv"};
    for (const char* name : absent)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ("", ScriptTestScene::Run(*controller, std::string("assert(") + name + " == nil)"));
    }
    const char* const present[] = {
        "type(os.time()) == 'number'", "type(os.clock()) == 'number'", "os.date('%Y') == os.date('*t').year .. ''",
        "bit.band(6, 3) == 2", "coroutine.create ~= nil", "string.format('%d', 3) == '3'",
        "table.concat({1, 2}) == '12'", "math.floor(2.5) == 2", "loadstring('return 5')() == 5",
        "load('return 6', 'six')() == 6"};
    for (const char* check : present)
    {
        SCOPED_TRACE(check);
        EXPECT_EQ("", ScriptTestScene::Run(*controller, std::string("assert(") + check + ")"));
    }
}

TEST_F(ScriptSandboxTest, BytecodeIsRefusedWhereverItComesFrom)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith("");
    ASSERT_TRUE(controller->IsInitialized());
    for (const char* load : {"loadstring(string.dump(function() return 1 end))",
                             "load(string.dump(function() return 1 end), 'dumped', 'b')"})
    {
        SCOPED_TRACE(load);
        EXPECT_EQ("", ScriptTestScene::Run(*controller, std::string("local f, e = ") + load +
                                                            "\nassert(f == nil and e:find('wrong mode'))"));
    }

    m_Scene.WriteScript("Compiled.lua", Bytecode("compiled = true"));
    std::unique_ptr<UnitController> compiled = m_Scene.Start("Compiled.lua");
    EXPECT_FALSE(compiled->IsInitialized());
    EXPECT_TRUE(m_Scene.Logged("attempt to load chunk with wrong mode"));
    EXPECT_EQ("", ScriptTestScene::String(*compiled, "compiled"));
}

TEST_F(ScriptSandboxTest, StorageFilesAreResourcesOnly)
{
    m_Scene.WriteScript("Helper.lua", "helped = (helped or 0) + 1\n");
    m_Scene.WriteScript("BrokenHelper.lua", "\n\nerror('helper broke')\n");
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
dofileFromStorage("Helper.lua")
dofileFromStorage("../Helper.lua")
dofileFromStorage("/etc/hostname")
dofileFromStorage("BrokenHelper.lua")
after = true
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_EQ(1.0, ScriptTestScene::Number(*controller, "helped"));
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(after == true)"));
    EXPECT_TRUE(m_Scene.Logged("Error at UnitController::RunLuaFiles failed to open file '../Helper.lua'"));
    EXPECT_TRUE(m_Scene.Logged("Error at UnitController::RunLuaFiles failed to open file '/etc/hostname'"));
    EXPECT_TRUE(m_Scene.Logged("[BrokenHelper.lua] BrokenHelper.lua:3: helper broke"));
    EXPECT_TRUE(m_Scene.Logged("3: error('helper broke') <<<--- helper broke"));
}

TEST_F(ScriptSandboxTest, ARunawayRenderIsStoppedAndTheNextFrameRuns)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
frames = 0
function Proxy:Render()
    frames = frames + 1
    if frames == 1 then
        while true do end
    elseif frames == 2 then
        -- Catching the error does not buy more time.
        while true do pcall(function() while true do end end) end
    elseif frames == 3 then
        coroutine.wrap(function() while true do end end)()
    end
end
)");
    ASSERT_TRUE(controller->IsInitialized());
    for (int frame = 1; frame <= 4; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const size_t mark = m_Scene.Lines().size();
        m_Scene.Frame(*controller);
        EXPECT_EQ(frame, ScriptTestScene::Number(*controller, "frames"));
        const std::vector<std::string> lines = m_Scene.LinesSince(mark);
        if (frame < 4)
        {
            ASSERT_EQ(1u, lines.size());
            EXPECT_EQ(0u, lines[0].rfind("Proxy:Render() failed : Scene.lua:", 0)) << lines[0];
            EXPECT_NE(std::string::npos, lines[0].find(kStopped));
        }
        else
        {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(ScriptSandboxTest, ARunawayManagerInitLeavesTheControllerUninitialised)
{
    m_Scene.WriteScript("Endless.lua", "function Proxy:Init() end\n"
                                       "function Manager:Init()\n"
                                       "    while true do end\n"
                                       "end\n");
    std::unique_ptr<UnitController> controller = m_Scene.Start("Endless.lua");
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_TRUE(m_Scene.Logged("Error in UnitManager:Init()"));
    EXPECT_TRUE(m_Scene.Logged(std::string("[Endless.lua] Endless.lua:3: ") + kStopped));
    EXPECT_TRUE(m_Scene.Logged(std::string("3:     while true do end <<<--- ") + kStopped));
}

TEST_F(ScriptSandboxTest, EveryEntryCallGetsAFreshBudget)
{
    // Each frame uses most of a budget; together they use many.
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
finished = 0
function Proxy:Render()
    for i = 1, )" + std::to_string(kScriptInstructionBudget * 2 / 3) + R"( do end
    finished = finished + 1
end
)");
    ASSERT_TRUE(controller->IsInitialized());
    for (int frame = 0; frame < 3; ++frame)
        m_Scene.Frame(*controller);
    EXPECT_EQ(3.0, ScriptTestScene::Number(*controller, "finished"));
}

TEST(ScriptSandboxUnitsTest, ARunawayUnitCoroutineStopsAloneAndTheOthersKeepRunning)
{
    UnitTestScene units;
    units.AddUnitNodes("RunawayDummy", "RunawayMesh", {5, 5, 0});
    units.AddUnitNodes("CounterDummy", "CounterMesh", {15, 5, 0});
    units.Start(R"(
counted = 0
function Unit:Endless() while true do end end
function Unit:Count()
    while true do
        counted = counted + 1
        coroutine.yield()
    end
end
)");
    // The runaway comes first, so that the counter runs after it in every frame.
    units.Run("Manager:AddUnit('RunawayDummy', 'RunawayMesh', 'Runaway', 'Endless')"
              " Manager:AddUnit('CounterDummy', 'CounterMesh', 'Counter', 'Count')");
    const size_t mark = units.Mark();
    units.Frames(3);
    EXPECT_EQ(3.0, units.Number("counted"));
    const std::vector<std::string> lines = units.LinesSince(mark);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("Error while updating units (coroutine Runaway_coroutine).", lines[0]);
    EXPECT_NE(std::string::npos, lines[1].find(kStopped)) << lines[1];
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("Counter")) << line;
}

TEST_F(ScriptSandboxTest, PatternSearchesRunOnTheBudgetAndStopWithItsError)
{
    // Each backtracks far beyond a budget inside one library call.
    const char* const searches[] = {
        "s:find('.-.-.-.-x')",
        "s:match('.-.-.-.-x')",
        "for w in s:gmatch('.-.-.-.-x') do end",
        "s:gsub('.-.-.-.-x', '')",
        "s:gsub('a', function() local m = s:match('.-.-.-.-x') return m end)",
        "pcall(string.find, s, '.-.-.-.-x') while true do end",
    };
    for (const char* search : searches)
    {
        SCOPED_TRACE(search);
        RunStoppedFirstFrame(std::string("local s = ('a'):rep(150)\n") + search);
    }
}

// table.sort compares in C, or calls the script's function from C: a huge
// table would sort inside one library call that no instruction hook sees, or
// that counts only the function's few instructions.
TEST_F(ScriptSandboxTest, SortingRunsOnTheBudgetAndStopsWithItsError)
{
    const char* const sorts[] = {
        "table.sort(t)",
        "table.sort(t, function(a, b) return a < b end)",
        "pcall(table.sort, t) while true do end",
    };
    for (const char* sort : sorts)
    {
        SCOPED_TRACE(sort);
        const std::unique_ptr<UnitController> controller =
            RunStoppedFirstFrame(std::string("local t = {}\nfor i = 1, 1000000 do t[i] = (i * 7919) % 1000003 end\n") +
                                     sort,
                                 "local small = {3, 1, 2}\ntable.sort(small)\nfirst, last = small[1], small[3]");
        EXPECT_EQ(1.0, ScriptTestScene::Number(*controller, "first"));
        EXPECT_EQ(3.0, ScriptTestScene::Number(*controller, "last"));
    }
}

TEST_F(ScriptSandboxTest, AScriptBeyondTheMemoryLimitGetsAScriptErrorAndTheSceneGoesOn)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
frames = 0
function Proxy:Render()
    frames = frames + 1
    if frames == 1 then
        kept = {}
        for i = 1, 40 do kept[i] = string.rep(string.char(64 + i), 100 * 1024 * 1024) end
    elseif frames == 2 then
        kept = nil
        local s = "x"
        while true do s = s .. s end
    elseif frames == 3 then
        -- Caught, the error leaves the memory to the collector.
        caught = not pcall(string.rep, "x", 1e9)
        -- Each collection halves the engine's buffer for building strings.
        for i = 1, 10 do collectgarbage() end
    end
end
)");
    ASSERT_TRUE(controller->IsInitialized());
    lua_State* L = controller->GetLuaState();
    for (int frame = 1; frame <= 3; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const size_t mark = m_Scene.Lines().size();
        m_Scene.Frame(*controller);
        const std::vector<std::string> lines = m_Scene.LinesSince(mark);
        if (frame < 3)
        {
            ASSERT_EQ(1u, lines.size());
            EXPECT_EQ("Proxy:Render() failed : not enough memory", lines[0]);
        }
        else
        {
            EXPECT_TRUE(lines.empty()) << lines[0];
        }
        EXPECT_LE(ScriptMemoryPeak(L), kDefaultScriptMemoryLimit);
    }
    EXPECT_EQ(3.0, ScriptTestScene::Number(*controller, "frames"));
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(caught and collectgarbage('count') < 1024)"));
}

TEST_F(ScriptSandboxTest, TheMemoryLimitIsTheProgramsSetting)
{
    SetScriptMemoryLimit(size_t{8} << 20);
    std::unique_ptr<UnitController> small = m_Scene.StartWith("");
    SetScriptMemoryLimit(0);
    std::unique_ptr<UnitController> usual = m_Scene.StartWith("");
    ASSERT_TRUE(small->IsInitialized());
    ASSERT_TRUE(usual->IsInitialized());
    const std::string sixteenMegabytes = "s = string.rep('x', 16 * 1024 * 1024)";
    EXPECT_EQ("not enough memory", ScriptTestScene::Run(*small, sixteenMegabytes));
    EXPECT_EQ("", ScriptTestScene::Run(*usual, sixteenMegabytes));
    EXPECT_EQ(kDefaultScriptMemoryLimit, GetScriptMemoryLimit());
}
