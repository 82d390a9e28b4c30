// The globe's coordinate grid on the kit's "grid.SSS" and objects database:
// which captions the parts lay and where, their tuning per language, line
// groups and their rebuilding, fades, picking and the terminator's turn.
#include "GridFixture.h"

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/InternationalDateLine.h"
#include "Orbelline/Grid/OrbellineGridGeomObject.h"
#include "Orbelline/Grid/OrbellineGridMeridians.h"
#include "Orbelline/Grid/OrbellineGridParallels.h"
#include "Orbelline/Grid/OrbellineGridPolarCircle.h"
#include "Orbelline/Grid/OrbellineGridTropic.h"
#include "Orbelline/Grid/TerminatorLine.h"
#include "Orbelline/Lines/LineRenderable.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreLight.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Orbelline3D;

namespace
{
using GridCaptionsTest = GridFixture;
using GridLinesTest = GridFixture;
using GridFadeTest = GridFixture;
using GridPickingTest = GridFixture;
using TerminatorTest = GridFixture;

// The latitude and longitude of a caption path's first and last points.
std::pair<GlobeAngles, GlobeAngles> PathEnds(const GridCaption& caption)
{
    const std::vector<CSpline::Key>& keys = caption.text->FindText(caption.handle)->path.GetKeys();
    return {AnglesOf(keys[1].point), AnglesOf(keys[keys.size() - 2].point)};
}

float LongitudeSpan(const GridCaption& caption)
{
    const auto [first, last] = PathEnds(caption);
    return std::fmod(last.longitude - first.longitude + 360.0f, 360.0f);
}

size_t CaptionCount(CStaticText3D* text)
{
    size_t count = 0;
    for (const CStaticText3D::BatchRecord& batch : text->GetBatches())
        count += batch.count;
    return count;
}

Ogre::GpuProgramParametersSharedPtr LineParameters(const GridLineGroup& group)
{
    return group.renderable->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramParameters();
}

Ogre::Vector4 Constant4(const Ogre::GpuProgramParametersSharedPtr& parameters, const char* name)
{
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition(name);
    const float* values = parameters->getFloatPointer(definition.physicalIndex);
    return Ogre::Vector4(values[0], values[1], values[2], values[3]);
}
}

TEST(GridNumbersTest, MeridiansCarryABlankBeforeTheirLetterAndParallelsNone)
{
    const struct
    {
        float degrees;
        const wchar_t* meridian;
        const wchar_t* parallel;
    } cases[] = {{-180.0f, L"180\u00b0", L"180\u00b0S"}, {-165.0f, L"165\u00b0 W", L"165\u00b0S"},
                 {0.0f, L"0\u00b0", L"0\u00b0S"},        {165.0f, L"165\u00b0 E", L"165\u00b0N"},
                 {45.0f, L"45\u00b0 E", L"45\u00b0N"},   {-75.0f, L"75\u00b0 W", L"75\u00b0S"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.meridian, COrbellineGridMeridians::NumberText(c.degrees)) << c.degrees;
        EXPECT_EQ(c.parallel, COrbellineGridParallels::NumberText(c.degrees)) << c.degrees;
    }
}

TEST(GridGeometryTest, CaptionArcsFollowTheParallelAndGlobePointsTurnBack)
{
    // Four steps of 10 degrees on the equator: four chords of the circle.
    const float chord = 2.0f * 1000.0f * std::sin(Ogre::Degree(5.0f).valueRadians());
    EXPECT_NEAR(4.0f * chord, CreateCaptionArc(10.0f, 0.0f, 1000.0f), 1e-2f);
    EXPECT_NEAR(4.0f * chord / 2.0f, CreateCaptionArc(10.0f, 60.0f, 1000.0f), 1e-2f) << "cos 60 shortens it";
    EXPECT_FLOAT_EQ(0.0f, CreateCaptionArc(10.0f, 0.0f, 0.0f));
    for (const auto& [latitude, longitude] : {std::pair{30.0f, 100.0f}, {-45.0f, 200.0f}, {0.0f, 0.0f}})
    {
        const GlobeAngles angles = AnglesOf(GlobePoint(latitude, longitude, 1000.0f));
        EXPECT_NEAR(latitude, angles.latitude, 1e-3f);
        EXPECT_NEAR(longitude, angles.longitude, 1e-3f);
    }
}

