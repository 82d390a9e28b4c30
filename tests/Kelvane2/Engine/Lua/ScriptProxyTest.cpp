#include "ScriptTestScene.h"

#include <CGlobalTimer.h>
#include <UnitController.h>
#include <lua_Proxy.h>

#include <OgreRoot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ScriptProxyTest : public ::testing::Test
{
protected:
    ScriptTestScene m_Scene;
};

class MessageRecorder : public lua_Proxy::MessageListener
{
public:
    void OnMessage(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};
}

TEST_F(ScriptProxyTest, AFrameKeepsAHundredChangedNamesAndForgetsThemAfterRender)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
function Proxy:Render()
    first = Proxy:ValueChanged("P1")
    hundredth = Proxy:ValueChanged("P100")
    dropped = Proxy:ValueChanged("P101")
end
)");
    ASSERT_TRUE(controller->IsInitialized());
    for (int i = 1; i <= 101; ++i)
        controller->GetLuaProxy()->AddChangedValue("P" + std::to_string(i));
    m_Scene.Frame(*controller);
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(first and hundredth and not dropped)"));
    m_Scene.Frame(*controller);
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(not first and not hundredth)"));
}

TEST_F(ScriptProxyTest, ScenesAreMadeOnceAndPublishedUnderTheirNames)
{
    Ogre::SceneManager* other = Ogre::Root::getSingleton().createSceneManager();
    m_Scene.WriteScript("Scenes.lua", std::string(kEmptyEntryPoints) + R"(
main = Proxy:GetScene()
again = Proxy:GetScene()
a = Proxy:GetSceneByName("Other")
b = Proxy:GetSceneByName("Other")
checks = {
    rawequal(main, again), rawequal(main, MainScene), rawequal(a, b), rawequal(a, Other),
    not rawequal(a, main), Proxy:GetSceneByName("Nowhere") == nil, Proxy:GetSceneByName({}) == nil,
}
)");
    UnitController controller;
    controller.SetBuildSurface(false);
    controller.AddAdditionalScene("Other", other);
    controller.InitLuaState(m_Scene.GetSceneManager(), &m_Scene.GetTuning(), "Scenes.lua", "UnitSurface.bin");
    ASSERT_TRUE(controller.IsInitialized());
    EXPECT_EQ("", ScriptTestScene::Run(controller, "for i = 1, 7 do assert(checks[i], i) end"));
    EXPECT_TRUE(m_Scene.Logged("Error: Bad parameter(1) at function lua_Proxy::GetSceneByName expected string."));
}

TEST_F(ScriptProxyTest, ARegisteredVariableFollowsItsParameter)
{
    TuningControl& tuning = m_Scene.GetTuning();
    tuning.SetParameter("LuaVariables.Units.Speed", 4.0f);
    tuning.SetParameter("LuaVariables.Units.Size", 1.5f);
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
calls = 0
function OnSize(value)
    calls = calls + 1
    seen = value
    coroutine.yield()
    calls = calls + 100
end
Proxy:RegisterInCtrl("Speed", "Units.Speed", false, "")
Proxy:RegisterInCtrl("Size", "Units.Size", true, "OnSize")
)");
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_EQ(4.0, ScriptTestScene::Number(*controller, "Speed"));
    EXPECT_EQ(1.5, ScriptTestScene::Number(*controller, "Size"));
    EXPECT_EQ(1.5, ScriptTestScene::Number(*controller, "seen"));
    EXPECT_EQ(1.0, ScriptTestScene::Number(*controller, "calls"));
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(_coroutine == nil and type(OnSize_coroutine) == 'thread')"));

    tuning.SetParameter("LuaVariables.Units.Speed", 7.0f);
    tuning.SetParameter("LuaVariables.Units.Size", 2.5f);
    controller->GetLuaProxy()->UpdateCtrlValues(controller->GetLuaState());
    EXPECT_EQ(7.0, ScriptTestScene::Number(*controller, "Speed"));
    EXPECT_EQ(2.5, ScriptTestScene::Number(*controller, "seen"));
    EXPECT_EQ(2.0, ScriptTestScene::Number(*controller, "calls"));
}

