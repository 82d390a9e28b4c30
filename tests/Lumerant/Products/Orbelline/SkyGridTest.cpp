// The sky-map grid on the kit under the scene harness: the lines each kind
// draws, the captions, the ecliptic of the date, the horizon's dip and band,
// the container's fades, widths and pick objects, and what a user sees.
#include "GlobeShot.h"
#include "LineBuffers.h"
#include "ShadingConstants.h"
#include "SkyGridRun.h"

#include "Orbelline/Grid/GridLineNames.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/StarrySky/EclipticLine.h"
#include "Orbelline/StarrySky/HorizonLine.h"
#include "Orbelline/StarrySky/SkyFrameRotation.h"
#include "Orbelline/StarrySky/StarrySkyGridGeomObject.h"
#include "Orbelline/StarrySky/StarrySkyGridMeridiansMinor.h"
#include "Orbelline/StarrySky/StarrySkyGridParallelsMinor.h"
#include "Orbelline/StarrySky/StarrySkyGridTextObject.h"
#include "Orbelline/Time/SunPosition.h"

#include <OgreEntity.h>
#include <OgreSubEntity.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Orbelline3D;

namespace
{
const float kEquinox = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));

// Right ascension (rounded to a degree, in [0, 360)) and declination
// (rounded) of every point a renderable holds.
struct DrawnAngles
{
    std::set<int> rightAscensions;
    std::set<int> declinations;
};

DrawnAngles AnglesDrawn(CLineRenderable& line)
{
    const WrittenLine written = ReadWrittenLine(line);
    DrawnAngles drawn;
    for (size_t i = 0; i < written.vertexCount; ++i)
    {
        const GlobeAngles angles = AnglesOf(AsVector(written.vertices[i].position));
        drawn.declinations.insert(static_cast<int>(std::lround(angles.latitude)));
        if (std::abs(angles.latitude) < 89.0f)
            drawn.rightAscensions.insert(static_cast<int>(std::lround(angles.longitude + kEquinox)) % 360);
    }
    return drawn;
}

// The second texture coordinate of every vertex written.
std::vector<float> DashCoordinates(CLineRenderable& line)
{
    Ogre::RenderOperation operation;
    line.getRenderOperation(operation);
    const Ogre::HardwareVertexBufferSharedPtr& buffer = operation.vertexData->vertexBufferBinding->getBuffer(1);
    std::vector<float> values(operation.vertexData->vertexCount * 2);
    buffer->readData(0, values.size() * sizeof(float), values.data());
    std::vector<float> coordinates;
    for (size_t i = 0; i < values.size(); i += 2)
        coordinates.push_back(values[i]);
    return coordinates;
}

std::wstring TextOf(CStaticText3D& text, const SkyGridCaption& caption)
{
    return text.FindText(caption.handle)->text;
}

// The alpha the first text of a set was drawn with in the last frame.
float TextAlphaDrawn(const CStaticText3D& text)
{
    const Ogre::MaterialPtr& material = text.GetEntities().at(0)->getSubEntity(0)->getMaterial();
    return ScalarOf(ConstantOf(VertexOf(material), "text_parameters"));
}

float VertexConstant(const Ogre::MaterialPtr& material, const char* name)
{
    return ScalarOf(ConstantOf(VertexOf(material), name));
}

bool Near(const Ogre::ColourValue& a, const Ogre::ColourValue& b)
{
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}
}

