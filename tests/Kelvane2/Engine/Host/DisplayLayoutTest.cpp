#include <DisplayLayout.h>
#include <SpanModeCameraControl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct LayoutDisplay
{
    DisplayRect rect;
    float dpi;
};

struct ExpectedRecord
{
    float x, y, w, h;
};

struct LayoutCase
{
    std::string name;
    std::vector<LayoutDisplay> displays;
    float spanWidth, spanHeight;
    // One per placed display, in display order, in units of the span.
    std::vector<ExpectedRecord> records;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& layoutCase)
{
    return out << layoutCase.name;
}

class DisplayLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

const LayoutCase kLayoutCases[] = {
    {"SideBySideMixedSizes",
     {{{0, 0, 1920, 1080}, 96.0f}, {{1920, 0, 1280, 1024}, 96.0f}},
     3200.0f,
     1080.0f,
     {{-0.5f, -0.5f, 0.6f, 1.0f}, {0.1f, 56.0f / 1080.0f - 0.5f, 0.4f, 1024.0f / 1080.0f}}},
    {"HighDpiDisplayCountsHalfItsPixels",
     {{{0, 0, 1920, 1080}, 96.0f}, {{1920, 0, 2560, 1440}, 144.0f}},
     3200.0f,
     1080.0f,
     {{-0.5f, -0.5f, 0.6f, 1.0f}, {0.1f, 360.0f / 1080.0f - 0.5f, 0.4f, 720.0f / 1080.0f}}},
    {"DisplayAboveIsMeasuredFromTheBottom",
     {{{0, 0, 1000, 500}, 96.0f}, {{0, -500, 1000, 500}, 96.0f}},
     1000.0f,
     1000.0f,
     {{-0.5f, -0.5f, 1.0f, 0.5f}, {-0.5f, 0.0f, 1.0f, 0.5f}}},
    {"IsolatedDisplayStaysOutOfTheSpan",
     {{{0, 0, 1920, 1080}, 96.0f}, {{5000, 3000, 800, 600}, 96.0f}},
     1920.0f,
     1080.0f,
     {{-0.5f, -0.5f, 1.0f, 1.0f}}},
    // Display 1 touches only display 2, which is reached only through display 3:
    // a single pass in list order would leave display 1 out and misplace it.
    {"ChainListedOutOfOrder",
     {{{0, 0, 1000, 1000}, 96.0f},
      {{3000, 0, 1000, 1000}, 96.0f},
      {{2000, 0, 1000, 1000}, 96.0f},
      {{1000, 0, 1000, 1000}, 96.0f}},
     4000.0f,
     1000.0f,
     {{-0.5f, -0.5f, 0.25f, 1.0f}, {0.25f, -0.5f, 0.25f, 1.0f}, {0.0f, -0.5f, 0.25f, 1.0f}, {-0.25f, -0.5f, 0.25f, 1.0f}}},
    {"DpiBelow48KeepsPixelSize",
     {{{0, 0, 1920, 1080}, 40.0f}},
     1920.0f,
     1080.0f,
     {{-0.5f, -0.5f, 1.0f, 1.0f}}},
};
}

TEST_P(DisplayLayoutTest, SpanRecordsAsTheSpanCameraTakesThem)
{
    const LayoutCase& layoutCase = GetParam();
    DisplayLayout layout;
    unsigned long window = 100;
    for (const LayoutDisplay& display : layoutCase.displays)
        layout.AddDisplay(display.rect, display.dpi, window++);
    layout.ComputeLayout();

    SpanDisplayRect span;
    std::vector<SpanDisplayRect> records;
    layout.GetSpanRecords(span, records);
    std::unique_ptr<CSpanModeCameraControl> camera(new CSpanModeCameraControl());
    camera->Reset(span, records);

    EXPECT_FLOAT_EQ(layoutCase.spanWidth, camera->GetSpanRect().w);
    EXPECT_FLOAT_EQ(layoutCase.spanHeight, camera->GetSpanRect().h);
    const std::vector<SpanDisplayRect>& normalised = camera->GetDisplayRects();
    ASSERT_EQ(layoutCase.records.size(), normalised.size());
    for (size_t i = 0; i < normalised.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(layoutCase.records[i].x, normalised[i].x, 1e-5f);
        EXPECT_NEAR(layoutCase.records[i].y, normalised[i].y, 1e-5f);
        EXPECT_NEAR(layoutCase.records[i].w, normalised[i].w, 1e-5f);
        EXPECT_NEAR(layoutCase.records[i].h, normalised[i].h, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DisplayLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(DisplayLayoutScaleTest, DpiRoundsToWholeMultiplesOf96)
{
    EXPECT_EQ(1.0f, DisplayLayout::ScaleForDpi(96.0f));
    EXPECT_EQ(1.0f, DisplayLayout::ScaleForDpi(120.0f));
    EXPECT_EQ(2.0f, DisplayLayout::ScaleForDpi(144.0f));
    EXPECT_EQ(1.0f, DisplayLayout::ScaleForDpi(20.0f));
}

TEST(DisplayLayoutScaleTest, UnplacedDisplayHasNoNeighbourAndSelectionPicksOneRect)
{
    DisplayLayout layout;
    layout.AddDisplay({0, 0, 1920, 1080}, 96.0f, 1);
    layout.AddDisplay({5000, 3000, 800, 600}, 96.0f, 2);
    layout.ComputeLayout();
    EXPECT_TRUE(layout.entries[0].placed);
    EXPECT_FALSE(layout.entries[1].placed);
    EXPECT_EQ(2u, layout.GetRects(0).size());
    ASSERT_EQ(1u, layout.GetRects(3).size());
    EXPECT_EQ((DisplayRect{5000, 3000, 800, 600}), layout.GetRects(3)[0]);
    EXPECT_TRUE(layout.GetRects(4).empty());
}