TEST_F(GridCaptionsTest, PartsLayTheirNumbersAndNamesOnce)
{
    MakeGrid();
    EXPECT_EQ(112u, CaptionCount(m_Grid->GetSharedText())) << "72 meridian and 40 parallel numbers";
    const struct
    {
        const char* part;
        size_t names;
    } own[] = {{"Meridians", 2}, {"Parallels", 4}, {"PolarCircles", 4}, {"Tropics", 8}, {"IDL", 2}, {"Terminator", 4}};
    for (const auto& c : own)
        EXPECT_EQ(c.names, CaptionCount(Part(c.part).GetOwnText())) << c.part;

    std::vector<std::wstring> numbers;
    for (const char* name : {"Meridians", "Parallels"})
        for (const GridCaption& caption : Part(name).GetCaptions())
            if (caption.text == m_Grid->GetSharedText())
                numbers.push_back(TextOf(caption));
    for (const wchar_t* text : {L"180\u00b0", L"165\u00b0 W", L"0\u00b0", L"165\u00b0 E", L"45\u00b0N", L"75\u00b0S"})
        EXPECT_NE(numbers.end(), std::find(numbers.begin(), numbers.end(), text)) << text;
    EXPECT_EQ(3, std::count(numbers.begin(), numbers.end(), L"180\u00b0")) << "-180 only, on three parallels";
    EXPECT_EQ(0, std::count(numbers.begin(), numbers.end(), L"0\u00b0N")) << "no number on the equator";
    EXPECT_EQ(0, std::count(numbers.begin(), numbers.end(), L"0\u00b0S"));
    for (const GridCaption& caption : Part("Tropics").GetCaptions())
        EXPECT_EQ(L"Tropic of ", TextOf(caption).substr(0, 10));

    // Laid once: a second InitCaptions adds nothing.
    Part("Meridians").InitCaptions();
    EXPECT_EQ(74u, Part("Meridians").GetCaptions().size());
}

TEST_F(GridCaptionsTest, NumbersWidenTowardsThePolesAndThePrimeNameStandsWhereTuned)
{
    OpenDatabase();
    {
        CStaticText3D measure(Scene(), m_Font.get(), nullptr, "", "StaticText3D");
        // TextSize x H of 2 degrees for the prime meridian's name.
        m_Tuning.SetParameter("OrbellineGrid.Meridians.en.TextSize", 2.0f / measure.MeasureText(L"Prime Meridian", true));
    }
    m_Tuning.SetParameter("OrbellineGrid.Meridians.NumbersSize", 0.01f);
    MakeGrid();
    const std::vector<GridCaption>& captions = Part("Meridians").GetCaptions();
    // Meridian i's numbers at -60, 0 and 60.
    EXPECT_NEAR(2.0f * LongitudeSpan(captions[3 * 5 + 1]), LongitudeSpan(captions[3 * 5 + 2]), 1e-2f);
    EXPECT_NEAR(LongitudeSpan(captions[3 * 5]), LongitudeSpan(captions[3 * 5 + 2]), 1e-2f);

    const auto [south, north] = PathEnds(captions[72]);
    EXPECT_NEAR(25.38f, south.latitude, 0.05f);
    EXPECT_NEAR(34.62f, north.latitude, 0.05f);
    EXPECT_NEAR(0.0f, std::fmod(south.longitude + 180.0f, 360.0f) - 180.0f, 1e-3f);
    EXPECT_EQ(L"Prime Meridian", TextOf(captions[72]));
}

TEST_F(GridCaptionsTest, AnotherLanguageReadsItsOwnValuesMadeFromTheEnglishOnes)
{
    m_Tuning.SetParameter("OrbellineGrid.Meridians.en.CaptionLatitudeN", 40.0f);
    m_Tuning.SetParameter("OrbellineGrid.Parallels.de.CaptionLongitude1", 45.0f);
    OpenDatabase("de");
    MakeGrid();
    EXPECT_FLOAT_EQ(40.0f, m_Tuning.GetParameter("OrbellineGrid.Meridians.de.CaptionLatitudeN", -1.0f).Value);
    EXPECT_FLOAT_EQ(-30.0f, m_Tuning.GetParameter("OrbellineGrid.Meridians.de.CaptionLatitudeS", -1.0f).Value);
    EXPECT_FLOAT_EQ(30.0f, m_Tuning.GetParameter("OrbellineGrid.IDL.de.CaptionLatitudeN", -1.0f).Value);
    EXPECT_FLOAT_EQ(180.0f, m_Tuning.GetParameter("OrbellineGrid.Parallels.de.CaptionLongitude2", -1.0f).Value)
        << "made from the English default";
    const std::vector<GridCaption>& captions = Part("Meridians").GetCaptions();
    EXPECT_EQ(L"Nullmeridian", TextOf(captions[72]));
    const auto [south, north] = PathEnds(captions[72]);
    EXPECT_NEAR(40.0f, (south.latitude + north.latitude) / 2.0f, 0.2f);
    // The second equator name is centred on the German longitude.
    const GridCaption& equator = Part("Parallels").GetCaptions().at(21);
    EXPECT_EQ(L"\u00c4quator", TextOf(equator));
    const auto [west, east] = PathEnds(equator);
    EXPECT_NEAR(45.0f, (west.longitude + east.longitude) / 2.0f, 0.2f);
}