// Each kind draws its own lines: the counts it asks room for, the hour and
// declination circles it leaves to its emphasised or minor sibling.
TEST(SkyGridTest, EachKindDrawsItsOwnLines)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    const struct
    {
        const char* kind;
        CStarrySkyGridPart& part;
        uint64_t main;
        uint64_t special;
    } counts[] = {
        {"meridians", scene.PartAs<CStarrySkyGridMeridians>(), 200, 40},
        {"minor meridians", scene.PartAs<CStarrySkyGridMeridiansMinor>(), 480, 0},
        {"parallels", scene.PartAs<CStarrySkyGridParallels>(), 1728, 144},
        {"minor parallels", scene.PartAs<CStarrySkyGridParallelsMinor>(), 3456, 0},
        {"ecliptic", scene.PartAs<CEclipticLine>(), 144, 0},
        {"horizon", *scene.grid->GetHorizon(), 144, 0},
    };
    for (const auto& c : counts)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.main, c.part.GetMainVertexCount());
        EXPECT_EQ(c.special, c.part.GetSpecialVertexCount());
        ASSERT_NE(nullptr, c.part.GetMainLines());
        EXPECT_EQ(c.special != 0, c.part.GetSpecialLines() != nullptr);
    }

    std::set<int> majorHours;
    std::set<int> minorHours;
    std::set<int> majorCircles;
    std::set<int> minorCircles;
    for (int a = 0; a < 360; a += 5)
    {
        if (a % 15 != 0)
            minorHours.insert(a);
        else if (a % 90 != 0)
            majorHours.insert(a);
    }
    for (int d = -85; d <= 85; d += 5)
        if (d % 15 != 0)
            minorCircles.insert(d);
    for (const int d : {-88, -75, -60, -45, -30, -15, 15, 30, 45, 60, 75, 88})
        majorCircles.insert(d);

    EXPECT_EQ(majorHours, AnglesDrawn(*counts[0].part.GetMainLines()).rightAscensions);
    EXPECT_EQ((std::set<int>{0, 90, 180, 270}), AnglesDrawn(*counts[0].part.GetSpecialLines()).rightAscensions);
    EXPECT_EQ(minorHours, AnglesDrawn(*counts[1].part.GetMainLines()).rightAscensions);
    EXPECT_EQ(48u, minorHours.size());
    const std::set<int> meridianDeclinations = AnglesDrawn(*counts[0].part.GetMainLines()).declinations;
    EXPECT_EQ(-88, *meridianDeclinations.begin()) << "the meridians stop at MaxLatitude";
    EXPECT_EQ(88, *meridianDeclinations.rbegin());
    EXPECT_EQ(majorCircles, AnglesDrawn(*counts[2].part.GetMainLines()).declinations);
    EXPECT_EQ((std::set<int>{0}), AnglesDrawn(*counts[2].part.GetSpecialLines()).declinations);
    EXPECT_EQ(minorCircles, AnglesDrawn(*counts[3].part.GetMainLines()).declinations);

    // "MaxLatitude" 90: the meridians reach the poles, the outer circles shrink to them.
    run.app->tuning.SetParameter("StarrySkyGrid.Meridians.MaxLatitude", 90.0f);
    run.app->tuning.SetParameter("StarrySkyGrid.Parallels.MaxLatitude", 90.0f);
    EXPECT_EQ(90, *AnglesDrawn(*counts[0].part.GetMainLines()).declinations.rbegin());
    EXPECT_EQ(-90, *AnglesDrawn(*counts[1].part.GetMainLines()).declinations.begin()) << "the minors share it";
    const std::set<int> circles = AnglesDrawn(*counts[2].part.GetMainLines()).declinations;
    EXPECT_EQ(0u, circles.count(88));
    EXPECT_EQ(0u, circles.count(-88));
    EXPECT_EQ(1u, circles.count(75));
}

// The minors' own transparency: 0 without the value, the value when tuned;
// "Alpha" governs the major lines only.
TEST(SkyGridTest, MinorsAlphaAloneFadesTheMinorLines)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    CStarrySkyGridPart& meridians = scene.PartAs<CStarrySkyGridMeridians>();
    CStarrySkyGridPart& minors = scene.PartAs<CStarrySkyGridMeridiansMinor>();
    EXPECT_FLOAT_EQ(0.3f, VertexConstant(minors.GetMaterial(), "alpha")) << "the kit's value";
    scene.tuning.SetParameter("StarrySkyGrid.Meridians.Alpha", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, VertexConstant(meridians.GetMaterial(), "alpha"));
    EXPECT_FLOAT_EQ(0.3f, VertexConstant(minors.GetMaterial(), "alpha"));

    // A values tree without it.
    TuningControl bare;
    bare.SetParameter("StarrySkyGrid.GridRadius", 2.9e8f);
    scene.grid.reset();
    scene.grid = std::make_unique<CStarrySkyGrid>(scene.sceneManager, scene.font.get(), scene.skyNode);
    scene.grid->Init(&bare, scene.camera);
    EXPECT_EQ(0.0f, VertexConstant(scene.PartAs<CStarrySkyGridParallelsMinor>().GetMaterial(), "alpha"));
    EXPECT_EQ(1.0f, VertexConstant(scene.PartAs<CStarrySkyGridParallels>().GetMaterial(), "alpha"));
    scene.grid.reset();
}

