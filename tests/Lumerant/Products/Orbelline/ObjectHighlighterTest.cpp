// The highlighter: its material clones and their constants, the ".hlt"
// point files, and the welded mesh and border chains of an object's helpers.
#include "PickFixture.h"
#include "ShadingConstants.h"

#include "Orbelline/Highlight/ObjectHighlighter.h"

#include <OgreMaterialManager.h>

#include <gtest/gtest.h>

#include <fstream>

using Orbelline3D::CObjectHighlighter;
using Orbelline3D::CObjectPicker;

namespace
{
class ObjectHighlighterTest : public PickFixture
{
protected:
    ObjectHighlighterTest()
        : m_Highlighter(Scene(), m_Picker.get(), &m_Tuning)
    {
    }

    // A point file: version, count, checksum, then as many points as given.
    static void WritePoints(const std::string& path, uint32_t version, uint32_t count, uint32_t checksum,
                            size_t points)
    {
        std::vector<uint8_t> bytes;
        SceneFileBuilder::AppendU32(bytes, version);
        SceneFileBuilder::AppendU32(bytes, count);
        SceneFileBuilder::AppendU32(bytes, checksum);
        for (size_t i = 0; i < points; ++i)
            SceneFileBuilder::AppendFloats(bytes, {float(i), 1, 2});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    float BorderConstant(unsigned short pass, const std::string& name, bool vertex)
    {
        const Ogre::MaterialPtr& border = m_Highlighter.GetBorderMaterial();
        const std::vector<float> values = ConstantOf(vertex ? VertexOf(border, pass) : FragmentOf(border, pass), name);
        return values.empty() ? -1000.0f : values[0];
    }

    CObjectHighlighter m_Highlighter;
};

// Number after the prefix of a clone's name.
int NumberOf(const std::string& name, const std::string& prefix)
{
    EXPECT_EQ(0u, name.rfind(prefix, 0)) << name;
    return std::stoi(name.substr(prefix.size()));
}

// Counting quads of unit squares side by side as geometry objects.
std::shared_ptr<CObjectPicker::CGeomObject> UnitSquare(float x)
{
    return PickFixture::Geometry({{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}}, {0, 1, 2, 0, 2, 3});
}
}

TEST_F(ObjectHighlighterTest, MaterialsAreClonesNumberedOneAfterTheOther)
{
    const std::string border = m_Highlighter.GetBorderMaterial()->getName();
    const std::string fill = m_Highlighter.GetFillMaterial()->getName();
    EXPECT_EQ(NumberOf(border, "border_") + 1, NumberOf(fill, "fill_"));
    EXPECT_EQ(2u, m_Highlighter.GetBorderMaterial()->getTechnique(0)->getNumPasses());
    EXPECT_EQ(17u, m_Highlighter.GetHighlightableTypes().size());
    // The current type (-1) is unknown to the database: its colours came at the first update.
    EXPECT_TRUE(m_Tuning.HasParameter("Highlight.Colors.UNKNOWN.Fill.r"));
    EXPECT_TRUE(m_Tuning.HasParameter("Highlight.Colors.UNKNOWN.Border.a"));
    EXPECT_FLOAT_EQ(34.0f / 255.0f, m_Tuning.GetParameter("Highlight.Colors.ISLAND.Border.r", -1).Value);
    EXPECT_FLOAT_EQ(82.0f / 255.0f, m_Tuning.GetParameter("Highlight.Colors.RIVER.Fill.g", -1).Value);

    // The highlightable types the database does not name share the "UNKNOWN" colours.
    const std::vector<float> color = ConstantOf(FragmentOf(m_Highlighter.GetFillMaterial()), "color");
    ASSERT_EQ(4u, color.size());
    EXPECT_FLOAT_EQ(m_Tuning.GetParameter("Highlight.Colors.UNKNOWN.Fill.r", -1).Value, color[0]);
    m_Tuning.SetParameter("Highlight.Colors.UNKNOWN.Fill.r", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, ConstantOf(FragmentOf(m_Highlighter.GetFillMaterial()), "color")[0]);
}

TEST_F(ObjectHighlighterTest, BorderWidthsFollowTheZoomAndTheBackLineFadesIn)
{
    m_Tuning.SetParameter("Highlight.BorderWidthMin", 30);
    m_Tuning.SetParameter("Highlight.BorderWidthDefault", 20);
    m_Tuning.SetParameter("Highlight.BorderWidthMax", 10);
    const struct
    {
        float zoom;
        float width;
        float backFactor;
    } cases[] = {{-1.0f, 30.0f, 0.0f}, {-0.667f, 26.67f, 0.0f}, {-0.3335f, 23.335f, 0.5f}, {0.0f, 20.0f, 1.0f},
                 {1.0f, 10.0f, 1.0f}};
    for (const auto& c : cases)
    {
        m_Highlighter.m_fZoom = c.zoom;
        m_Highlighter.UpdateMaterialParameters();
        EXPECT_NEAR(c.width, BorderConstant(1, "mesh_width", true), 1e-3f) << c.zoom;
        EXPECT_NEAR(c.width * 1.5f, BorderConstant(0, "mesh_width", true), 1e-3f) << c.zoom;
        EXPECT_NEAR(c.backFactor, BorderConstant(0, "alphaFactor", false), 1e-3f) << c.zoom;
        EXPECT_FLOAT_EQ(1.0f, BorderConstant(1, "alphaFactor", false)) << c.zoom;
    }
}

TEST_F(ObjectHighlighterTest, BlendingTurnsOnAtPointNineNine)
{
    const Ogre::MaterialPtr& fill = m_Highlighter.GetFillMaterial();
    Ogre::Pass* pass = fill->getTechnique(0)->getPass(0);
    m_Tuning.SetParameter("Highlight.Blending", 0.98f);
    EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
    EXPECT_EQ(std::vector<float>{0.0f}, ConstantOf(FragmentOf(fill), "blendingType"));
    m_Tuning.SetParameter("Highlight.Blending", 0.99f);
    EXPECT_EQ(Ogre::SBF_ONE_MINUS_SOURCE_ALPHA, pass->getDestBlendFactor());
    EXPECT_EQ(std::vector<float>{1.0f}, ConstantOf(FragmentOf(fill), "blendingType"));

    m_Tuning.SetParameter("OrbellineRadius", 500.0f);
    m_Highlighter.m_fHeightFactor = 3.0f;
    m_Highlighter.UpdateMaterialParameters();
    EXPECT_EQ((std::vector<float>{500, 3, 0, 0}), ConstantOf(VertexOf(fill), "heightParameters"));
}

TEST_F(ObjectHighlighterTest, PointFilesAreCheckedBeforeTheyAreKept)
{
    const std::string folder = TestPaths::MakeTempDir("HighlightPoints");
    WritePoints(folder + "/COUNTRY.hlt", 2, 0, 0, 0);
    WritePoints(folder + "/STATE.hlt", 2, 3, 6, 3);
    WritePoints(folder + "/ISLAND.hlt", 1, 3, 0, 3);
    WritePoints(folder + "/ARCHIPELAGO.hlt", 2, 3, 0, 2);
    WritePoints(folder + "/STAR.hlt", 2, 1, 0, 1);
    std::ofstream(folder + "/LINE.hlt", std::ios::binary) << "short";
    m_Render.AddFolder(folder);

    const struct
    {
        int32_t type;
        int32_t checksum;
        const char* line;
    } rejected[] = {
        {1, 0, "CObjectHighlighter::LoadPrecalculatedData: Skipping COUNTRY.hlt, version doesn't match."},
        {4, 0, "CObjectHighlighter::LoadPrecalculatedData: Skipping ISLAND.hlt, version doesn't match."},
        {2, 5, "CObjectHighlighter::LoadPrecalculatedData: Skipping STATE.hlt, checksum doesn't match."},
        {5, 0, "CObjectHighlighter::LoadPrecalculatedData: Skipping ARCHIPELAGO.hlt,"},
    };
    for (const auto& c : rejected)
    {
        LogCapture log;
        m_Highlighter.LoadPrecalculatedData(c.type, c.checksum);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(0u, m_Highlighter.GetPrecalculatedData().count(c.type)) << c.line;
    }
    {
        LogCapture log;
        m_Highlighter.LoadPrecalculatedData(8, 0);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(0u, m_Highlighter.GetPrecalculatedData().count(8));
    }

    m_Highlighter.LoadPrecalculatedData(2, 0);
    ASSERT_EQ(1u, m_Highlighter.GetPrecalculatedData().count(2));
    EXPECT_EQ((std::vector<Ogre::Vector3>{{0, 1, 2}, {1, 1, 2}, {2, 1, 2}}),
              m_Highlighter.GetPrecalculatedData().at(2).points);
    m_Highlighter.LoadPrecalculatedData(2, 6);

    m_Highlighter.LoadPrecalculatedData(6, 0);
    LogCapture log;
    m_Highlighter.LoadPrecalculatedData(6, 0);
    EXPECT_TRUE(log.Contains("CObjectHighlighter::LoadPrecalculatedData: Error storing data for type STAR."));
    EXPECT_EQ(1u, m_Highlighter.GetPrecalculatedData().at(6).points.size());
}

TEST_F(ObjectHighlighterTest, BorderEdgesChainEndToEnd)
{
    const std::vector<Ogre::Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    CObjectHighlighter::BorderLines lines;
    CObjectHighlighter::ExtractBorderLines(square, {0, 1, 2, 0, 2, 3}, lines);
    EXPECT_EQ(8u, lines.points.size());
    EXPECT_EQ(1, lines.chainCount);
    for (size_t i = 1; i + 1 < lines.points.size(); i += 2)
        EXPECT_EQ(lines.points[i], lines.points[i + 1]) << i;
    EXPECT_EQ(lines.points.front(), lines.points.back());

    const std::vector<Ogre::Vector3> apart = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}};
    CObjectHighlighter::ExtractBorderLines(apart, {0, 1, 2, 3, 4, 5}, lines);
    EXPECT_EQ(12u, lines.points.size());
    EXPECT_EQ(2, lines.chainCount);

    // Too little to outline leaves the lines as they were.
    CObjectHighlighter::ExtractBorderLines(apart, {0, 1}, lines);
    EXPECT_EQ(12u, lines.points.size());
}

TEST_F(ObjectHighlighterTest, AnObjectsSquaresWeldIntoOneOutline)
{
    m_Picker->AddObject(UnitSquare(0));
    m_Picker->AddObject(UnitSquare(1));
    m_Picker->AddObject(std::make_shared<CObjectPicker::CGeomObject>(static_cast<Ogre::SceneNode*>(nullptr),
                                                                     std::unordered_set<uint32_t>{101}));
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint16_t> indices;
    CObjectHighlighter::BorderLines lines;
    LogCapture log;
    m_Highlighter.PrepareObject(100, vertices, indices, lines);

    EXPECT_EQ(6u, vertices.size());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2}), indices);
    EXPECT_EQ(12u, lines.points.size());
    EXPECT_EQ(1, lines.chainCount);
    EXPECT_TRUE(log.Contains("CObjectHighlighter::MergeHelperMeshes: Done in "));
    EXPECT_TRUE(log.Contains(" tirangles in 2 helpers, total vertex count \u2013 6."));
    EXPECT_TRUE(log.Contains("CObjectHighlighter::ExtractBorderLines: Done in "));
}
