// Screen captions: batches of a hundred, the rectangle each layout answers,
// the previous frame's rectangle until the next Update, hidden frames, the
// shadow pass that a transparent colour takes away and a colour brings
// back, and a caption drawn in its colour where it is placed.
#include "TextFixture.h"

#include "Orbelline/Captions/CaptionBatch.h"

#include <LogCapture.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

using Orbelline3D::CCaptionBatch;

namespace
{
const Ogre::ColourValue kGreen(0, 1, 0, 1);

class CaptionBatchTest : public TextFixture
{
protected:
    void Show(const CCaptionBatch::CaptionHandle& handle, float x, float y, float size, float alpha = 1.0f)
    {
        const float position[2] = {x, y};
        m_Batch.SetCaptionParameters(handle, position, size, alpha, 1.0f);
    }

    CCaptionBatch m_Batch{Scene(), m_Font.get(), "", "OrbellineText"};
};

void ExpectRect(const CCaptionBatch::Rect& expected, const CCaptionBatch::Rect& actual, const std::string& what)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x) << what;
    EXPECT_FLOAT_EQ(expected.y, actual.y) << what;
    EXPECT_FLOAT_EQ(expected.width, actual.width) << what;
    EXPECT_FLOAT_EQ(expected.height, actual.height) << what;
}
}

TEST_F(CaptionBatchTest, TwoHundredAndFiftyCaptionsMakeBatchesOfAHundredAHundredAndFifty)
{
    CCaptionBatch::CaptionHandle last;
    for (int i = 0; i < 250; ++i)
        last = m_Batch.AddCaption(L"AB", kGreen, 0, false);
    EXPECT_EQ(2u, last.batch);
    EXPECT_EQ(49u, last.index);
    m_Batch.Build();
    ASSERT_EQ(3u, m_Batch.GetBatches().size());
    EXPECT_EQ(100u, m_Batch.GetBatches()[0].count);
    EXPECT_EQ(100u, m_Batch.GetBatches()[1].count);
    EXPECT_EQ(50u, m_Batch.GetBatches()[2].count);
    for (Ogre::Entity* entity : m_Batch.GetEntities())
    {
        EXPECT_EQ(101, entity->getRenderQueueGroup());
        EXPECT_FALSE(entity->getVisible());
    }
    EXPECT_EQ(50u * 2u, ReadMesh(m_Batch.GetEntities()[2]).Quads());
}

// A base material the kit lacks is named once for the batch, not once for
// each of its meshes; the captions are laid all the same.
TEST_F(CaptionBatchTest, AMissingBaseMaterialIsNamedOnce)
{
    CCaptionBatch batch(Scene(), m_Font.get(), "", "NoSuchTextMaterial");
    for (int i = 0; i < 250; ++i)
        batch.AddCaption(L"AB", kGreen, 0, false);
    LogCapture log;
    batch.Build();
    EXPECT_EQ(3u, batch.GetEntities().size());
    EXPECT_EQ(1u, log.LinesStartingWith("Text material NoSuchTextMaterial not found.").size());
}

TEST_F(CaptionBatchTest, EachLayoutAnswersItsRectangle)
{
    struct Case
    {
        int32_t flags;
        bool rightAligned;
        CCaptionBatch::Rect rect;
    };
    const Case cases[] = {
        {0, false, {100, 160, 40, 80}},
        {CCaptionBatch::kCentreHorizontally, false, {80, 160, 40, 80}},
        {CCaptionBatch::kAboveAnchor, false, {100, 120, 40, 80}},
        {CCaptionBatch::kCentreVertically, false, {100, 160, 40, 80}},
        {0, true, {60, 160, 40, 80}},
    };
    std::vector<CCaptionBatch::CaptionHandle> handles;
    for (const Case& c : cases)
        handles.push_back(m_Batch.AddCaption(L"AB_C", kGreen, c.flags, c.rightAligned));
    m_Batch.Build();
    for (const auto& handle : handles)
        Show(handle, 100, 200, 40);
    m_Batch.Update();
    for (size_t i = 0; i < handles.size(); ++i)
        ExpectRect(cases[i].rect, m_Batch.GetCaptionRect(handles[i]), "case " + std::to_string(i));
}

TEST_F(CaptionBatchTest, LinesAreLaidByTheirAlignment)
{
    // "AB" over "C" (the "_" breaks the line): glyph lefts in font units.
    const auto left = m_Batch.AddCaption(L"AB_C", kGreen, 0, false);
    const auto centred = m_Batch.AddCaption(L"AB\\C", kGreen, CCaptionBatch::kCentreHorizontally, false);
    const auto right = m_Batch.AddCaption(L"AB\nC", kGreen, 0, true);
    m_Batch.Build();
    const MeshContents mesh = ReadMesh(m_Batch.GetEntities()[0]);
    ASSERT_EQ(9u, mesh.Quads());
    struct Quad
    {
        float x, y;
    };
    const Quad expected[9] = {{0, -20}, {10, -20}, {0, 0},      // flags 0: the last line at the anchor
                              {-10, -20}, {0, -20}, {-5, 0},    // centred on the anchor
                              {-20, -20}, {-10, -20}, {-10, 0}}; // ending at the anchor
    for (size_t q = 0; q < 9; ++q)
    {
        EXPECT_FLOAT_EQ(expected[q].x, mesh.At(4 * q, 0)) << "quad " << q;
        EXPECT_FLOAT_EQ(expected[q].y, mesh.At(4 * q, 1)) << "quad " << q;
        EXPECT_FLOAT_EQ(static_cast<float>(q / 3), mesh.At(4 * q, 2)) << "slot of quad " << q;
    }
    (void)left, (void)centred, (void)right;
}

