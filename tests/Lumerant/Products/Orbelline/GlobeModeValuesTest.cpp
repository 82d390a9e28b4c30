// A thematic mode's own values over the globe's, and the globe's font scale.
#include "GlobeSceneRun.h"
#include "GlobeTuningFiles.h"

#include "Orbelline/Groups/FontScaling.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
// The globe on its kit with a folder of mode values files.
class GlobeModeValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Files.WriteValues("");
        // A scene default the values file lacks, a linked value, a keyboard
        // speed and a value the scene does not have.
        m_Files.Write("Alpine.txt", "Scale.AnimationSpeed 0.9\nOrbellineRadius 17000\nUI.Keyboard.MoveSpeed 2\n"
                                    "Mark.Size.SkyMapFactor 100\nModes.Invented 5\n");
        m_Files.Write("Boreal.txt", "OrbellineRadius 16000\n");
        m_Run = std::make_unique<GlobeSceneRun>(new COrbelline(), m_Files.Options());
        ASSERT_TRUE(m_Run->harness->Load());
    }

    COrbelline& Scene() { return *m_Run->scene; }
    float Value(const char* name) { return Scene().tuning.GetParameterRecord(name).Value; }

    void EnterMode(const std::string& mode)
    {
        Scene().mode = mode;
        Scene().LoadModeValues();
    }

    GlobeTuningFiles m_Files;
    std::unique_ptr<GlobeSceneRun> m_Run;
};
}

TEST_F(GlobeModeValuesTest, AModesValuesHoldUntilTheSceneGetsItsOwnBack)
{
    EnterMode("Alpine");
    ASSERT_NE(Scene().modeValues, nullptr);
    EXPECT_FLOAT_EQ(Value("Scale.AnimationSpeed"), 0.9f);
    EXPECT_FLOAT_EQ(Scene().globeRadius, 17000.0f) << "the scene's link follows the mode's value";
    EXPECT_FLOAT_EQ(Scene().keyboardMoveSpeed, 2.0f) << "the mode's change reaches the scene's own reactions";
    EXPECT_FLOAT_EQ(Value("Modes.Invented"), 5.0f);
    EXPECT_EQ(Scene().overriddenNames.size(), 5u);

    Scene().ResetModeValues();
    EXPECT_FLOAT_EQ(Value("OrbellineRadius"), 18600.0f);
    EXPECT_FLOAT_EQ(Scene().globeRadius, 18600.0f);
    // The scene's own default, which the values file does not give.
    EXPECT_FLOAT_EQ(Value("Scale.AnimationSpeed"), 0.4f);
    EXPECT_FLOAT_EQ(Scene().keyboardMoveSpeed, 1000.0f) << "the kit's";
    EXPECT_FLOAT_EQ(Scene().markSkyMapFactor, 5000.0f);
    EXPECT_FLOAT_EQ(Value("Modes.Invented"), 0.0f);
    EXPECT_TRUE(Scene().overriddenNames.empty());
}

TEST_F(GlobeModeValuesTest, TheNextModeStartsFromTheScenesValues)
{
    EnterMode("Alpine");
    EnterMode("Boreal");
    EXPECT_FLOAT_EQ(Scene().globeRadius, 16000.0f);
    EXPECT_FLOAT_EQ(Scene().markSkyMapFactor, 5000.0f);
    EXPECT_FLOAT_EQ(Value("Scale.AnimationSpeed"), 0.4f);
    EXPECT_EQ(Scene().overriddenNames, std::vector<std::string>{"OrbellineRadius"});

    // A mode without a values file overrides nothing.
    EnterMode("Coastal");
    EXPECT_NE(Scene().modeValues, nullptr);
    EXPECT_FLOAT_EQ(Scene().globeRadius, 18600.0f);
    EXPECT_TRUE(Scene().overriddenNames.empty());
}

TEST_F(GlobeModeValuesTest, TheFontScaleSpansTheCustomRange)
{
    struct Case
    {
        bool phone;
        float setting;
        float factor;
    };
    // A phone without a range of its own takes the desktop's.
    const Case cases[] = {{false, 0.0f, 0.75f}, {false, 0.5f, 1.0f}, {false, 1.0f, 1.25f}, {true, 1.0f, 1.25f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.setting) + (c.phone ? " phone" : ""));
        Scene().isPhone = c.phone;
        Scene().captionsDirty = false;
        FontScaling::h1200 = 1.0f;
        Scene().SetFontScale(c.setting);
        EXPECT_FLOAT_EQ(Scene().fontScale, c.factor);
        EXPECT_FLOAT_EQ(FontScaling::FontSizeFactor, c.factor);
        EXPECT_FLOAT_EQ(FontScaling::h1200, 72.0f);
        EXPECT_TRUE(Scene().captionsDirty);
    }
    EXPECT_FLOAT_EQ(Value("FontScaling.CustomFontScaleMiniPhone"), 0.75f);
    EXPECT_FLOAT_EQ(Value("FontScaling.CustomFontScaleMaxiPhone"), 1.25f);

    // The phone's own range, once it has one; the desktop keeps its own.
    Scene().tuning.SetParameter("FontScaling.CustomFontScaleMaxiPhone", 2.0f);
    Scene().SetFontScale(1.0f);
    EXPECT_FLOAT_EQ(Scene().fontScale, 2.0f);
    Scene().isPhone = false;
    Scene().SetFontScale(1.0f);
    EXPECT_FLOAT_EQ(Scene().fontScale, 1.25f);

    // The next scenes of this program draw at the neutral size.
    Scene().SetFontScale(0.5f);
}