// Hours at declinations -60, 0 and 60 whatever "CaptionLatitudeN/S" say;
// degrees with N or S on every circle but the poles; the equator named by
// the database at its four tuned right ascensions, which later changes
// leave alone.
TEST(SkyGridTest, CaptionsReadHoursDegreesAndTheEquatorsName)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    scene.tuning.SetParameter("StarrySkyGrid.Meridians.CaptionLatitudeN", 45.0f);
    scene.tuning.SetParameter("StarrySkyGrid.Meridians.CaptionLatitudeS", -45.0f);
    scene.MakeGrid();
    CStaticText3D& text = *scene.grid->GetCaptionText();

    const auto& hours = scene.PartAs<CStarrySkyGridMeridians>().GetCaptions();
    ASSERT_EQ(72u, hours.size());
    const float rows[] = {-52.5f, 7.5f, 52.5f};
    for (size_t i = 0; i < hours.size(); ++i)
    {
        const int hour = static_cast<int>(i / 3);
        const float declination = rows[i % 3];
        EXPECT_EQ(std::to_wstring(hour) + L"h", TextOf(text, hours[i]));
        EXPECT_LT(hours[i].anchor.distance(SkyGridRun::SkyPoint(declination, 15.0f * hour, 2.9e8f)), 100.0f) << i;
    }

    const std::wstring equatorName = LookUpLineName("HG_Celestial equator").label;
    EXPECT_FALSE(equatorName.empty());
    EXPECT_NE(L"HG_Celestial equator", equatorName) << "the database's label";
    auto& parallels = scene.PartAs<CStarrySkyGridParallels>();
    std::multiset<std::wstring> texts;
    for (const SkyGridCaption& caption : parallels.GetCaptions())
        texts.insert(TextOf(text, caption));
    for (const int degrees : {15, 30, 45, 60, 75})
        for (const wchar_t* side : {L"N", L"S"})
            EXPECT_EQ(4u, texts.count(std::to_wstring(degrees) + L"\u00b0" + side)) << degrees;
    EXPECT_EQ(0u, texts.count(L"90\u00b0N"));
    EXPECT_EQ(4u, texts.count(equatorName));
    EXPECT_EQ(44u, texts.size());
    ASSERT_EQ(4u, parallels.GetEquatorCaptions().size());
    const float kitLongitudes[] = {45.0f, 135.0f, 225.0f, 315.0f};
    std::vector<Ogre::Vector3> anchors;
    for (const SkyGridCaption& caption : parallels.GetCaptions())
        if (TextOf(text, caption) == equatorName)
            anchors.push_back(caption.anchor);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(anchors[i].distance(SkyGridRun::SkyPoint(0.0f, kitLongitudes[i], 2.9e8f)), 100.0f) << i;
    EXPECT_EQ(4u, parallels.GetCaptionCentres().size());

    scene.tuning.SetParameter("StarrySkyGrid.Parallels.CaptionLongitude0", 10.0f);
    parallels.InitCaptions();
    EXPECT_EQ(44u, parallels.GetCaptions().size());
    for (const SkyGridCaption& caption : parallels.GetCaptions())
    {
        if (TextOf(text, caption) != equatorName)
            continue;
        EXPECT_GT(caption.anchor.distance(SkyGridRun::SkyPoint(0.0f, 10.0f, 2.9e8f)), 1e6f)
            << "nothing moves until the captions are made again";
    }
}

// No hour caption covers a degree caption or the equator's name: the hours
// are written between the circles.
TEST(SkyGridTest, HoursNeverCoverTheCirclesCaptions)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    scene.MakeGrid();
    CStaticText3D& text = *scene.grid->GetCaptionText();
    const auto bounds = [&text](const SkyGridCaption& caption) {
        return text.GetBatches().at(caption.handle.batch).bounds.at(caption.handle.index);
    };
    const auto& hours = scene.PartAs<CStarrySkyGridMeridians>().GetCaptions();
    const auto& circles = scene.PartAs<CStarrySkyGridParallels>().GetCaptions();
    ASSERT_FALSE(hours.empty());
    ASSERT_FALSE(circles.empty());
    for (const SkyGridCaption& hour : hours)
    {
        ASSERT_FALSE(bounds(hour).isNull()) << TextOf(text, hour);
        for (const SkyGridCaption& circle : circles)
            EXPECT_FALSE(bounds(hour).intersects(bounds(circle)))
                << TextOf(text, hour) << " covers " << TextOf(text, circle);
    }
}

// Hiding the emphasised lines of the parallels hides the equator's names
// at the next update; the degree numbers stay.
TEST(SkyGridTest, TheEquatorsNamesGoWithItsLine)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    run.harness.Frame();
    auto& parallels = run.app->PartAs<CStarrySkyGridParallels>();
    CStaticText3D& text = *run.app->grid->GetCaptionText();
    ASSERT_FALSE(parallels.GetEquatorCaptions().empty());
    EXPECT_TRUE(text.IsTextVisible(parallels.GetEquatorCaptions()[0]));
    parallels.SetVisible(true, false, false);
    EXPECT_TRUE(text.IsTextVisible(parallels.GetEquatorCaptions()[0])) << "not before the next update";
    run.harness.Frame();
    for (const CStaticText3D::TextHandle& handle : parallels.GetEquatorCaptions())
        EXPECT_FALSE(text.IsTextVisible(handle));
    EXPECT_TRUE(text.IsTextVisible(parallels.GetCaptions()[0].handle)) << "75°S";
}

