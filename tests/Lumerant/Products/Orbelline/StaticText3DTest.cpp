// Path texts: the handles and batches they land in, the glyphs laid along
// the path (stretched, spaced, a closing full stop drawn in), the per-frame
// alpha that shows or hides a batch, the shadow pass, and the text on screen.
#include "TextFixture.h"

#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Captions/StaticText3DPickerObject.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>

using Orbelline3D::CStaticText3D;
using Orbelline3D::CStaticText3DPickerObject;

namespace
{
const Ogre::Vector3 kFacing(0, 0, 1);
const Ogre::ColourValue kRed(1, 0, 0, 1);

// A straight path of the given length along +X at depth z, centred on the
// Z axis. Its points are a tenth of its length apart: the curve runs at even
// speed between its second and its second-to-last point.
CSpline StraightPath(float length, float z = -100.0f)
{
    CSpline path(10);
    for (int i = 0; i <= 10; ++i)
        path.AddPoint(Ogre::Vector3(length * (static_cast<float>(i) / 10.0f - 0.5f), 0, z), false);
    return path;
}

// The left edge of each quad along X.
std::vector<float> QuadLefts(const MeshContents& mesh)
{
    std::vector<float> lefts;
    for (size_t q = 0; q < mesh.Quads(); ++q)
        lefts.push_back(mesh.At(4 * q, 0));
    return lefts;
}

class StaticText3DTest : public TextFixture
{
protected:
    CStaticText3D::TextHandle Add(const std::wstring& text, float start = 0.0f, float end = 1.0f,
                                  float spacing = 0.0f, float length = 100.0f)
    {
        return m_Text.AddText(StraightPath(length), Ogre::Vector3::ZERO, kFacing, text, kRed, false, start, end,
                              spacing);
    }

    CStaticText3D m_Text{Scene(), m_Font.get(), nullptr, "", "StaticText3D"};
};

bool operator==(const CStaticText3D::TextHandle& a, const CStaticText3D::TextHandle& b)
{
    return a.batch == b.batch && a.index == b.index;
}
}

TEST_F(StaticText3DTest, AHundredTextsFillABatchAndAnEmptyTextClosesOne)
{
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE((CStaticText3D::TextHandle{0, static_cast<uint32_t>(i)}) == Add(L"A"));
    EXPECT_TRUE((CStaticText3D::TextHandle{1, 0}) == Add(L"B"));

    CStaticText3D closed(Scene(), m_Font.get(), nullptr, "", "StaticText3D");
    for (int i = 0; i < 3; ++i)
        closed.AddText(StraightPath(100), Ogre::Vector3::ZERO, kFacing, L"AB", kRed, false, 0, 1, 0);
    const auto empty = closed.AddText(StraightPath(100), Ogre::Vector3::ZERO, kFacing, L"", kRed, false, 0, 1, 0);
    const auto next = closed.AddText(StraightPath(100), Ogre::Vector3::ZERO, kFacing, L"C", kRed, false, 0, 1, 0);
    EXPECT_TRUE((CStaticText3D::TextHandle{1, 0}) == empty);
    EXPECT_TRUE((CStaticText3D::TextHandle{1, 0}) == next);
    closed.Build();
    ASSERT_EQ(2u, closed.GetEntities().size());
    EXPECT_EQ(3u, closed.GetBatches()[0].count);
    EXPECT_EQ(1u, closed.GetBatches()[1].count);
    const MeshContents second = ReadMesh(closed.GetEntities()[1]);
    ASSERT_EQ(1u, second.Quads());
    EXPECT_EQ(0.0f, second.At(0, 3)) << "slot in position w";
}

TEST_F(StaticText3DTest, OnlyDrawableUnitsMakeQuadsAndEachCarriesItsTextsSlot)
{
    Add(L"A?B");
    Add(L"???");
    Add(L"C");
    m_Text.Build();
    const MeshContents mesh = ReadMesh(m_Text.GetEntities()[0]);
    ASSERT_EQ(3u, mesh.Quads());
    EXPECT_EQ(0.0f, mesh.At(0, 3));
    EXPECT_EQ(0.0f, mesh.At(4, 3));
    EXPECT_EQ(2.0f, mesh.At(8, 3));
    // A text without a glyph has an empty box at the origin and a finite anchor.
    const auto& batch = m_Text.GetBatches()[0];
    EXPECT_EQ(Ogre::Vector3::ZERO, batch.bounds[1].getMinimum());
    EXPECT_EQ(Ogre::Vector3::ZERO, batch.bounds[1].getMaximum());
    EXPECT_TRUE(std::isfinite(batch.anchors[1].x) && std::isfinite(batch.anchors[1].y));
}

