// The time-zone layer: offsets from ICU, selection by name and by
// direction, the highlight of every zone with the selected offset, the
// clock, and the fade's alpha.
#include "TimeZoneFixture.h"

#include "Orbelline/TimeZones/TimeZoneOffset.h"

#include <OgreGpuProgramParams.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <cmath>

namespace
{
class TimeZoneLayerTest : public TimeZoneFixture
{
protected:
    TimeZoneLayerTest() { EXPECT_TRUE(layer->LoadBinary("timezones.bin")); }

    std::string Selected() const
    {
        return layer->GetSelectedZone() ? layer->GetSelectedZone()->name : std::string("(none)");
    }

    size_t HighlightPoints() const { return VertexCount(layer->GetHighlightLine()) / 4; }

    static Ogre::Vector4 AlphaParameters(const Ogre::MaterialPtr& material)
    {
        const Ogre::GpuProgramParametersSharedPtr parameters =
            material->getTechnique(0)->getPass(0)->getVertexProgramParameters();
        const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition("alpha_params");
        const float* values = parameters->getFloatPointer(definition.physicalIndex);
        return Ogre::Vector4(values[0], values[1], values[2], values[3]);
    }
};
}

TEST(TimeZoneOffsetTest, OffsetsFollowDaylightSavingAndTheHostZone)
{
    const struct
    {
        const char* name;
        int winter;
        int summer;
    } cases[] = {
        {"Europe/Berlin", 3600, 7200},
        {"Asia/Kolkata", 19800, 19800},
        {"America/St_Johns", -12600, -9000},
        {"Atlantis/Sunken_City", 0, 0},
        {"Japan", 32400, 32400},
        {"Hongkong", 28800, 28800},
        {"Europe/Busingen", 3600, 7200},
    };
    for (const auto& c : cases)
    {
        WallClockSeams::SetSource([]() { return UtcTime(2024, 1, 15, 12); });
        EXPECT_EQ(c.winter, Orbelline3D::getTimezoneOffset(c.name)) << c.name;
        WallClockSeams::SetSource([]() { return UtcTime(2024, 7, 15, 12); });
        EXPECT_EQ(c.summer, Orbelline3D::getTimezoneOffset(c.name)) << c.name;
    }
    // St John's moves its clocks at 02:00 local standard time (05:30 UTC) on
    // 10 March 2024: the wall clock is taken as UTC, to the minute.
    WallClockSeams::SetSource([]() { return UtcTime(2024, 3, 10, 5, 29); });
    EXPECT_EQ(-12600, Orbelline3D::getTimezoneOffset("America/St_Johns"));
    WallClockSeams::SetSource([]() { return UtcTime(2024, 3, 10, 5, 31); });
    EXPECT_EQ(-9000, Orbelline3D::getTimezoneOffset("America/St_Johns"));

    WallClockSeams::SetSource([]() { return UtcTime(2024, 7, 15, 12); });
    ScopedEnvironment environment;
    environment.Set("TZ", "Asia/Kolkata");
    EXPECT_EQ(19800, Orbelline3D::OwnTimezoneOffset());
    environment.Set("TZ", "America/St_Johns");
    EXPECT_EQ(-9000, Orbelline3D::OwnTimezoneOffset());
    WallClockSeams::SetSource({});
}

TEST_F(TimeZoneLayerTest, NamesSelectZonesAndUnknownOnesClearTheSelection)
{
    layer->SetActiveZone("TZ_Europe/Berlin_1", false);
    EXPECT_EQ("Europe/Berlin", Selected());
    layer->SetActiveZone("Zone not found.", false);
    EXPECT_EQ("(none)", Selected());
    EXPECT_EQ("Europe/Berlin", layer->GetPreviousZone()->name);
    EXPECT_EQ(0u, HighlightPoints());
    EXPECT_TRUE(layer->selectionPending);

    ASSERT_TRUE(layer->LoadBinary(WriteFile("short.bin", TimeZoneKit::FileBytes({}, {TimeZoneKit::ZoneRecord{
                                                                                         9, 0, "TZ_ab", {}, {}}}))));
    layer->SetActiveZone("TZ_ab", false);
    EXPECT_EQ("TZ_ab", Selected()) << "a name under 6 characters is taken whole";
}