// The ecliptic of the date: 73 points about the date's normal at the stars'
// distance, the dash coordinate counting its segments, "DashLength" only a
// shader constant, rays hitting it within a hair, captions running the
// other way when the camera looks from the ecliptic's other side.
TEST(SkyGridTest, TheEclipticCirclesTheDatesNormal)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    auto& ecliptic = run.app->PartAs<CEclipticLine>();
    Ogre::Vector3 normal;
    GetEclipticNormal(normal);
    const std::vector<Ogre::Vector3>& points = ecliptic.GetPoints();
    ASSERT_EQ(73u, points.size());
    EXPECT_LT(points[72].distance(points[0]), 1000.0f);
    EXPECT_LT(points[0].distance(SkyGridRun::SkyPoint(0.0f, 0.0f, 3e8f)), 100.0f) << "from the equinox";
    for (const Ogre::Vector3& point : points)
    {
        EXPECT_NEAR(3e8f, point.length(), 100.0f);
        EXPECT_NEAR(0.0f, point.normalisedCopy().dotProduct(normal), 1e-5f);
    }
    const std::vector<float> dash = DashCoordinates(*ecliptic.GetMainLines());
    ASSERT_FALSE(dash.empty());
    EXPECT_EQ(0.0f, *std::min_element(dash.begin(), dash.end()));
    EXPECT_EQ(72.0f, *std::max_element(dash.begin(), dash.end()));

    const WrittenLine before = ReadWrittenLine(*ecliptic.GetMainLines());
    run.app->tuning.SetParameter("StarrySkyGrid.Ecliptic.DashLength", 8.0f);
    EXPECT_FLOAT_EQ(8.0f, VertexConstant(ecliptic.GetMaterial(), "tc_scale"));
    const WrittenLine after = ReadWrittenLine(*ecliptic.GetMainLines());
    ASSERT_EQ(before.vertexCount, after.vertexCount);
    EXPECT_EQ(0, std::memcmp(before.vertices.data(), after.vertices.data(),
                             before.vertexCount * sizeof(LineVertex)));
    EXPECT_EQ(dash, DashCoordinates(*ecliptic.GetMainLines()));

    const Ogre::Vector3 onLine = points[10].normalisedCopy();
    const CStarrySkyGridPart::Intersection hit = ecliptic.IntersectLine(Ogre::Ray(Ogre::Vector3::ZERO, onLine));
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(3e8f, hit.distance);
    const Ogre::Vector3 tilted = Ogre::Quaternion(Ogre::Degree(1.0f), normal.crossProduct(onLine)) * onLine;
    EXPECT_FALSE(ecliptic.IntersectLine(Ogre::Ray(Ogre::Vector3::ZERO, tilted)).hit);

    // The first caption's run along the circle, for a view looking at it
    // with the ecliptic's north up and for one with it down.
    const auto runOf = [&run](CEclipticLine& part) {
        CStaticText3D::TextRecord* record = run.app->grid->GetCaptionText()->FindText(part.GetCaptions()[0].handle);
        const auto& keys = record->path.GetKeys();
        return keys[keys.size() - 2].point - keys[1].point;
    };
    const Ogre::Vector3 sight = ecliptic.GetCaptions()[0].anchor.normalisedCopy();
    const Ogre::Vector3 along = normal.crossProduct(sight);
    float runs[2] = {};
    for (const float up : {1.0f, -1.0f})
    {
        const Ogre::Vector3 y = normal * up;
        Ogre::SceneNode* node = run.app->camera->getParentSceneNode();
        node->setPosition(Ogre::Vector3::ZERO);
        node->setOrientation(Ogre::Quaternion(y.crossProduct(-sight), y, -sight));
        node->_update(true, true);
        run.app->MakeGrid();
        runs[up > 0.0f ? 0 : 1] = runOf(run.app->PartAs<CEclipticLine>()).dotProduct(along);
    }
    EXPECT_LT(runs[0] * runs[1], 0.0f) << runs[0] << " " << runs[1];
    // Read from inside the sky with north up, the text runs to the right:
    // against the turn about the normal.
    EXPECT_LT(runs[0], 0.0f);
}

// The dip of the horizon for the planet's radius and the observer's height;
// with no dip to be had the horizon draws nothing and says so once.
TEST(SkyGridTest, TheHorizonLiesAtTheObserversDip)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    const struct
    {
        float radius;
        float height;
        float dip;
    } cases[] = {{18550.0f, 18550.0f, 60.0f}, {18550.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        run.app->tuning.SetParameter("OrbellineRadius", c.radius);
        run.app->tuning.SetParameter("Camera.StarrySky.ObserverHeight", c.height);
        run.app->MakeGrid();
        CHorizonLine& horizon = *run.app->grid->GetHorizon();
        ASSERT_TRUE(horizon.Dip().has_value());
        EXPECT_NEAR(c.dip, *horizon.Dip(), 1e-3f);
        const WrittenLine line = ReadWrittenLine(*horizon.GetMainLines());
        ASSERT_GT(line.vertexCount, 0u);
        for (size_t i = 0; i < line.vertexCount; ++i)
            EXPECT_NEAR(c.dip, AnglesOf(AsVector(line.vertices[i].position)).latitude, 0.01f) << i;
        ASSERT_EQ(4u, horizon.GetOwnCaptions().size());
        EXPECT_NEAR(c.dip, AnglesOf(horizon.GetOwnCaptions()[0].anchor).latitude, 0.5f);
    }

    run.app->tuning.SetParameter("OrbellineRadius", 100.0f);
    run.app->tuning.SetParameter("Camera.StarrySky.ObserverHeight", -100.0f);
    run.app->MakeGrid();
    CHorizonLine& horizon = *run.app->grid->GetHorizon();
    EXPECT_FALSE(horizon.Dip().has_value());
    EXPECT_EQ(0u, ReadWrittenLine(*horizon.GetMainLines()).vertexCount);
    EXPECT_TRUE(horizon.GetOwnCaptions().empty());
    EXPECT_EQ(nullptr, horizon.GetGradientEntity());
    EXPECT_FALSE(horizon.IntersectLine(Ogre::Ray(Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_X)).hit);
    EXPECT_EQ(1u, run.harness.Log().LinesStartingWith("class std::optional<float>").size());
}