TEST_F(StaticText3DTest, StretchedTextSpansItsRangeTimesTheTextScale)
{
    struct Case
    {
        float start, end, scale;
    };
    for (const Case& c : {Case{0.1f, 0.9f, 1.0f}, Case{0.2f, 0.6f, 0.5f}, Case{0.3f, 0.5f, 1.0f}})
    {
        CStaticText3D text(Scene(), m_Font.get(), nullptr, "", "StaticText3D");
        text.m_fTextScale = c.scale;
        text.AddText(StraightPath(100), Ogre::Vector3::ZERO, kFacing, L"ABC", kRed, false, c.start, c.end, 0.0f);
        text.Build();
        const MeshContents mesh = ReadMesh(text.GetEntities()[0]);
        ASSERT_EQ(3u, mesh.Quads());
        const float left = mesh.At(0, 0);
        const float right = mesh.At(9, 0);
        EXPECT_NEAR(-50.0f + c.start * 100.0f, left, 0.05f);
        EXPECT_NEAR((c.end - c.start) * 100.0f * c.scale, right - left, 0.05f);
    }
}

TEST_F(StaticText3DTest, SpacedTextSpreadsTheRestAndDrawsAClosingFullStopCloser)
{
    // Glyph scale 0.25 × 122 / 20; the range of 80 leaves 80 − 3 × 10 × 1.525 to spread over two gaps.
    Add(L"AB.", 0.1f, 0.9f, 0.25f);
    // A text wider than its range gets a negative gap.
    Add(L"ABC", 0.0f, 0.1f, 1.0f);
    m_Text.Build();
    const MeshContents mesh = ReadMesh(m_Text.GetEntities()[0]);
    ASSERT_EQ(6u, mesh.Quads());
    const std::vector<float> lefts = QuadLefts(mesh);
    const float glyph = 10.0f * 0.25f * 122.0f / 20.0f;
    const float gap = (80.0f - 3.0f * glyph) / 2.0f;
    EXPECT_NEAR(glyph + gap, lefts[1] - lefts[0], 0.05f);
    EXPECT_NEAR(glyph + 0.3f * gap, lefts[2] - lefts[1], 0.05f);
    EXPECT_LT(lefts[4] - lefts[3], 10.0f * 122.0f / 20.0f);
}

TEST_F(StaticText3DTest, OneSpacedUnitOrAnUnknownCodeStaysFinite)
{
    Add(L"A", 0.0f, 1.0f, 1.0f);
    Add(L"?", 0.0f, 1.0f, 0.0f);
    m_Text.Build();
    const MeshContents mesh = ReadMesh(m_Text.GetEntities()[0]);
    ASSERT_EQ(1u, mesh.Quads());
    for (size_t v = 0; v < 4; ++v)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_TRUE(std::isfinite(mesh.At(v, c)));
    for (const Ogre::Vector3& anchor : m_Text.GetBatches()[0].anchors)
        EXPECT_TRUE(std::isfinite(anchor.x) && std::isfinite(anchor.y) && std::isfinite(anchor.z));
}

TEST_F(StaticText3DTest, MeasureCountsAdvancesAndKerningNeverBelowZero)
{
    EXPECT_EQ(0.0f, m_Text.MeasureText(L"", false));
    EXPECT_EQ(26.0f, m_Text.MeasureText(L"AV?C", false));
    EXPECT_FLOAT_EQ(16.0f * 122.0f / 20.0f, m_Text.MeasureText(L"AV", true));
}

TEST_F(StaticText3DTest, AnAlphaShowsItsBatchForOneFrame)
{
    const auto first = Add(L"AB");
    EXPECT_FALSE(m_Text.IsTextVisible(first)) << "before Build";
    m_Text.Build();
    Ogre::Entity* entity = m_Text.GetEntities()[0];

    struct Case
    {
        float alpha;
        bool bit, shown;
    };
    for (const Case& c : {Case{0.5f, true, true}, Case{0.1f, false, true}, Case{0.0f, false, false}})
    {
        m_Text.SetTextAlpha(first, c.alpha);
        EXPECT_EQ(c.bit, m_Text.IsTextVisible(first)) << c.alpha;
        m_Text.Update();
        EXPECT_EQ(c.shown, entity->getVisible()) << c.alpha;
    }
    m_Text.SetTextAlpha(first, 1.0f);
    m_Text.Update();
    m_Text.Update();
    EXPECT_FALSE(entity->getVisible()) << "a frame without alpha hides the batch";

    m_Text.SetVisible(false);
    m_Text.SetTextAlpha(first, 1.0f);
    EXPECT_FALSE(m_Text.IsTextVisible(first));
    m_Text.Update();
    EXPECT_FALSE(entity->getVisible());
}

TEST_F(StaticText3DTest, ATransparentShadowColourTakesTheShadowPassAwayUntilAColourBringsItBack)
{
    Add(L"AB");
    m_Text.Build();
    Ogre::Technique* technique = m_Text.GetEntities()[0]->getSubEntity(0)->getMaterial()->getTechnique(0);
    ExpectShadowPassComesBack(technique, [this](const Ogre::ColourValue& colour) { m_Text.SetShadowColor(colour); });
    EXPECT_EQ(Ogre::ColourValue(0, 0, 1, 1), technique->getPass(0)->getTextureUnitState(0)->getColourBlendMode().colourArg1)
        << "the outline texture's colour too";
}