TEST_F(ScriptProxyTest, WithoutTuningTreeTheControlValuesAreRefused)
{
    m_Scene.WriteScript("NoTuning.lua", std::string(kEmptyEntryPoints) + R"(
Proxy:RegisterInCtrl("Speed", "Units.Speed", false, "")
value = Proxy:GetCtrlValue("Units.Speed")
changed = Proxy:ValueChanged("Units.Speed")
ctrl = Ctrl
)");
    std::unique_ptr<UnitController> controller = m_Scene.Start("NoTuning.lua", false);
    ASSERT_TRUE(controller->IsInitialized());
    controller->GetLuaProxy()->UpdateCtrlValues(controller->GetLuaState());
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(Speed == nil and value == nil and changed == nil)"));
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(ctrl == nil)"));
    EXPECT_TRUE(m_Scene.Logged("Error at function lua_Proxy::RegisterInCtrl TunningControl is not set."));
    EXPECT_TRUE(m_Scene.Logged("Error at function lua_Proxy::GetCtrlValue TunningControl is not set."));
    EXPECT_TRUE(m_Scene.Logged("Error at function lua_Proxy::ValueChanged TunningControl is not set."));
}

TEST_F(ScriptProxyTest, BadArgumentsAreLoggedAndAnsweredWithoutAScriptError)
{
    struct Case
    {
        const char* call;
        const char* line;
    };
    const Case cases[] = {
        {"Proxy:RegisterInCtrl('Speed', 'Units.Speed', 'no', '')",
         "Error: Bad parameter(3) at function lua_Proxy::RegisterInCtrl expected boolean"},
        {"Proxy:RegisterInCtrl({}, 'Units.Speed', false, '')",
         "Error: Bad parameter(1) at function lua_Proxy::RegisterInCtrl expected string"},
        {"assert(Proxy:GetCtrlValue({}) == nil)",
         "Error: Bad parameter(1) at function lua_Proxy::GetLuaString expected string."},
        {"assert(Proxy:ValueChanged() == nil)",
         "Error: Bad parameter(1) at function lua_Proxy::ValueChanged expected string."},
        {"Proxy:SendMessage(nil)", "Error: Bad parameter(1) at function lua_Proxy::SendMessage expected string."},
    };
    std::unique_ptr<UnitController> controller = m_Scene.StartWith("");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        EXPECT_EQ("", ScriptTestScene::Run(*controller, c.call));
        EXPECT_TRUE(m_Scene.Logged(c.line));
    }
}

TEST_F(ScriptProxyTest, TheClockAdvancesWithTheEngineClock)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith(R"(
times = {}
function Proxy:Render()
    times[#times + 1] = Proxy:GetTime()
    elapsed = Proxy:GetElapsedTime()
end
)");
    for (int frame = 0; frame <= 60; ++frame)
        m_Scene.Frame(*controller);
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "oneSecond = times[61] - times[1]"));
    EXPECT_NEAR(1.0, ScriptTestScene::Number(*controller, "oneSecond"), 1e-4);
    EXPECT_NEAR(1.0 / 60.0, ScriptTestScene::Number(*controller, "elapsed"), 1e-6);

    // Without a call in between, the next one still counts the whole time.
    m_Scene.GetClock().total += 5.0;
    m_Scene.Frame(*controller);
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "later = times[62] - times[61]"));
    EXPECT_NEAR(5.0 + 1.0 / 60.0, ScriptTestScene::Number(*controller, "later"), 1e-4);
}

TEST_F(ScriptProxyTest, MessagesReachEveryListenerInOrder)
{
    std::unique_ptr<UnitController> controller = m_Scene.StartWith("");
    MessageRecorder first;
    MessageRecorder second;
    lua_Proxy& proxy = *controller->GetLuaProxy();
    proxy.AddMessageListener(&first);
    proxy.AddMessageListener(&second);
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "Proxy:SendMessage('Crossing 1 taken') Proxy:SendMessage(7)"));
    proxy.RemoveMessageListener(&second);
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "Proxy:SendMessage('Crossing 1 free')"));
    EXPECT_EQ((std::vector<std::string>{"Crossing 1 taken", "7", "Crossing 1 free"}), first.messages);
    EXPECT_EQ((std::vector<std::string>{"Crossing 1 taken", "7"}), second.messages);
}

TEST_F(ScriptProxyTest, CameraChangesReachOnlyScriptsThatListen)
{
    std::unique_ptr<UnitController> quiet = m_Scene.StartWith("");
    const size_t mark = m_Scene.Lines().size();
    lua_Proxy::OnCameraChanged(quiet->GetLuaState());
    EXPECT_TRUE(m_Scene.LinesSince(mark).empty());

    std::unique_ptr<UnitController> listening =
        m_Scene.StartWith("function Proxy:CameraChanged() changes = (changes or 0) + 1 end\n");
    lua_Proxy::OnCameraChanged(listening->GetLuaState());
    lua_Proxy::OnCameraChanged(listening->GetLuaState());
    EXPECT_EQ(2.0, ScriptTestScene::Number(*listening, "changes"));
}