// The band's colour from the sine m of the sun's altitude: night at c - L,
// the phase colour at c, day at c + L; morning values while the sun climbs,
// evening values while it sinks; without the light "Sun" it keeps its colour.
TEST(SkyGridTest, TheBandTakesTheColourOfTheTimeOfDay)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    TuningControl& tuning = run.app->tuning;
    const std::string g = "StarrySkyGrid.Horizon.Gradient.";
    const auto colour = [&tuning, &g](const char* name, const Ogre::ColourValue& value) {
        tuning.SetParameter(g + name + ".r", value.r);
        tuning.SetParameter(g + name + ".g", value.g);
        tuning.SetParameter(g + name + ".b", value.b);
        tuning.SetParameter(g + name + ".a", value.a);
    };
    const Ogre::ColourValue night(0, 0, 1, 1), morning(1, 0, 0, 1), day(0, 1, 0, 1), evening(1, 1, 0, 0.5f);
    colour("NightColor", night);
    colour("MorningColor", morning);
    colour("DayColor", day);
    colour("EveningColor", evening);
    tuning.SetParameter(g + "Morning", -0.3f);
    tuning.SetParameter(g + "MorningLength", 0.2f);
    tuning.SetParameter(g + "Evening", 0.3f);
    tuning.SetParameter(g + "EveningLength", 0.2f);

    // The observer's zenith at right angles to where the sun will be in half
    // an hour: the sun then climbs for any m below 0 and sinks above it.
    float declination = 0.0f;
    float longitude = 0.0f;
    ComputeSunPosition(0.021, declination, longitude);
    const Ogre::Vector3 later = GlobePoint(declination, longitude, 1.0f).normalisedCopy();
    const Ogre::Vector3 zenith = later.perpendicular();
    const Ogre::Vector3 across = zenith.crossProduct(later).normalisedCopy();
    run.app->StandAt(zenith, across);
    run.harness.Frame();
    CHorizonLine& horizon = *run.app->grid->GetHorizon();
    EXPECT_TRUE(Near(Ogre::ColourValue::White, horizon.GetBandColour())) << "no sun: the colour stays";

    const struct
    {
        float m;
        Ogre::ColourValue expected;
    } cases[] = {{-0.4f, night}, {-0.3f, morning}, {-0.2f, day}, {0.2f, night}, {0.3f, evening}, {0.4f, day}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m);
        run.app->ShineSun(-(zenith * c.m + across * std::sqrt(1.0f - c.m * c.m)));
        run.harness.Frame();
        EXPECT_TRUE(Near(c.expected, horizon.GetBandColour())) << horizon.GetBandColour();
        const std::vector<float> written = ConstantOf(FragmentOf(horizon.GetGradientMaterial()), "color");
        ASSERT_EQ(4u, written.size());
        EXPECT_TRUE(Near(c.expected, Ogre::ColourValue(written[0], written[1], written[2], written[3])));
    }
    // Halfway between night and morning.
    run.app->ShineSun(-(zenith * -0.35f + across * std::sqrt(1.0f - 0.35f * 0.35f)));
    run.harness.Frame();
    EXPECT_TRUE(Near(Ogre::ColourValue(0.5f, 0, 0.5f, 1), horizon.GetBandColour())) << horizon.GetBandColour();

    // A morning of no length switches from night to day at its centre.
    tuning.SetParameter(g + "MorningLength", 0.0f);
    for (const auto& [m, expected] : {std::pair{-0.31f, night}, std::pair{-0.29f, day}})
    {
        run.app->ShineSun(-(zenith * m + across * std::sqrt(1.0f - m * m)));
        run.harness.Frame();
        EXPECT_TRUE(Near(expected, horizon.GetBandColour())) << m << " " << horizon.GetBandColour();
    }
}

