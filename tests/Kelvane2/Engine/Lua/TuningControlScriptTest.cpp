#include "ScriptTestScene.h"

#include <TuningLeafFinder.h>
#include <UnitController.h>

#include <gtest/gtest.h>

namespace
{
class TuningControlScriptTest : public ::testing::Test
{
protected:
    TuningControlScriptTest()
        : m_Controller(m_Scene.StartWith("calls = 0\nfunction Count(value) calls = calls + 1 seen = value end\n"))
    {
    }

    std::string Run(const std::string& code) { return ScriptTestScene::Run(*m_Controller, code); }
    double Number(const std::string& global) { return ScriptTestScene::Number(*m_Controller, global); }

    ScriptTestScene m_Scene;
    std::unique_ptr<UnitController> m_Controller;
};
}

TEST_F(TuningControlScriptTest, GetCreatesAMissingParameterWithItsDefaultOnce)
{
    ASSERT_EQ("", Run("first = Ctrl:Get('Units.X', 2.5) second = Ctrl:Get('Units.X', 9)"));
    EXPECT_EQ(2.5, Number("first"));
    EXPECT_EQ(2.5, Number("second"));
    EXPECT_TRUE(m_Scene.GetTuning().HasParameter("Units.X"));
    EXPECT_FLOAT_EQ(2.5f, m_Scene.GetTuning().GetParameterRecord("Units.X").Value);
}

TEST_F(TuningControlScriptTest, CallsOfAnyOtherShapeAreScriptErrors)
{
    const char* const calls[] = {
        "Ctrl:Get('Units.Y', '2.5')", "Ctrl:Get(5, 1)", "Ctrl:Get('Units.Y')", "Ctrl:Get('Units.Y', 1, 2)",
        "Ctrl.Get(Proxy, 'Units.Y', 1)", "Ctrl:AddParameterLink('Units.Y')", "Ctrl:AddParameterLink(1, Count)",
    };
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        const std::string error = Run(call);
        EXPECT_NE(std::string::npos, error.find("no matching overload of TuningControl:")) << error;
    }
    EXPECT_FALSE(m_Scene.GetTuning().HasParameter("Units.Y"));
    EXPECT_EQ(0.0, Number("calls"));
}

TEST_F(TuningControlScriptTest, ALinkCallsItsFunctionOnceAndStaysNoLink)
{
    TuningControl& tuning = m_Scene.GetTuning();
    tuning.SetParameter("Units.Size", 3.0f);
    ASSERT_EQ("", Run("Ctrl:AddParameterLink('Units.Size', Count)"));
    EXPECT_EQ(1.0, Number("calls"));
    EXPECT_EQ(3.0, Number("seen"));
    tuning.SetParameter("Units.Size", 5.0f);
    EXPECT_EQ(1.0, Number("calls"));

    ASSERT_EQ("", Run("Ctrl:AddParameterLink('Units.New', Count)"));
    EXPECT_EQ(2.0, Number("calls"));
    EXPECT_EQ(0.0, Number("seen"));
    EXPECT_TRUE(tuning.HasParameter("Units.New"));
}

TEST_F(TuningControlScriptTest, AFailingLinkIsAnErrorOfItsCaller)
{
    std::string error = Run("Ctrl:AddParameterLink('Units.Empty', nil)");
    EXPECT_NE(std::string::npos, error.find("call to an empty function")) << error;
    EXPECT_TRUE(m_Scene.GetTuning().HasParameter("Units.Empty"));

    error = Run("Ctrl:AddParameterLink('Units.Empty', function() error('link broke') end)");
    EXPECT_NE(std::string::npos, error.find("link broke")) << error;
}