TEST_F(GridCaptionsTest, TheDateLineNamesStandBesideItsKinksAndTheTerminatorsRunWithTheSun)
{
    MakeGrid();
    const std::vector<GridCaption>& names = Part("IDL").GetCaptions();
    ASSERT_EQ(2u, names.size());
    // The kit's line bends to 190 between 52 and 66 north and to 172.5 between 10 and 44 south.
    EXPECT_NEAR(180.0f, PathEnds(names[0]).first.longitude, 1e-2f);
    EXPECT_NEAR(172.5f, PathEnds(names[1]).first.longitude, 1e-2f);
    EXPECT_EQ(L"Date Line", TextOf(names[0]));
    // Terminator names centred on 45, 135, 225 and 315 degrees of its circle.
    const std::vector<GridCaption>& terminator = Part("Terminator").GetCaptions();
    ASSERT_EQ(4u, terminator.size());
    const auto [start, end] = PathEnds(terminator[0]);
    EXPECT_NEAR(45.0f, (start.longitude + end.longitude) / 2.0f, 0.2f);
    EXPECT_LT(start.longitude, end.longitude) << "no sun: the names run eastwards";
}

TEST_F(GridCaptionsTest, ALabelWithoutADrawableGlyphLaysNoCaption)
{
    FontBytes bytes = BlockFont(u"0123456789\u00b0NSW");
    const std::vector<uint8_t> data = bytes.Build();
    m_Font = std::make_unique<TextureFont>();
    ASSERT_TRUE(m_Font->Load(data.data(), data.size()));
    MakeGrid();
    for (const char* part : {"Meridians", "Parallels", "PolarCircles", "Tropics", "IDL", "Terminator"})
    {
        for (const GridCaption& caption : Part(part).GetCaptions())
        {
            EXPECT_EQ(m_Grid->GetSharedText(), caption.text) << part << ": only numbers";
            for (const CSpline::Key& key : caption.text->FindText(caption.handle)->path.GetKeys())
                EXPECT_TRUE(std::isfinite(key.point.x)) << part;
        }
    }
    EXPECT_TRUE(Part("Meridians").GetCaptionCentres(0).empty());
}

TEST_F(GridLinesTest, GroupsComeFromThePackNamesAndTheirTuning)
{
    m_Tuning.SetParameter("OrbellineGrid.Meridians.Lines.Priority", 3.7f);
    MakeGrid();
    const auto& meridians = Part("Meridians").GetLineGroups();
    ASSERT_EQ(2u, meridians.size());
    EXPECT_EQ(23u, meridians.at("Lines").polylines.size());
    EXPECT_EQ(23u * 91u, meridians.at("Lines").pointCount) << "open lines: no closing points";
    EXPECT_EQ(1u, meridians.at("Prime").polylines.size());
    EXPECT_TRUE(meridians.at("Prime").mainShade);
    EXPECT_FALSE(meridians.at("Lines").mainShade);
    EXPECT_EQ(3, meridians.at("Lines").Priority);

    const auto& parallels = Part("Parallels").GetLineGroups();
    EXPECT_EQ(12u * 121u, parallels.at("Lines").pointCount) << "closed lines: one closing point each";
    EXPECT_EQ((std::vector<std::string>{"Antarctic", "Arctic"}),
              (std::vector<std::string>{Part("PolarCircles").GetLineGroups().begin()->first,
                                        std::next(Part("PolarCircles").GetLineGroups().begin())->first}));
    EXPECT_EQ(1u, Part("IDL").GetLineGroups().count("Lines"));
    EXPECT_EQ(121u, Part("Terminator").GetLineGroups().at("Line").pointCount);
    EXPECT_EQ(99, meridians.at("Lines").renderable->getRenderQueueGroup());
    EXPECT_EQ(100, Part("Meridians").GetOwnText()->m_uRenderQueueGroup);
}