TEST_F(CaptionBatchTest, TheRectangleIsTheLastUpdatesAndAFrameWithoutParametersHidesAll)
{
    const auto handle = m_Batch.AddCaption(L"AB", kGreen, 0, false);
    const auto empty = m_Batch.AddCaption(L"", kGreen, 0, false);
    const auto next = m_Batch.AddCaption(L"C", kGreen, 0, false);
    EXPECT_EQ(1u, empty.batch);
    EXPECT_EQ(1u, next.batch);
    EXPECT_EQ(0u, next.index);
    m_Batch.Build();
    ASSERT_EQ(2u, m_Batch.GetEntities().size());

    Show(handle, 10, 50, 20);
    m_Batch.Update();
    EXPECT_TRUE(m_Batch.GetEntities()[0]->getVisible());
    EXPECT_FALSE(m_Batch.GetEntities()[1]->getVisible());
    ExpectRect({10, 50, 20, 20}, m_Batch.GetCaptionRect(handle), "shown");

    Show(handle, 30, 70, 20);
    ExpectRect({10, 50, 20, 20}, m_Batch.GetCaptionRect(handle), "before Update");

    m_Batch.Update();
    m_Batch.Update();
    EXPECT_FALSE(m_Batch.GetEntities()[0]->getVisible());
    ExpectRect({0, 0, 0, 0}, m_Batch.GetCaptionRect(handle), "a frame without parameters");

    // Too faint or too small to show: the batch stays hidden.
    Show(handle, 10, 50, 20, 0.1f);
    m_Batch.Update();
    EXPECT_FALSE(m_Batch.GetEntities()[0]->getVisible());
    Show(handle, 10, 50, 0.0f);
    m_Batch.Update();
    EXPECT_FALSE(m_Batch.GetEntities()[0]->getVisible());

    ExpectRect({0, 0, 0, 0}, m_Batch.GetCaptionRect({7, 0}), "no such batch");
    Show({7, 0}, 1, 1, 20);
}

TEST_F(CaptionBatchTest, ATransparentShadowColourTakesTheShadowPassAwayUntilAColourBringsItBack)
{
    const auto handle = m_Batch.AddCaption(L"AB", kGreen, 0, false);
    m_Batch.Build();
    Ogre::Technique* technique = m_Batch.GetEntities()[0]->getSubEntity(0)->getMaterial()->getTechnique(0);
    ExpectShadowPassComesBack(technique, [this](const Ogre::ColourValue& colour) { m_Batch.SetShadowColor(colour); });
    EXPECT_EQ(technique, m_Batch.GetEntities()[0]->getSubEntity(0)->getTechnique()) << "the one drawn with";
    Show(handle, 20, 30, 40);
    m_Batch.Update();
    m_Render.RenderFrame();
    EXPECT_GT(PixelAt(50, 50)[1], 200) << "the caption still draws";
}

TEST_F(CaptionBatchTest, TheCaptionShowsInItsColourWhereItIsPlaced)
{
    const auto handle = m_Batch.AddCaption(L"ABC", kGreen, 0, false);
    m_Batch.Build();
    // Line height 20 at size 40: the glyphs are 20 pixels wide and 40 high.
    Show(handle, 20, 30, 40);
    m_Batch.Update();
    m_Render.RenderFrame();
    SaveShot("Caption.png");
    const auto inside = PixelAt(50, 50);
    EXPECT_GT(inside[1], 200);
    EXPECT_LT(inside[0], 40);
    EXPECT_LT(PixelAt(50, 90)[1], 40);
    EXPECT_LT(PixelAt(10, 50)[1], 40);
}

TEST_F(CaptionBatchTest, TheGlyphsStandTheRightWayUp)
{
    // Glyphs 40 pixels high from y = 30: only their top halves are drawn.
    const auto font = TopHalfFont();
    CCaptionBatch batch(Scene(), font.get(), "", "OrbellineText");
    const auto handle = batch.AddCaption(L"ABC", kGreen, 0, false);
    batch.Build();
    const float position[2] = {20, 30};
    batch.SetCaptionParameters(handle, position, 40, 1.0f, 1.0f);
    batch.Update();
    m_Render.RenderFrame();
    EXPECT_GT(PixelAt(50, 40)[1], 200) << "the glyphs' tops";
    EXPECT_LT(PixelAt(50, 60)[1], 40) << "their undrawn lower halves";
}