TEST_F(TimeZoneLayerTest, ADirectionSelectsTheSmallestZoneItMeets)
{
    layer->SelectZoneAt(At(52, 15) * 2.0f, false);
    EXPECT_EQ("Europe/Berlin", Selected());
    // Busingen lies inside Berlin: the smaller zone wins.
    layer->SelectZoneAt(At(48.5f, 9.5f), false);
    EXPECT_EQ("Europe/Busingen", Selected());
    layer->SelectZoneAt(At(0, -100), false);
    EXPECT_EQ("Europe/Busingen", Selected()) << "a direction meeting no zone changes nothing";
    layer->SelectZoneAt(Ogre::Vector3(0.5f, 0.5f, 0.0f), false);
    EXPECT_EQ("(none)", Selected());
}

TEST_F(TimeZoneLayerTest, TheHighlightHoldsEveryZoneOfTheOffsetAndStaysForTheSameOffset)
{
    const auto& zones = layer->GetZones();
    const size_t berlinAndBusingen =
        zones.at("Europe/Berlin")->outline.size() + zones.at("Europe/Busingen")->outline.size();
    layer->SetActiveZone("Europe/Berlin", true);
    EXPECT_EQ(berlinAndBusingen, HighlightPoints());
    EXPECT_EQ(0.0f, layer->highlightStatus);
    clock.delta = 0.1f;
    layer->Update();
    const float status = layer->highlightStatus;
    EXPECT_NEAR(1.0f / 3.0f, status, 1e-4f);
    Orbelline3D::CLineRenderable* highlight = layer->GetHighlightLine();

    layer->SetActiveZone("Europe/Busingen", true);
    EXPECT_EQ(status, layer->highlightStatus);
    EXPECT_EQ(highlight, layer->GetHighlightLine());
    EXPECT_EQ(berlinAndBusingen, HighlightPoints());
    EXPECT_EQ(0.0f, layer->GetClockProgress());

    layer->SetActiveZone("Japan", false);
    EXPECT_EQ(zones.at("Japan")->outline.size(), HighlightPoints());
    EXPECT_EQ(1.0f, layer->highlightStatus);
}

TEST_F(TimeZoneLayerTest, TheClockShowsTheSelectedZonesLocalTime)
{
    ASSERT_EQ(0, layer->GetOwnOffset());
    layer->SetActiveZone("Asia/Kolkata", false);
    layer->Update();
    EXPECT_NEAR(17.5f, layer->GetClock().hours, 1e-3f);
    EXPECT_EQ(19800.0f, layer->GetClock().selectedOffset);

    // Animated, the clock starts at Kolkata's time and runs to St John's.
    layer->SetActiveZone("America/St_Johns", true);
    layer->Update();
    EXPECT_NEAR(17.5f, layer->GetClock().hours, 1e-3f);
    clock.delta = 1.0f;
    layer->Update();
    EXPECT_NEAR(8.5f, layer->GetClock().hours, 1e-3f);

    tuning.SetParameter("TimeZones.AnimationDuration", 0.0f);
    EXPECT_EQ(100.0f, layer->GetAnimationRate());
}

// Between two zones of one offset the clock has no way to run, whatever the
// animation's duration: it shows their time, never a number that is none.
TEST_F(TimeZoneLayerTest, TheClockBetweenZonesOfOneOffsetShowsTheirTimeForEveryDuration)
{
    ASSERT_EQ(0, layer->GetOwnOffset());
    clock.delta = 0.1f;
    for (float duration : {0.2f, 0.0f})
    {
        SCOPED_TRACE(duration);
        tuning.SetParameter("TimeZones.ClockAnimation.Duration", duration);
        layer->SetActiveZone("Europe/Berlin", false);
        layer->SetActiveZone("Europe/Busingen", true);
        for (int frame = 0; frame < 3; ++frame)
        {
            layer->Update();
            EXPECT_NEAR(13.0f, layer->GetClock().hours, 1e-3f);
            EXPECT_TRUE(std::isfinite(layer->GetClockProgress()));
        }
        layer->SetActiveZone(std::string(), false);
    }

    // A zero duration runs the clock to a zone of another offset at full speed.
    layer->SetActiveZone("Europe/Berlin", false);
    layer->SetActiveZone("Asia/Kolkata", true);
    layer->Update();
    EXPECT_NEAR(13.0f + 4.5f * 0.3f, layer->GetClock().hours, 1e-3f) << "0.1 s at the top speed of 3";
}