// The globe's font is content: without it the grid draws its lines and lays
// no caption.
TEST_F(GridLinesTest, WithoutAFontTheLinesStandAndNoCaptionIsBuilt)
{
    OpenDatabase();
    m_Grid = std::make_unique<COrbellineGrid>(Scene(), nullptr);
    m_Grid->SetCacheFolder(m_CacheFolder);
    m_Grid->Init(&m_Tuning, "OrbellineGrid.", nullptr);
    m_Grid->SetTextVisible(true);
    m_Grid->SetVisible(true, false);
    m_Grid->Update(m_Render.GetCamera());
    m_Render.RenderFrame();

    EXPECT_TRUE(m_Grid->GetSharedText()->GetEntities().empty());
    for (const auto& part : m_Grid->GetParts())
    {
        EXPECT_FALSE(part->GetLineGroups().empty()) << part->GetPartName();
        EXPECT_TRUE(part->GetOwnText()->GetEntities().empty()) << part->GetPartName();
    }
}

TEST_F(GridLinesTest, AColourChangeRebuildsTheLinesButNotTheCaptions)
{
    MakeGrid();
    COrbellineGridPart& meridians = Part("Meridians");
    const CLineRenderable* before = meridians.GetLineGroups().at("Lines").renderable;
    const std::vector<Ogre::Entity*> textBefore = meridians.GetOwnText()->GetEntities();
    const size_t captionsBefore = meridians.GetCaptions().size();
    m_Tuning.SetParameter("OrbellineGrid.Meridians.Lines.Color.r", 10.0f);
    const GridLineGroup& lines = meridians.GetLineGroups().at("Lines");
    EXPECT_NE(before, lines.renderable);
    EXPECT_EQ(0xFFFFFF0Au, lines.colour) << "red in the lowest byte";
    EXPECT_EQ(captionsBefore, meridians.GetCaptions().size());
    EXPECT_EQ(textBefore, meridians.GetOwnText()->GetEntities());
    EXPECT_EQ(99, lines.renderable->getRenderQueueGroup()) << "the new line keeps the part's queue";
}

TEST_F(GridLinesTest, APartWithoutEntitiesLogsOnceAndDrawsNothing)
{
    OpenDatabase();
    CStaticText3D shared(Scene(), m_Font.get(), nullptr, "", "StaticText3D");
    COrbellineGridParallels part(Scene(), &shared, nullptr);
    part.SetPartName("Parallels");
    part.SetNamePattern("nothing_(.*)");
    LogCapture log;
    part.CollectLines(Scene());
    part.Init(&m_Tuning, "OrbellineGrid.");
    EXPECT_EQ(1, std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
                  return line.find(": No line groups defined.") != std::string::npos;
              }));
    part.DrawLines();
    part.InitCaptions();
    EXPECT_EQ(4u, part.GetCaptionCentres(0).size()) << "the equator's names are still laid";
    for (const auto& [name, group] : part.GetLineGroups())
        EXPECT_EQ(nullptr, group.renderable) << name;
}

TEST_F(GridLinesTest, DashLengthRedressesTheTropicsAtOnce)
{
    MakeGrid();
    const auto& tropics = Part("Tropics").GetLineGroups();
    m_Tuning.SetParameter("OrbellineGrid.Tropics.DashLength", 7.0f);
    for (const auto& [name, group] : tropics)
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = LineParameters(group);
        EXPECT_FLOAT_EQ(7.0f, *parameters->getFloatPointer(parameters->getConstantDefinition("tc_scale").physicalIndex))
            << name;
        EXPECT_EQ("Dash.png", group.material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName());
    }
    const GridLineGroup& equator = Part("Parallels").GetLineGroups().at("Equator");
    const Ogre::GpuProgramParametersSharedPtr solid = LineParameters(equator);
    EXPECT_FLOAT_EQ(0.0f, *solid->getFloatPointer(solid->getConstantDefinition("tc_scale").physicalIndex));
}

TEST_F(GridFadeTest, GroupAlphasFallWithTheZoomWithinTheirLimits)
{
    MakeGrid();
    COrbellineGridPart& meridians = Part("Meridians");
    const struct
    {
        float scale;
        float alpha;
    } cases[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {3.0f, 0.7f}, {11.0f, -0.5f}, {40.0f, -0.5f}};
    for (const auto& c : cases)
    {
        meridians.SetRelativeScale(c.scale);
        const GridLineGroup& lines = meridians.GetLineGroups().at("Lines");
        EXPECT_NEAR(c.alpha, lines.alpha, 1e-5f) << c.scale;
        EXPECT_NEAR(c.alpha, Constant4(LineParameters(lines), "alpha_params").y, 1e-5f) << c.scale;
    }
}

