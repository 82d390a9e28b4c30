#include <Common/Events/EventManager.h>
#include <Common/Events/LuaEventManager.h>

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <ObjectManager.h>
#include <TestPaths.h>
#include <UnitController.h>

#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
const char* const kEntryPoints = "function Proxy:Init() end\nfunction Manager:Init() end\n";

const char* const kWarning[] = {"Warning: At function EventHandler::Handle",
                                "         Trying to create new coroutine while old is still alive."};
}

// A scene's script state (the unit controller's, sandbox included) with an
// event manager, on a stepped engine clock; the scripts are written by the tests.
class LuaEventsTest : public ::testing::Test
{
protected:
    LuaEventsTest()
        : m_Folder(TestPaths::MakeTempDir("events"))
    {
        m_Clock = std::make_unique<CGlobalTimer>(Ogre::Root::getSingleton().getTimer());
        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(m_Root.GetSceneManager());
        m_Root.AddFolder(TestPaths::SourceDir() + "/resources/Base", "Base");
    }
    ~LuaEventsTest() override
    {
        m_Controller.reset();
        m_Events.reset();
        ObjectManager::DestroyInstance();
    }

    // Runs the script (after the controller's entry points) and registers the
    // event manager on its state.
    LuaEventManager* Start(const std::string& script)
    {
        std::ofstream(m_Folder + "/Scene.lua", std::ios::binary) << kEntryPoints << script;
        m_Root.AddFolder(m_Folder, "Scripts");
        m_Controller = std::make_unique<UnitController>();
        m_Controller->SetBuildSurface(false);
        m_Controller->InitLuaState(m_Root.GetSceneManager(), nullptr, "Scene.lua", "UnitSurface.bin");
        EXPECT_TRUE(m_Controller->IsInitialized());
        m_Events = std::make_unique<EventManager>();
        m_Log.Clear();
        return RegisterEventManager(L());
    }

    lua_State* L() const { return m_Controller->GetLuaState(); }

    // A frame as the scenes run it.
    void Frame()
    {
        m_Clock->total += 1.0 / 30.0;
        m_Events->UpdateHandlers();
        m_Events->FireEvent(EventManager::ET_FRAME_RENDER);
    }

    // Runs a chunk on the state; the error text, empty when it ran.
    std::string Run(const std::string& code)
    {
        const int top = lua_gettop(L());
        std::string error;
        if (luaL_loadstring(L(), code.c_str()) != 0 || lua_pcall(L(), 0, 0, 0) != 0)
            error = lua_tostring(L(), -1) ? lua_tostring(L(), -1) : "(error)";
        lua_settop(L(), top);
        return error;
    }

    double Number(const char* global)
    {
        lua_getglobal(L(), global);
        const double value = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return value;
    }

    size_t Count(const std::string& line) const
    {
        size_t count = 0;
        for (const std::string& logged : m_Log.Lines())
            count += logged == line ? 1 : 0;
        return count;
    }

    HeadlessSceneRoot m_Root;
    LogCapture m_Log;
    std::string m_Folder;
    std::unique_ptr<CGlobalTimer> m_Clock;
    std::unique_ptr<UnitController> m_Controller;
    std::unique_ptr<EventManager> m_Events;
};

TEST_F(LuaEventsTest, AFrameHandlerStartsEveryFrameAndWarnsNothingWhenItNeverYields)
{
    LuaEventManager* object = Start("count = 0\n"
                                    "function F() count = count + 1 end\n"
                                    "function InitLuaEventManager()\n"
                                    "  EventManager:AddEventHandler(\"ET_FRAME_RENDER\", \"F\")\n"
                                    "end\n");
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(1u, Count("LuaEventManager created."));
    EXPECT_EQ(1u, m_Events->GetHandlerCount());
    EXPECT_EQ(L(), m_Events->GetLuaState());
    const int top = lua_gettop(L());
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(3.0, Number("count"));
    EXPECT_EQ(0u, Count(kWarning[0]));
    EXPECT_EQ(top, lua_gettop(L()));
    EXPECT_TRUE(m_Log.LinesStartingWith("Error").empty());

    // The instance's name and address.
    ASSERT_EQ("", Run("text = tostring(EventManager)"));
    lua_getglobal(L(), "text");
    EXPECT_TRUE(std::regex_match(lua_tostring(L(), -1), std::regex("LuaEventManager \\([0-9A-F]{16}\\)")));
    lua_pop(L(), 1);
}