// The band: a quad per segment from the horizon up by its height, gone with
// 0 segments; an animated hide of the grid fades the horizon's own captions
// and band with its line, while the shared captions go at once; afterwards
// nothing animates.
TEST(SkyGridTest, AnAnimatedHideFadesTheLinesAndTheHorizonTogether)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    CHorizonLine& horizon = *scene.grid->GetHorizon();
    ASSERT_NE(nullptr, horizon.GetGradientEntity());
    EXPECT_EQ(4u * 72u, horizon.GetGradientEntity()->getMesh()->getSubMesh(0)->vertexData->vertexCount);
    EXPECT_EQ(96, horizon.GetGradientEntity()->getRenderQueueGroup());
    EXPECT_EQ(98, horizon.GetMainLines()->getRenderQueueGroup());
    EXPECT_EQ(99, horizon.GetOwnText()->m_uRenderQueueGroup);
    EXPECT_EQ(43, scene.PartAs<CEclipticLine>().GetMainLines()->getRenderQueueGroup());
    EXPECT_EQ(44, scene.grid->GetCaptionText()->m_uRenderQueueGroup);
    scene.tuning.SetParameter("StarrySkyGrid.Horizon.Gradient.SegmentsCount", 0.0f);
    EXPECT_EQ(nullptr, horizon.GetGradientEntity());
    scene.tuning.SetParameter("StarrySkyGrid.Horizon.Gradient.SegmentsCount", 36.0f);
    ASSERT_NE(nullptr, horizon.GetGradientEntity());
    EXPECT_EQ(96, horizon.GetGradientEntity()->getRenderQueueGroup()) << "a new band stays behind the line";
    run.harness.Frame();

    // Made and hidden at the same moment: the fade starts at the parts' time 0.
    scene.MakeGrid();
    scene.grid->SetVisible(false, true);
    EXPECT_TRUE(scene.grid->IsAnimating());
    CHorizonLine& fading = *scene.grid->GetHorizon();
    EXPECT_FALSE(scene.grid->GetCaptionText()->m_bVisible) << "the shared captions go at once";
    run.harness.Frame(4);
    EXPECT_TRUE(scene.grid->IsAnimating());
    const float alpha = fading.GetFadeAlpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_TRUE(fading.GetMainLines()->getVisible());
    EXPECT_TRUE(fading.GetGradientEntity()->getVisible());
    EXPECT_TRUE(fading.GetOwnText()->m_bVisible);
    EXPECT_TRUE(fading.GetOwnText()->IsTextVisible(fading.GetOwnCaptions()[0].handle));
    EXPECT_NEAR(alpha, TextAlphaDrawn(*fading.GetOwnText()), 1e-6f);
    EXPECT_NEAR(alpha, ScalarOf(ConstantOf(FragmentOf(fading.GetGradientMaterial()), "alpha")), 1e-6f);
    const auto& meridians = scene.PartAs<CStarrySkyGridMeridians>();
    EXPECT_NEAR(alpha * 0.7f, VertexConstant(meridians.GetMaterial(), "alpha"), 1e-6f);
    run.harness.Frame(10);
    EXPECT_FALSE(scene.grid->IsAnimating());
    for (const auto& part : scene.grid->GetParts())
    {
        EXPECT_FALSE(part->IsVisible());
        EXPECT_FALSE(part->GetMainLines()->getVisible());
        EXPECT_LT(part->GetFadeStart(), 0.0f);
    }
    EXPECT_FALSE(fading.GetGradientEntity()->getVisible());
    EXPECT_FALSE(fading.GetOwnText()->m_bVisible);

    // Shown without animation it is whole at once.
    scene.grid->SetVisible(true, false);
    run.harness.Frame();
    EXPECT_EQ(1.0f, fading.GetFadeAlpha());
    EXPECT_TRUE(fading.GetGradientEntity()->getVisible());

    // A fade of no duration is over at the next update.
    scene.tuning.SetParameter("StarrySkyGrid.Meridians.AnimationDuration", 0.0f);
    scene.grid->SetVisible(false, true);
    run.harness.Frame();
    const auto& hidden = scene.PartAs<CStarrySkyGridMeridians>();
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_EQ(0.0f, hidden.GetFadeAlpha());
    EXPECT_EQ(0.0f, VertexConstant(hidden.GetMaterial(), "alpha"));
}

// The container: parts join only before Init and once; the scale leaves the
// lines alone; the line width reaches every renderable.
TEST(SkyGridTest, TheContainerHoldsItsPartsAndSetsTheirWidths)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    CStarrySkyGrid& grid = *scene.grid;
    ASSERT_EQ(6u, grid.GetParts().size());
    EXPECT_EQ(grid.GetHorizon(), grid.GetParts().back().get());
    grid.AddPart(grid.GetParts().front().get());
    auto* late = new CEclipticLine(scene.sceneManager, grid.GetCaptionText(), scene.skyNode);
    grid.AddPart(late);
    EXPECT_EQ(6u, grid.GetParts().size());
    delete late;

    std::vector<WrittenLine> lines;
    for (const auto& part : grid.GetParts())
        lines.push_back(ReadWrittenLine(*part->GetMainLines()));
    grid.UpdateForScale(3.0f);
    size_t i = 0;
    for (const auto& part : grid.GetParts())
    {
        const WrittenLine now = ReadWrittenLine(*part->GetMainLines());
        EXPECT_EQ(lines[i].vertexCount, now.vertexCount);
        EXPECT_EQ(0, std::memcmp(lines[i].vertices.data(), now.vertices.data(), now.vertexCount * sizeof(LineVertex)));
        EXPECT_EQ(1.0f, part->GetMainLines()->m_fWidthScale);
        ++i;
    }

    grid.SetLineWidth(2.5f);
    size_t renderables = 0;
    for (const auto& part : grid.GetParts())
        for (CLineRenderable* line : {part->GetMainLines(), part->GetSpecialLines()})
            if (line != nullptr)
            {
                EXPECT_EQ(2.5f, line->m_fWidthScale);
                ++renderables;
            }
    EXPECT_EQ(8u, renderables);
    // Each kind of line keeps its own width.
    const auto& meridians = scene.PartAs<CStarrySkyGridMeridians>();
    EXPECT_FLOAT_EQ(1.0f * 2.5f, VertexConstant(meridians.GetMainLines()->getMaterial(), "line_width"));
    EXPECT_FLOAT_EQ(2.0f * 2.5f, VertexConstant(meridians.GetSpecialLines()->getMaterial(), "line_width"));
}