TEST_F(GridFadeTest, AnAnimatedHideThenShowNeverJumpsUpAndEndsHidden)
{
    MakeGrid();
    COrbellineGridPart& part = Part("Parallels");
    const Ogre::Camera* camera = m_Render.GetCamera();
    m_Grid->SetVisible(false, true);
    AdvanceTime(0.15);
    part.Update(camera);
    EXPECT_NEAR(0.5f, part.GetMainAlpha(), 1e-4f);
    EXPECT_TRUE(m_Grid->IsAnimating());

    m_Grid->SetVisible(true, true);
    float last = part.GetMainAlpha();
    for (int frame = 0; frame < 8; ++frame)
    {
        AdvanceTime(0.05);
        part.Update(camera);
        EXPECT_GE(part.GetMainAlpha(), last - 1e-6f) << frame;
        EXPECT_LE(part.GetMainAlpha(), std::max(0.5f, (frame + 1) * 0.05f / 0.3f) + 1e-4f) << frame;
        last = part.GetMainAlpha();
    }
    EXPECT_FLOAT_EQ(1.0f, part.GetMainAlpha());

    m_Grid->SetVisible(false, true);
    AdvanceTime(0.31);
    for (const auto& p : m_Grid->GetParts())
        p->Update(camera);
    EXPECT_FALSE(m_Grid->IsAnimating());
    EXPECT_FALSE(part.IsVisible());
    for (const auto& [name, group] : part.GetLineGroups())
        EXPECT_FALSE(group.renderable->getVisible()) << name;
    EXPECT_FALSE(part.GetOwnText()->m_bVisible);
}

TEST_F(GridFadeTest, ThePrimeLineStaysThroughAFadeInAndGoesWithAHiddenGrid)
{
    MakeGrid();
    COrbellineGridPart& part = Part("Parallels");
    part.SetPrimeLinesVisible(true, false);
    part.SetVisible(false, false);
    const GridLineGroup& equator = part.GetLineGroups().at("Equator");
    EXPECT_TRUE(equator.renderable->getVisible());
    EXPECT_FALSE(part.GetLineGroups().at("Lines").renderable->getVisible());

    part.SetVisible(true, true);
    part.SetPrimeLinesVisible(false, false);
    EXPECT_TRUE(part.IsPrimeShown()) << "ignored while the part fades in";
    AdvanceTime(1.0);
    part.Update(m_Render.GetCamera());
    part.SetVisible(false, false);
    part.SetPrimeLinesVisible(false, false);
    EXPECT_FALSE(equator.renderable->getVisible());

    LogCapture log;
    Part("PolarCircles").SetPrimeLinesVisible(true, false);
    EXPECT_TRUE(log.Lines().empty()) << "no prime group: nothing to do";
}

TEST_F(GridFadeTest, AShowWithoutAnimationEndsAFadeOutUnderWay)
{
    MakeGrid();
    COrbellineGridPart& part = Part("Meridians");
    part.SetVisible(false, true);
    AdvanceTime(0.1);
    part.Update(m_Render.GetCamera());
    part.SetVisible(true, false);
    AdvanceTime(0.5);
    part.Update(m_Render.GetCamera());
    EXPECT_TRUE(part.IsVisible());
    EXPECT_FALSE(part.IsFading());
    EXPECT_FLOAT_EQ(1.0f, part.GetMainAlpha());
    EXPECT_TRUE(part.GetLineGroups().at("Lines").renderable->getVisible());
}