TEST_F(LuaEventsTest, AYieldingFrameHandlerIsReplacedWithAWarningFromTheSecondFrame)
{
    ASSERT_NE(nullptr, Start("starts, ends = 0, 0\n"
                             "function F() starts = starts + 1; coroutine.yield(); ends = ends + 1 end\n"
                             "function InitLuaEventManager()\n"
                             "  EventManager:AddEventHandler(\"ET_FRAME_RENDER\", \"F\")\n"
                             "end\n"));
    Frame();
    EXPECT_EQ(0u, Count(kWarning[0]));
    Frame();
    Frame();
    EXPECT_EQ(3.0, Number("starts"));
    EXPECT_EQ(2.0, Number("ends")) << "each frame's update resumed the previous coroutine to its end";
    EXPECT_EQ(2u, Count(kWarning[0]));
    EXPECT_EQ(2u, Count(kWarning[1]));
    // The warning pair comes as two lines in order.
    const std::vector<std::string>& lines = m_Log.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i] == kWarning[0])
        {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(kWarning[1], lines[i + 1]);
        }
    }
}

TEST_F(LuaEventsTest, MistakenRegistrationsAreLoggedAndLeaveTheStack)
{
    ASSERT_NE(nullptr, Start("function F() end\nfunction G() end\nfunction InitLuaEventManager() end\n"));
    const struct
    {
        const char* call;
        std::vector<std::string> lines;
        size_t handlers;
    } cases[] = {
        {"EventManager:AddEventHandler('ET_NO_EVENT', 'F')", {"Error: Unregistered event(\"ET_NO_EVENT\")."}, 0},
        {"EventManager:AddEventHandler('ET_SUNSET', 'F')",
         {"Error: at function EventManager::GetEventID(String) unknown event type.",
          "Error: Unregistered event(\"ET_SUNSET\")."},
         0},
        {"EventManager:AddEventHandler('ET_CAMERA_CHANGED', '')", {"Error: Empty function name. Unable to add handler."}, 0},
        {"EventManager:AddEventHandler('F')",
         {"Error: At function LuaEventManager::AddEventHandler parameter(1) is incorrect.",
          "       Expected Event type (string)."},
         0},
        {"EventManager:AddEventHandler()",
         {"Error: At function LuaEventManager::AddEventHandler parameter(2) is incorrect.",
          "       Expected Event function name (string)."},
         0},
        {"EventManager:AddEventHandler('ET_CAMERA_CHANGED', {})",
         {"Error: At function LuaEventManager::AddEventHandler parameter(2) is incorrect.",
          "       Expected Event function name (string)."},
         0},
        {"EventManager:NotifyEvent()",
         {"Error: At function LuaEventManager::NotifyEvent parameter(1) is incorrect.",
          "       Expected Event type (string)."},
         0},
        {"EventManager:NotifyEvent('ET_NO_EVENT')", {"Error: Unregistered event(\"ET_NO_EVENT\")."}, 0},
        {"EventManager:AddEventHandler('ET_CAMERA_CHANGED', 'G')", {}, 1},
        {"EventManager:AddEventHandler('ET_FRAME_RENDER', 'G')",
         {"Error: One coroutine(\"G\") is used to handle several events."},
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        m_Log.Clear();
        const int top = lua_gettop(L());
        EXPECT_EQ("", Run(c.call));
        EXPECT_EQ(top, lua_gettop(L()));
        EXPECT_EQ(c.lines, m_Log.Lines());
        EXPECT_EQ(c.handlers, m_Events->GetHandlerCount());
    }
    // A method called without the instance is the usual script error.
    EXPECT_NE("", Run("EventManager.AddEventHandler('ET_FRAME_RENDER', 'F')"));
}

TEST_F(LuaEventsTest, AHandlerWithoutItsFunctionLogsAtEveryFiringAndLeavesTheStack)
{
    ASSERT_NE(nullptr, Start("function InitLuaEventManager()\n"
                             "  EventManager:AddEventHandler('ET_CAMERA_CHANGED', 'Missing')\n"
                             "end\n"));
    const int top = lua_gettop(L());
    for (int i = 0; i < 2; ++i)
        m_Events->FireEvent(EventManager::ET_CAMERA_CHANGED);
    EXPECT_EQ(top, lua_gettop(L()));
    EXPECT_EQ(2u, m_Log.LinesStartingWith("LUA: EventHandler::Handle( Event function: \"Missing\") ").size());
    EXPECT_TRUE(m_Log.LinesStartingWith("Error: Stack size").empty());
}

TEST_F(LuaEventsTest, AScriptWithoutInitFunctionGetsNoManagerButTheGlobal)
{
    EXPECT_EQ(nullptr, Start("x = 1\n"));
    EXPECT_EQ(1u, m_Log.LinesStartingWith("LUA: ").size());
    EXPECT_EQ("", Run("assert(type(EventManager) == 'userdata')"));
    EXPECT_TRUE(m_Log.LinesStartingWith("Error: Stack size").empty());

    m_Log.Clear();
    EXPECT_EQ(nullptr, RegisterEventManager(nullptr));
    EXPECT_EQ((std::vector<std::string>{"Error: Event manager was not inited bad lua_state passed."}), m_Log.Lines());
}

TEST_F(LuaEventsTest, NotifyEventRunsTheHandlersBeforeItReturns)
{
    ASSERT_NE(nullptr, Start("seen, seenInInit = 0, -1\n"
                             "function Cam() seen = seen + 1 end\n"
                             "function InitLuaEventManager()\n"
                             "  EventManager:AddEventHandler('ET_CAMERA_CHANGED', 'Cam')\n"
                             "  EventManager:NotifyEvent('ET_CAMERA_CHANGED')\n"
                             "  seenInInit = seen\n"
                             "end\n"));
    EXPECT_EQ(1.0, Number("seenInInit"));
    EXPECT_EQ("", Run("EventManager:NotifyEvent('ET_CAMERA_CHANGED'); after = seen"));
    EXPECT_EQ(2.0, Number("after"));
    m_Events->FireEvent(EventManager::ET_CAMERA_CHANGED);
    EXPECT_EQ(3.0, Number("seen"));
    EXPECT_TRUE(m_Log.LinesStartingWith("Error").empty());
}

TEST_F(LuaEventsTest, HostileScriptsCannotBreakTheManager)
{
    LuaEventManager* object = Start("depth = 0\n"
                                    "function Again() depth = depth + 1; EventManager:NotifyEvent('ET_CAMERA_CHANGED') end\n"
                                    "function F() end\n"
                                    "function InitLuaEventManager()\n"
                                    "  EventManager:AddEventHandler('ET_CAMERA_CHANGED', 'Again')\n"
                                    "  EventManager:AddEventHandler('ET_FRAME_RENDER', 'F')\n"
                                    "end\n");
    ASSERT_NE(nullptr, object);
    const int top = lua_gettop(L());
    // A handler that fires its own event: the nesting ends with an error, not a crash.
    m_Events->FireEvent(EventManager::ET_CAMERA_CHANGED);
    EXPECT_GT(Number("depth"), 1.0);
    EXPECT_EQ(top, lua_gettop(L()));

    // The global dropped: the registry still holds the instance.
    EXPECT_EQ("", Run("EventManager = nil; collectgarbage(); collectgarbage()"));
    EXPECT_EQ(0u, Count("LuaEventManager destroyed."));

    // Without the coroutine library the handlers fail with a line each.
    m_Log.Clear();
    EXPECT_EQ("", Run("coroutine = nil"));
    Frame();
    EXPECT_EQ(top, lua_gettop(L()));
    EXPECT_FALSE(m_Log.LinesStartingWith("LUA: ").empty());

    // Closing the state deletes the instance.
    m_Controller.reset();
    EXPECT_EQ(1u, Count("LuaEventManager destroyed."));
}

TEST_F(LuaEventsTest, WithoutALuaStateNoHandlerIsAdded)
{
    EventManager events;
    events.AddLuaEventHandler(EventManager::ET_FRAME_RENDER, "F");
    EXPECT_EQ(0u, events.GetHandlerCount());
    EXPECT_EQ(1u, Count("Error: Lua state is not set in function EventManager::AddLuaEventHandler. Handler was not "
                        "added."));
    EXPECT_EQ(EventManager::ET_CAMERA_CHANGED, events.GetEventID("ET_CAMERA_CHANGED"));
    EXPECT_EQ(EventManager::ET_NO_EVENT, events.GetEventID("ET_NO_EVENT"));
}

TEST_F(LuaEventsTest, ARunawayHandlerLeavesTheOthersTheirBudget)
{
    ASSERT_NE(nullptr, Start("count = 0\n"
                             "function Endless() while true do end end\n"
                             "function Count() count = count + 1 end\n"
                             "function InitLuaEventManager()\n"
                             "  EventManager:AddEventHandler('ET_FRAME_RENDER', 'Endless')\n"
                             "  EventManager:AddEventHandler('ET_FRAME_RENDER', 'Count')\n"
                             "end\n"));
    for (int i = 0; i < 2; ++i)
        Frame();
    EXPECT_EQ(2.0, Number("count"));
}