TEST_F(StaticText3DTest, ALayoutChangeRewritesTheGeometry)
{
    const auto handle = Add(L"ABC");
    m_Text.Build();
    m_Text.SetTextLayout(handle, 0.5f, 0.8f, 0.0f);
    const MeshContents mesh = ReadMesh(m_Text.GetEntities()[0]);
    EXPECT_NEAR(0.0f, mesh.At(0, 0), 0.05f);
    EXPECT_NEAR(30.0f, mesh.At(9, 0), 0.05f);
}

TEST_F(StaticText3DTest, TheTextShowsInItsColourWhereItLies)
{
    // 60 units of path 100 in front of a camera with a 45° view: the text
    // stretches over the middle of the window.
    m_Render.GetCamera()->setFOVy(Ogre::Degree(90));
    const auto handle = Add(L"ABC", 0.2f, 0.8f, 0.0f);
    m_Text.Build();
    m_Text.SetTextAlpha(handle, 1.0f);
    m_Text.Update();
    m_Render.RenderFrame();
    SaveShot("PathText.png");
    // The glyphs hang below the path, 20 × G = 40 units tall.
    const auto inside = PixelAt(kSize / 2, kSize / 2 + 10);
    EXPECT_GT(inside[0], 200);
    EXPECT_LT(inside[1], 40);
    const auto outside = PixelAt(kSize / 2, kSize / 2 - 20);
    EXPECT_LT(outside[0], 40);

    // Without an alpha in the frame the text is gone.
    m_Text.Update();
    m_Render.RenderFrame();
    EXPECT_LT(PixelAt(kSize / 2, kSize / 2 + 10)[0], 40);
}

TEST_F(StaticText3DTest, TheGlyphsStandTheRightWayUp)
{
    // The glyphs hang 40 units below the path: their drawn top halves fill
    // the first 20 units under it, about 13 pixels, and nothing shows below.
    m_Render.GetCamera()->setFOVy(Ogre::Degree(90));
    const auto font = TopHalfFont();
    CStaticText3D text(Scene(), font.get(), nullptr, "", "StaticText3D");
    const auto handle =
        text.AddText(StraightPath(100), Ogre::Vector3::ZERO, kFacing, L"ABC", kRed, false, 0.2f, 0.8f, 0.0f);
    text.Build();
    text.SetTextAlpha(handle, 1.0f);
    text.Update();
    m_Render.RenderFrame();
    EXPECT_GT(PixelAt(kSize / 2, kSize / 2 + 6)[0], 200) << "the glyphs' tops just under the path";
    EXPECT_LT(PixelAt(kSize / 2, kSize / 2 + 20)[0], 40) << "their undrawn lower halves";
}

TEST_F(StaticText3DTest, APickableTextSamplesAStripAlongItsRangeThatRaysMeet)
{
    // Radial up: the glyphs of a path in front of the origin stand along +Y.
    CSpline path = StraightPath(100);
    const float length = path.GetKeys().back().value;
    const auto handle =
        m_Text.AddText(path, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, L"ABC", kRed, false, 0.2f, 0.8f, 0.0f);
    m_Text.Build();
    CStaticText3DPickerObject picker(&m_Text, handle, "Lake", 7, [](uint32_t) { return 3u; });
    EXPECT_EQ(4, picker.GetType());
    EXPECT_EQ("Lake", picker.GetName());
    EXPECT_EQ(3u, picker.GetObjectTypes().at(7));
    EXPECT_EQ(m_Text.GetBatches()[0].anchors[0], picker.GetPosition());

    const auto& points = picker.GetStripPoints();
    ASSERT_EQ(4u * 3u + 2u, points.size());
    EXPECT_NEAR(-50.0f + 0.2f * length, points[0].x, 0.01f);
    EXPECT_NEAR(-50.0f + 0.8f * length - 0.1f, points[points.size() - 2].x, 0.05f);

    // Hidden texts are not picked; a shown one is met inside its strip.
    const Ogre::Ray ray(Ogre::Vector3(0, 5, 0), Ogre::Vector3(0, 0, -1));
    EXPECT_FALSE(picker.IntersectsBounds(ray, 0, 0));
    m_Text.SetTextAlpha(handle, 1.0f);
    EXPECT_TRUE(picker.IntersectsBounds(ray, 0, 0));
    const auto hit = picker.Intersect(ray, 0, 0);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(-100.0f, hit.point.z, 0.5f);
    EXPECT_FALSE(picker.Intersect(Ogre::Ray(Ogre::Vector3(0, -50, 0), Ogre::Vector3(0, 0, -1)), 0, 0).hit);
}