TEST_F(GridFadeTest, AShowWithoutAnimationAfterAFadeOutDrawsAtFullAlpha)
{
    MakeGrid();
    COrbellineGridPart& part = Part("Parallels");
    Ogre::Camera* camera = m_Render.GetCamera();
    camera->getParentSceneNode()->setPosition(GlobePoint(0.0f, 0.0f, 60000.0f));
    camera->getParentSceneNode()->_update(true, false);
    const GridLineGroup& lines = part.GetLineGroups().at("Lines");
    const GridLineGroup& equator = part.GetLineGroups().at("Equator");
    part.SetVisible(false, true);
    AdvanceTime(0.31);
    part.Update(camera);
    ASSERT_FLOAT_EQ(0.0f, lines.alpha);

    part.SetVisible(true, false);
    part.Update(camera);
    EXPECT_FLOAT_EQ(1.0f, lines.alpha);
    EXPECT_FLOAT_EQ(1.0f, Constant4(LineParameters(lines), "alpha_params").y);
    float brightest = 0.0f;
    for (const GridCaption& caption : part.GetCaptions())
        brightest = std::max(brightest, AlphaOf(caption));
    EXPECT_GT(brightest, 0.8f) << "the captions facing the camera";

    // The prime line alone, faded out after the part and shown again at once.
    part.SetPrimeLinesVisible(true, false);
    part.SetVisible(false, true);
    AdvanceTime(0.31);
    part.Update(camera);
    part.SetPrimeLinesVisible(false, true);
    AdvanceTime(0.31);
    part.Update(camera);
    ASSERT_FLOAT_EQ(0.0f, equator.alpha);
    part.SetPrimeLinesVisible(true, false);
    part.Update(camera);
    EXPECT_TRUE(equator.renderable->getVisible());
    EXPECT_FLOAT_EQ(1.0f, Constant4(LineParameters(equator), "alpha_params").y);
}

TEST_F(GridFadeTest, ThePrimeLineFadesAloneOnceThePartHasFadedOut)
{
    MakeGrid();
    COrbellineGridPart& part = Part("Parallels");
    const Ogre::Camera* camera = m_Render.GetCamera();
    part.SetPrimeLinesVisible(true, false);
    part.SetVisible(false, true);
    AdvanceTime(0.31);
    part.Update(camera);
    const GridLineGroup& equator = part.GetLineGroups().at("Equator");
    EXPECT_FLOAT_EQ(0.0f, part.GetLineGroups().at("Lines").alpha);
    EXPECT_FLOAT_EQ(1.0f, equator.alpha);
    EXPECT_TRUE(equator.renderable->getVisible());

    part.SetPrimeLinesVisible(false, true);
    AdvanceTime(0.15);
    part.Update(camera);
    EXPECT_NEAR(0.5f, equator.alpha, 1e-3f);
    EXPECT_NEAR(0.5f, Constant4(LineParameters(equator), "alpha_params").y, 1e-3f);
    AdvanceTime(0.2);
    part.Update(camera);
    EXPECT_FALSE(equator.renderable->getVisible());
    EXPECT_FALSE(part.IsPrimeShown());
}

TEST_F(GridFadeTest, CaptionsFadeTowardsTheFarSide)
{
    m_Tuning.SetParameter("OrbellineGrid.Meridians.MinAlpha", 0.5f);
    m_Tuning.SetParameter("OrbellineGrid.Meridians.AlphaPower", 1.0f);
    MakeGrid();
    Ogre::Camera* camera = m_Render.GetCamera();
    camera->getParentSceneNode()->setPosition(GlobePoint(0.0f, 0.0f, 60000.0f));
    camera->getParentSceneNode()->_update(true, false);
    COrbellineGridPart& meridians = Part("Meridians");
    meridians.Update(camera);
    const std::vector<GridCaption>& captions = meridians.GetCaptions();
    // Meridian 12 (0 degrees) on the equator faces the camera; meridian 18 (90) is at its edge.
    EXPECT_NEAR(1.0f, AlphaOf(captions[12 * 3 + 1]), 1e-4f);
    EXPECT_FLOAT_EQ(0.0f, AlphaOf(captions[18 * 3 + 1]));
    // At 60 degrees from the view: d.a = 0.5 = MinAlpha.
    EXPECT_NEAR(0.0f, AlphaOf(captions[16 * 3 + 1]), 1e-4f);
    EXPECT_GT(AlphaOf(captions[14 * 3 + 1]), 0.0f);
}