// With no zone shown before, the clock has no time to run from: an animated
// selection shows the zone's time at once, and the next one runs from it.
TEST_F(TimeZoneLayerTest, AFirstSelectionShowsTheZonesTimeAtOnce)
{
    ASSERT_EQ(0, layer->GetOwnOffset());
    layer->SetActiveZone("Asia/Kolkata", true);
    EXPECT_EQ(1.0f, layer->GetClockProgress());
    layer->Update();
    EXPECT_NEAR(17.5f, layer->GetClock().hours, 1e-3f);

    layer->SetActiveZone("America/St_Johns", true);
    EXPECT_EQ(0.0f, layer->GetClockProgress());
    layer->SetActiveZone(std::string(), true);
    layer->SetActiveZone("Japan", true);
    layer->Update();
    EXPECT_NEAR(21.0f, layer->GetClock().hours, 1e-3f) << "after no zone, Tokyo's time at once";
}

TEST_F(TimeZoneLayerTest, TheAlphaFollowsFadeLevelsAndZoom)
{
    layer->alphaLevels = {0.0f, 1.0f};
    layer->fade = 0.5f;
    layer->zoom = 3.0f;
    layer->UpdateFade();
    EXPECT_NEAR(0.35f, layer->GetAlpha(), 1e-6f);
    const Ogre::Vector4 parameters = AlphaParameters(layer->GetBorderLine(0)->getMaterial());
    EXPECT_NEAR(0.0f, parameters.x, 1e-6f);
    EXPECT_NEAR(0.35f, parameters.y, 1e-6f);
    EXPECT_NEAR(1.0f, parameters.z, 1e-6f);
    EXPECT_NEAR(2.0f, parameters.w, 1e-6f);
    EXPECT_TRUE(layer->GetBorderLine(0)->isVisible());

    layer->alphaLevels = {0.0f, 0.009f};
    layer->fade = 1.0f;
    layer->zoom = 1.0f;
    layer->UpdateFade();
    EXPECT_FALSE(layer->GetBorderLine(0)->isVisible());
    EXPECT_FALSE(layer->GetHighlightLine()->isVisible());
}

TEST_F(TimeZoneLayerTest, ShownLinesReachFullAlphaInTheAnimationDuration)
{
    EXPECT_EQ(0.0f, layer->GetAlpha());
    clock.delta = 0.1f;
    layer->Show(true);
    EXPECT_TRUE(layer->shown);
    float alpha = layer->GetAlpha();
    for (int frame = 0; frame < 2; ++frame)
    {
        layer->Update();
        EXPECT_GT(layer->GetAlpha(), alpha);
        EXPECT_LT(layer->GetAlpha(), 1.0f);
        alpha = layer->GetAlpha();
    }
    layer->Update(); // 0.3 s
    layer->Update();
    EXPECT_EQ(1.0f, layer->GetAlpha());
    EXPECT_TRUE(layer->GetBorderLine(0)->isVisible());
}

TEST_F(TimeZoneLayerTest, HiddenLinesVanishAtOnceAndShowingAgainFadesInWithoutAJump)
{
    clock.delta = 0.1f;
    layer->Show(true);
    layer->Update();
    const float third = layer->GetAlpha();
    EXPECT_NEAR(1.0f / 3.0f, third, 1e-4f);

    // A second show while fading in starts from the alpha reached.
    layer->Show(true);
    EXPECT_NEAR(third, layer->GetAlpha(), 1e-6f);
    layer->Update();
    EXPECT_GT(layer->GetAlpha(), third);

    // The scene's hide: shown off, both levels 0, the fade ended.
    layer->SetActiveZone("Europe/Berlin", true);
    layer->shown = false;
    layer->alphaLevels = {0.0f, 0.0f};
    layer->fade = 1.0f;
    layer->highlightStatus = 0.0f;
    layer->UpdateFade();
    layer->SelectZoneAt(Ogre::Vector3::ZERO, false);
    EXPECT_EQ(0.0f, layer->GetAlpha());
    EXPECT_FALSE(layer->GetBorderLine(0)->isVisible());
    EXPECT_FALSE(layer->GetHighlightLine()->isVisible());
    layer->Update();
    EXPECT_EQ(0.0f, layer->GetAlpha()) << "a hidden layer stays hidden while frames run";

    layer->Show(true);
    EXPECT_EQ(0.0f, layer->GetAlpha());
    for (int frame = 0; frame < 4; ++frame)
        layer->Update();
    EXPECT_EQ(1.0f, layer->GetAlpha());
    EXPECT_TRUE(layer->GetBorderLine(0)->isVisible());

    layer->zoom = 3.0f;
    layer->Show(false);
    EXPECT_NEAR(0.7f, layer->GetAlpha(), 1e-6f) << "shown at once, dimmed by the zoom";
}