// Pick objects: the equator's names and line stand for "HG_Celestial
// equator" and meet rays turned into the sky's frame; the horizon's line
// takes the ray as it comes.
TEST(SkyGridTest, PickObjectsNameTheirLinesAndTurnWithTheSky)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    CObjectPicker picker(scene.camera, &scene.tuning);
    scene.grid->AddPickObjects(&picker);
    run.harness.Frame();
    auto& parallels = scene.PartAs<CStarrySkyGridParallels>();
    ASSERT_EQ(5u, parallels.GetPickObjects().size());
    const uint32_t equatorId = LookUpLineName("HG_Celestial equator").objectId;
    ASSERT_NE(0u, equatorId);
    EXPECT_TRUE(parallels.HasObjectID(equatorId));
    EXPECT_FALSE(scene.PartAs<CEclipticLine>().HasObjectID(equatorId));
    EXPECT_EQ(5u, picker.FindObjectsByID(equatorId).size());
    EXPECT_TRUE(scene.PartAs<CStarrySkyGridMeridians>().GetPickObjects().empty());
    auto* text = dynamic_cast<CStarrySkyGridTextObject*>(parallels.GetPickObjects()[0].get());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("HG_Celestial equator", text->GetName());
    auto* line = dynamic_cast<CStarrySkyGridGeomObject*>(parallels.GetPickObjects()[4].get());
    ASSERT_NE(nullptr, line);

    const Ogre::Quaternion saved = SkyFrameRotation;
    SkyFrameRotation = Ogre::Quaternion(Ogre::Degree(30.0f), Ogre::Vector3::UNIT_X);
    // A world ray that the sky's frame turns onto the equator.
    const Ogre::Vector3 onEquator = SkyFrameRotation.Inverse() * Ogre::Vector3::UNIT_Y;
    const CObjectPicker::Hit hit = line->Intersect(Ogre::Ray(Ogre::Vector3::ZERO, onEquator), 0.0f, 0.0f);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(3e8f, hit.point.length(), 1e3f);
    EXPECT_FALSE(line->Intersect(Ogre::Ray(Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Y), 0.0f, 0.0f).hit)
        << "30 degrees off the equator in the sky's frame";

    CHorizonLine& horizon = *scene.grid->GetHorizon();
    ASSERT_EQ(5u, horizon.GetPickObjects().size());
    auto* level = dynamic_cast<CStarrySkyNoRotationGridGeomObject*>(horizon.GetPickObjects()[4].get());
    ASSERT_NE(nullptr, level);
    EXPECT_EQ("HG_Horizon", level->GetName());
    // The kit's observer stands 0.5 above the planet: the dip's direction in the horizon's frame.
    const float dip = *horizon.Dip();
    const Ogre::Vector3 atDip = scene.grid->GetHorizonNode()->getOrientation() *
                                GlobePoint(dip, 40.0f, 1.0f).normalisedCopy();
    EXPECT_TRUE(level->Intersect(Ogre::Ray(Ogre::Vector3::ZERO, atDip), 0.0f, 0.0f).hit);
    SkyFrameRotation = saved;

    // Captions laid again point their pick objects at the new text set.
    horizon.InitCaptions();
    EXPECT_EQ(horizon.GetOwnText(),
              dynamic_cast<CStarrySkyGridTextObject*>(horizon.GetPickObjects()[0].get())->GetTextSet());
    scene.grid->RemovePickObjects(&picker);
    EXPECT_TRUE(picker.GetObjects().empty());
}