TEST_F(GridPickingTest, LinePickObjectsPassEveryCoarseTestAndTheirPartsDecide)
{
    MakeGrid(true);
    COrbellineGridPart& dateLine = Part("IDL");
    std::shared_ptr<COrbellineGridGeomObject> line;
    for (const CObjectPicker::ObjectPtr& object : dateLine.GetPickObjects())
        if (auto geometry = std::dynamic_pointer_cast<COrbellineGridGeomObject>(object))
            line = geometry;
    ASSERT_TRUE(line);
    EXPECT_EQ("HG_IDL", line->GetName());
    EXPECT_EQ(Ogre::Vector3::ZERO, line->GetPosition());
    EXPECT_TRUE(dateLine.HasObjectID(802));
    EXPECT_FALSE(dateLine.HasObjectID(801));

    // A ray from far out at the equator, 90 units east of the line at 180.
    const Ogre::Vector3 onLine = GlobePoint(0.0f, 180.0f, kRadius);
    const Ogre::Vector3 east = GlobePoint(0.0f, 270.0f, 1.0f);
    const Ogre::Vector3 target = (onLine + east * 90.0f).normalisedCopy() * kRadius;
    const Ogre::Ray ray(target * 3.0f, -target.normalisedCopy());
    EXPECT_TRUE(line->IntersectsBounds(ray, 0.0f, 0.0f));
    const CObjectPicker::Hit hit = line->Intersect(ray, 0.0f, 0.0f);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(kRadius, hit.point.length(), 1.0f) << "the point on the globe, not on the line";
    dateLine.SetRelativeScale(0.5f);
    EXPECT_FALSE(line->Intersect(ray, 0.0f, 0.0f).hit);

    EXPECT_TRUE(dateLine.IsPrimeLine("HG_IDL"));
    EXPECT_FALSE(dateLine.IsPrimeLine("hg_idl"));
    EXPECT_FALSE(Part("Parallels").IsPrimeLine("hg_equator"));
    EXPECT_TRUE(Part("Tropics").IsPrimeLine("HG_Tropic of Cancer"));
    EXPECT_FALSE(Part("PolarCircles").IsPrimeLine("HG_Tropic of Cancer"));
    EXPECT_EQ(&Part("Terminator"), m_Grid->FindPrimeLinePart("HG_Terminator"));
}

TEST_F(GridPickingTest, ThePrimeMeridianBandWidensTowardsThePoles)
{
    MakeGrid();
    const COrbellineGridPart& meridians = Part("Meridians");
    const struct
    {
        float latitude;
        float longitude;
        float scale;
        bool hit;
    } cases[] = {{0.0f, 0.13f, 1.0f, true},  {0.0f, 0.16f, 1.0f, false}, {0.0f, 0.26f, 2.0f, true},
                 {60.0f, 0.27f, 1.0f, true}, {60.0f, 0.31f, 1.0f, false}, {88.5f, 0.0f, 1.0f, false},
                 {0.0f, -0.13f, 1.0f, true}};
    for (const auto& c : cases)
    {
        Part("Meridians").SetRelativeScale(c.scale);
        const Ogre::Vector3 point = GlobePoint(c.latitude, c.longitude, kRadius);
        const Ogre::Ray ray(point * 2.0f, -point.normalisedCopy());
        EXPECT_EQ(c.hit, meridians.IntersectLine(ray, 0).hit) << c.latitude << " " << c.longitude;
    }
}

TEST_F(GridPickingTest, CaptionPickObjectsNameTheirLinesAndFollowThePicker)
{
    MakeGrid(true);
    const auto& tropics = Part("Tropics").GetPickObjects();
    ASSERT_EQ(8u, tropics.size());
    for (size_t i = 0; i < tropics.size(); ++i)
    {
        auto* text = dynamic_cast<COrbellineGridTextObject*>(tropics[i].get());
        ASSERT_NE(nullptr, text) << i;
        EXPECT_EQ(i < 4 ? "HG_Tropic of Capricorn" : "HG_Tropic of Cancer", text->GetName()) << i;
        EXPECT_EQ(CObjectPicker::kPathCaption, text->GetType());
    }
    EXPECT_EQ(2u, Part("Meridians").GetPickObjects().size());
    EXPECT_EQ(4u + 1u, Part("Terminator").GetPickObjects().size());
    EXPECT_EQ(Part("Tropics").GetCaptionCentres(806), Part("Tropics").GetCaptionCentres(0));
    EXPECT_NE(Part("Tropics").GetCaptionCentres(807), Part("Tropics").GetCaptionCentres(806));
    EXPECT_LT(Part("Tropics").GetCaptionCentres(807).front().z, 0.0f) << "Capricorn lies south";

    // The helper meshes became geometry pick objects of the picker.
    size_t geometry = 0;
    for (const CObjectPicker::ObjectPtr& object : m_Picker->GetObjects())
        geometry += object->GetType() == CObjectPicker::kGeometry ? 1 : 0;
    EXPECT_EQ(7u, geometry);
    const size_t registered = m_Picker->GetObjects().size();

    m_Grid->SetVisible(false, false);
    EXPECT_EQ(geometry, m_Picker->GetObjects().size());
    m_Grid->SetVisible(true, false);
    m_Grid->SetVisible(true, false);
    EXPECT_EQ(registered, m_Picker->GetObjects().size()) << "shown twice, registered once";

    CObjectPicker other(m_Render.GetCamera(), &m_Tuning);
    m_Grid->SetObjectPicker(&other);
    EXPECT_EQ(geometry, m_Picker->GetObjects().size());
    EXPECT_EQ(registered - geometry, other.GetObjects().size());
    m_Grid->SetObjectPicker(nullptr);
    EXPECT_TRUE(other.GetObjects().empty());
    EXPECT_TRUE(Part("Tropics").GetPickObjects().empty());
}

TEST_F(GridPickingTest, WithoutAPickerNoPickObjectsAndTheHelpersStay)
{
    MakeGrid();
    for (const auto& part : m_Grid->GetParts())
        EXPECT_TRUE(part->GetPickObjects().empty()) << part->GetPartName();
    m_Grid->SetVisible(true, false);
    EXPECT_TRUE(Part("Meridians").GetPickObjects().empty());
}

TEST_F(TerminatorTest, TheCircleStandsAcrossTheSunLight)
{
    Ogre::Light* sun = Scene()->createLight("Sun");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    Ogre::SceneNode* node = Scene()->getRootSceneNode()->createChildSceneNode();
    node->attachObject(sun);
    node->setDirection(Ogre::Vector3(0.0f, 0.3f, 1.0f).normalisedCopy(), Ogre::Node::TS_WORLD);
    node->_update(true, false);
    MakeGrid(true);
    COrbellineGridPart& terminator = Part("Terminator");
    {
        const auto [start, end] = PathEnds(terminator.GetCaptions()[0]);
        EXPECT_LT(start.longitude, end.longitude) << "light z > 0: +g";
    }

    node->setDirection(Ogre::Vector3::NEGATIVE_UNIT_Y, Ogre::Node::TS_WORLD);
    node->_update(true, false);
    terminator.Update(m_Render.GetCamera());
    const Ogre::Quaternion turn = terminator.GetNode()->getOrientation();
    EXPECT_TRUE((turn * Ogre::Vector3::UNIT_X).positionEquals(Ogre::Vector3::UNIT_X, 1e-4f));
    EXPECT_TRUE((turn * Ogre::Vector3::UNIT_Y).positionEquals(Ogre::Vector3::UNIT_Z, 1e-4f));
    EXPECT_TRUE((turn * Ogre::Vector3::UNIT_Z).positionEquals(Ogre::Vector3::NEGATIVE_UNIT_Y, 1e-4f));

    // The line is hit on the great circle through the poles, also on the night side.
    for (const float longitude : {90.0f, 270.0f})
    {
        const Ogre::Vector3 point = GlobePoint(20.0f, longitude, kRadius);
        EXPECT_TRUE(terminator.IntersectLine(Ogre::Ray(point * 2.0f, -point.normalisedCopy()), 0).hit) << longitude;
    }
    const Ogre::Vector3 day = GlobePoint(0.0f, 0.0f, kRadius);
    EXPECT_FALSE(terminator.IntersectLine(Ogre::Ray(day * 2.0f, -day.normalisedCopy()), 0).hit);

    // A light along the axis keeps the last turn.
    node->setDirection(Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Node::TS_WORLD);
    node->_update(true, false);
    terminator.Update(m_Render.GetCamera());
    EXPECT_TRUE(turn.equals(terminator.GetNode()->getOrientation(), Ogre::Radian(1e-4f)));
}

TEST_F(TerminatorTest, ASunNorthOfTheEquatorTurnsTheNamesAndNoSunLeavesTheNodeStill)
{
    Ogre::Light* sun = Scene()->createLight("Sun");
    Ogre::SceneNode* node = Scene()->getRootSceneNode()->createChildSceneNode();
    node->attachObject(sun);
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    node->setDirection(Ogre::Vector3(0.0f, 0.3f, -1.0f).normalisedCopy(), Ogre::Node::TS_WORLD);
    node->_update(true, false);
    MakeGrid();
    const auto [start, end] = PathEnds(Part("Terminator").GetCaptions()[0]);
    EXPECT_GT(start.longitude, end.longitude) << "light z < 0: -g";

    Scene()->destroyLight(sun);
    Part("Terminator").Update(m_Render.GetCamera());
    Part("Terminator").Update(m_Render.GetCamera());
    EXPECT_TRUE(Part("Terminator").GetNode()->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-5f)));
}