// What a user sees: the celestial equator and the ecliptic drawn where they
// project, and the band coloured differently by a night and a day sun.
TEST(SkyGridTest, TheEquatorEclipticAndBandShowWhereTheyProject)
{
    SkyGridRun run(480, 270);
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    // Looking at where the equator crosses the ecliptic, the observer at the equator.
    const Ogre::Vector3 equinox = SkyGridRun::SkyPoint(0.0f, 0.0f, 1.0f);
    const Ogre::Vector3 zenith = SkyGridRun::SkyPoint(0.0f, 90.0f, 1.0f);
    scene.StandAt(zenith, equinox);
    scene.MakeGrid();
    // A sun below the observer: a faint night band.
    scene.ShineSun(zenith);
    run.harness.Frame(30);
    SaveGlobeShot(run.harness, "SkyGridEquinox.png");

    Ogre::Camera* camera = scene.camera;
    const float W = static_cast<float>(run.harness.Width());
    const float H = static_cast<float>(run.harness.Height());
    const auto brightest = [&](const Ogre::Vector3& at, int reach) {
        const Ogre::Vector4 clip =
            camera->getProjectionMatrix() * camera->getViewMatrix() * Ogre::Vector4(at.x, at.y, at.z, 1.0f);
        const int sx = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * W);
        const int sy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * H);
        uint32_t best = 0;
        unsigned bestSum = 0;
        for (int y = sy - reach; y <= sy + reach; ++y)
            for (int x = sx - reach; x <= sx + reach; ++x)
            {
                if (x < 0 || y < 0 || x >= static_cast<int>(W) || y >= static_cast<int>(H))
                    continue;
                const uint32_t pixel = run.harness.PixelAt(static_cast<unsigned>(x), static_cast<unsigned>(y));
                const unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
                if (sum > bestSum)
                {
                    bestSum = sum;
                    best = pixel;
                }
            }
        return best;
    };
    const auto red = [](uint32_t pixel) { return (pixel >> 16) & 0xFF; };
    const auto green = [](uint32_t pixel) { return (pixel >> 8) & 0xFF; };
    const auto blue = [](uint32_t pixel) { return pixel & 0xFF; };
    // The equator (orange) 8 degrees east of the equinox, the ecliptic (gold) 8 degrees west of it.
    Ogre::Vector3 normal;
    GetEclipticNormal(normal);
    const uint32_t equator = brightest(SkyGridRun::SkyPoint(0.0f, 8.0f, 2.9e8f), 2);
    EXPECT_GT(red(equator), 100u) << std::hex << equator;
    EXPECT_GT(red(equator), blue(equator) + 60u) << std::hex << equator;
    const Ogre::Vector3 onEcliptic = Ogre::Quaternion(Ogre::Degree(-8.0f), normal) * (equinox * 3e8f);
    const uint32_t ecliptic = brightest(onEcliptic, 3);
    EXPECT_GT(red(ecliptic) + green(ecliptic), 200u) << std::hex << ecliptic;
    EXPECT_LT(red(brightest(SkyGridRun::SkyPoint(7.0f, 355.0f, 2.9e8f), 2)) +
                  green(brightest(SkyGridRun::SkyPoint(7.0f, 355.0f, 2.9e8f), 2)),
              120u)
        << "dark sky between the lines";

    // The band above the horizon, in the direction looked along, by night and by day.
    const Ogre::Vector3 look = camera->getDerivedDirection();
    scene.StandAt(zenith, (look - zenith * 0.1f).normalisedCopy());
    // Three degrees over the horizon, off the equator.
    const Ogre::Vector3 band = (look + zenith * 0.05f + Ogre::Vector3::UNIT_Z * 0.03f).normalisedCopy() * 2.9e8f;
    run.harness.Frame(2);
    const uint32_t byNight = brightest(band, 0);
    SaveGlobeShot(run.harness, "SkyGridBandNight.png");
    scene.ShineSun(-zenith);
    run.harness.Frame(2);
    const uint32_t byDay = brightest(band, 0);
    SaveGlobeShot(run.harness, "SkyGridBandDay.png");
    EXPECT_GT(blue(byDay), blue(byNight) + 40u) << std::hex << byNight << " " << byDay;
}

// Leaving the sky map: a deleted grid leaves no line, caption or band on the
// scene, no node, material or mesh of its own, and no tuning link that a
// later change of its values could still call.
TEST(SkyGridTest, ADeletedGridLeavesNothingBehind)
{
    SkyGridRun run;
    ASSERT_TRUE(run.loaded);
    SkyGridScene& scene = *run.app;
    Ogre::SceneManager* manager = scene.sceneManager;
    scene.grid.reset();
    // The scene's own texts are made at its first frame.
    run.harness.Frame(1);
    const size_t skyObjects = scene.skyNode->numAttachedObjects();
    const size_t rootChildren = manager->getRootSceneNode()->numChildren();
    const size_t entities = manager->getMovableObjects("Entity").size();

    scene.MakeGrid();
    scene.grid->SetVisible(true, false);
    CObjectPicker picker(scene.camera, &scene.tuning);
    scene.grid->AddPickObjects(&picker);
    run.harness.Frame(2);
    std::vector<std::string> materials;
    for (const auto& part : scene.grid->GetParts())
        for (CLineRenderable* lines : {part->GetMainLines(), part->GetSpecialLines()})
            if (lines != nullptr)
                materials.push_back(lines->getMaterial()->getName());
    CHorizonLine& horizon = *scene.grid->GetHorizon();
    ASSERT_NE(nullptr, horizon.GetGradientEntity());
    materials.push_back(horizon.GetGradientMaterial()->getName());
    const std::string band = horizon.GetGradientEntity()->getMesh()->getName();
    EXPECT_GT(scene.skyNode->numAttachedObjects(), skyObjects);
    EXPECT_GT(manager->getMovableObjects("Entity").size(), entities);

    scene.grid->RemovePickObjects(&picker);
    EXPECT_TRUE(picker.GetObjects().empty());
    scene.grid.reset();
    EXPECT_EQ(skyObjects, scene.skyNode->numAttachedObjects()) << "lines and captions off the sky node";
    EXPECT_EQ(rootChildren, manager->getRootSceneNode()->numChildren()) << "the horizon node";
    EXPECT_EQ(entities, manager->getMovableObjects("Entity").size()) << "caption batches and band";
    for (const std::string& name : materials)
        EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists(name)) << name;
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(band)) << band;

    // Values changed afterwards reach no part: no band or lines come back.
    scene.tuning.SetParameter("StarrySkyGrid.Horizon.Gradient.SegmentsCount", 12.0f);
    scene.tuning.SetParameter("StarrySkyGrid.GridRadius", 1e8f);
    scene.tuning.SetParameter("StarrySkyGrid.Meridians.Color.r", 10.0f);
    run.harness.Frame(1);
    EXPECT_EQ(entities, manager->getMovableObjects("Entity").size());
    EXPECT_EQ(skyObjects, scene.skyNode->numAttachedObjects());
}
