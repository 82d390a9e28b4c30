// The sky map's pick objects and captions on the kit: which stars are
// picked and captioned for the figure set shown, what the picker holds,
// the radii the tuning gives, the per-constellation caption parameters,
// the font of the language, a spanned view's second display, a caption
// beside its star as a user sees it, and a planet's caption switched off or
// turned out of view.
#include "GlobeShot.h"
#include "SceneTimeTest.h"
#include "StarrySkyRun.h"

#include "Orbelline/Captions/CaptionBatch.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/PlanetPickObject.h"
#include "Orbelline/StarrySky/StarPickObject.h"

#include <SpanModeCameraControl.h>
#include <TextureFont.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

using namespace Orbelline3D;

namespace
{
const char* const kGlobeSkyCaptionsMode = "StarrySky.Test.ConstellationsMode";

// The sky with the kit's sun, objects database and an object picker; the
// test enters the sky map as the globe scene does.
class CaptionedSkyScene : public StarrySkyScene
{
public:
    explicit CaptionedSkyScene(std::string language = "en")
        : m_Language(std::move(language))
    {
    }

    // The sky (the base's) takes its objects out of the picker (this
    // class's) as it goes, so it goes first when the harness deletes the
    // scene without its teardown.
    ~CaptionedSkyScene() override
    {
        sky.reset();
    }

    bool LoadScene() override
    {
        CSceneLoader().Load("sun.SSS", sceneManager);
        return StarrySkyScene::LoadScene();
    }

    bool InitScene() override
    {
        database = std::make_unique<CObjectsDB>("objects.db", "en");
        picker = std::make_unique<CObjectPicker>(camera, &tuning);
        sky = std::make_unique<CStarrySky>(&tuning, m_Language);
        sky->InitStars(sceneManager);
        sky->InitSolarSystem();
        return true;
    }

    // The captions of the objects type large enough to show, as the globe
    // scene's values make them.
    void SizeCaptions(const std::string& type)
    {
        tuning.SetParameter("Objects." + type + ".Scale.BaseScaleMax", 100.0f);
        tuning.SetParameter("Objects." + type + ".Name.Size.Min", 1.0f);
        tuning.SetParameter("Objects." + type + ".Name.Size.Max", 1.0f);
    }

    void EnterSkyMap(bool withPicker)
    {
        sky->InitConstellations(nullptr);
        sky->SetObjectPicker(withPicker ? picker.get() : nullptr);
        sky->InitCaptions();
        sky->SetLineWidth(1.0f);
        skyMapView = true;
    }

    void destroyScene() override
    {
        sky.reset();
        picker.reset();
        database.reset();
        StarrySkyScene::destroyScene();
    }

    // The catalogue indices of the stars of every figure of a set.
    std::set<size_t> FigureStars(bool setA) const
    {
        std::set<size_t> indices;
        for (const auto& [name, constellation] : sky->GetConstellations())
            for (const std::vector<uint32_t>& strip : setA ? constellation->linesA : constellation->linesB)
                indices.insert(strip.begin(), strip.end());
        return indices;
    }

    // The catalogue indices the star pick objects stand for.
    std::vector<size_t> PickedStars() const
    {
        std::vector<size_t> indices;
        const std::vector<CStarrySky::StarEntry>& stars = sky->GetStars();
        for (const auto& star : sky->GetStarPickObjects())
        {
            const auto entry = std::find_if(stars.begin(), stars.end(),
                                            [&star](const CStarrySky::StarEntry& e) { return e.record == star->star; });
            indices.push_back(static_cast<size_t>(entry - stars.begin()));
        }
        return indices;
    }

    std::unique_ptr<CObjectsDB> database;
    std::unique_ptr<CObjectPicker> picker;

private:
    std::string m_Language;
};

struct CaptionedRun : SkyRun
{
    explicit CaptionedRun(const std::string& language = "en")
        : SkyRun(new CaptionedSkyScene(language))
    {
    }

    CaptionedSkyScene& Scene() const { return *static_cast<CaptionedSkyScene*>(app); }
};

std::vector<std::string> Names(COrbellineObjectsGroup* group)
{
    std::vector<std::string> names;
    for (const OrbellineObject& record : group->GetRecords())
        names.push_back(record.name);
    return names;
}

using GlobeSkyCaptionsTest = SceneTimeTest;
}

// Set A's stars in mode 1, set B's in mode 0 (which draws no figures),
// each star once however many figures share it; the picker holds the
// stars, the constellations and the ten sky bodies and nothing else after
// a mode change; the radii follow their tuning.
TEST_F(GlobeSkyCaptionsTest, PickObjectsFollowTheFigureSetShown)
{
    CaptionedRun run;
    ASSERT_TRUE(run.loaded);
    CaptionedSkyScene& scene = run.Scene();
    CStarrySky& sky = *scene.sky;
    scene.EnterSkyMap(true);
    ASSERT_EQ(1, sky.GetConstellationsMode());

    const std::set<size_t> setA = scene.FigureStars(true);
    const std::vector<size_t> picked = scene.PickedStars();
    EXPECT_EQ(std::vector<size_t>(setA.begin(), setA.end()), picked) << "ascending, each star once";
    const size_t constellations = sky.GetConstellations().size();
    ASSERT_GT(constellations, 20u);
    EXPECT_EQ(picked.size() + constellations + 10, scene.picker->GetObjects().size());

    ASSERT_EQ(10u, sky.GetSkyBodyPickObjects().size());
    auto* sun = dynamic_cast<CSunPickObject*>(sky.GetSkyBodyPickObjects().front().get());
    ASSERT_NE(nullptr, sun);
    scene.tuning.SetParameter("Sun.ObjectRadius", 1.0f);
    EXPECT_FLOAT_EQ(500000.0f, sun->GetRadius());
    EXPECT_FALSE(sky.GetStarPickObjects().front()->GetObjectIds().empty() &&
                 sky.GetStarPickObjects().back()->GetObjectIds().empty())
        << "named stars carry their database ids";

    scene.tuning.SetParameter("StarrySky.PickObjects.StarsPickSize", 2.0f);
    for (const auto& star : sky.GetStarPickObjects())
        EXPECT_FLOAT_EQ(6000000.0f, star->sphere.getRadius());

    scene.tuning.SetParameter(kGlobeSkyCaptionsMode, 3.0f);
    ASSERT_EQ(0, sky.GetConstellationsMode());
    const std::set<size_t> setB = scene.FigureStars(false);
    ASSERT_NE(setA, setB);
    EXPECT_EQ(std::vector<size_t>(setB.begin(), setB.end()), scene.PickedStars()) << "set B in mode 0";
    for (const auto& star : sky.GetStarPickObjects())
        EXPECT_FLOAT_EQ(3000000.0f, star->sphere.getRadius()) << "new pick objects start at the base radius";
    EXPECT_EQ(setB.size() + constellations + 10, scene.picker->GetObjects().size()) << "the old set went";
    ASSERT_NE(nullptr, sky.GetStarCaptions()) << "captions rebuilt for the new set";

    sky.ReleasePickObjects();
    EXPECT_TRUE(scene.picker->GetObjects().empty());
    EXPECT_TRUE(sky.GetStarPickObjects().empty());
    EXPECT_TRUE(sky.GetSkyBodyPickObjects().empty());
}

// Without a picker every pick object is made (the captions need them),
// none is registered.
TEST_F(GlobeSkyCaptionsTest, WithoutAPickerThePickObjectsAreMadeButNotRegistered)
{
    CaptionedRun run;
    ASSERT_TRUE(run.loaded);
    CaptionedSkyScene& scene = run.Scene();
    scene.EnterSkyMap(false);
    EXPECT_EQ(scene.FigureStars(true).size(), scene.sky->GetStarPickObjects().size());
    EXPECT_EQ(10u, scene.sky->GetSkyBodyPickObjects().size());
    EXPECT_TRUE(scene.picker->GetObjects().empty());
    EXPECT_FALSE(scene.sky->GetStarCaptions()->GetRecords().empty());
}

// A sky that goes without leaving its sky map first leaves nothing of its
// own in the picker: the constellations and stars point back into it.
TEST_F(GlobeSkyCaptionsTest, ASkyThatGoesLeavesNothingInThePicker)
{
    CaptionedRun run;
    ASSERT_TRUE(run.loaded);
    CaptionedSkyScene& scene = run.Scene();
    scene.EnterSkyMap(true);
    ASSERT_FALSE(scene.sky->GetConstellations().empty());
    const std::weak_ptr<CConstellation> constellation = scene.sky->GetConstellations().begin()->second;
    scene.sky.reset();
    EXPECT_TRUE(scene.picker->GetObjects().empty());
    EXPECT_TRUE(constellation.expired());
}

// The three groups' records: a constellation's name and upper-case label at
// its centre, sized by its own parameter (the kit gives every one) and moved by
// its name shift; named figure stars once each; the bodies by the text
// after "_". Leaving the sky map takes every caption, link and pick object.
TEST_F(GlobeSkyCaptionsTest, CaptionRecordsComeFromTheDatabaseAndTheirParameters)
{
    CaptionedRun run;
    ASSERT_TRUE(run.loaded);
    CaptionedSkyScene& scene = run.Scene();
    CStarrySky& sky = *scene.sky;
    scene.tuning.SetParameter("StarrySky.Constellations.Serpens_Caput.Size", 0.7f);
    scene.EnterSkyMap(true);
    run.harness.Frame();

    COrbellineObjectsGroup* constellations = sky.GetConstellationCaptions();
    ASSERT_NE(nullptr, constellations);
    EXPECT_EQ(sky.GetConstellations().size(), constellations->GetRecords().size());
    const OrbellineObject* caput = constellations->FindObject("CON_Serpens Caput");
    ASSERT_NE(nullptr, caput);
    EXPECT_FLOAT_EQ(0.7f, caput->relativeSize);
    OrbellineObject* orion = constellations->FindObject("CON_Orion");
    ASSERT_NE(nullptr, orion);
    EXPECT_EQ(L"ORION", orion->label) << "upper case, from the database";
    EXPECT_NEAR(0.675f, orion->relativeSize, 0.001f) << "the kit's Size, by Orion's extent";
    const CConstellation& orionFigure = *sky.GetConstellations().at("CON_Orion");
    EXPECT_TRUE(orion->position.positionEquals(orionFigure.GetCentrePoint(), 1.0f));

    scene.tuning.SetParameter("StarrySky.Constellations.Orion.NameShift.x", 5.0f);
    const float declination = std::asin(orion->position.z / CStarrySky::kRadius) * 180.0f / static_cast<float>(M_PI);
    EXPECT_NEAR(orionFigure.GetCentreDeclination() + 5.0f, declination, 1e-3f) << "x shifts in declination";
    EXPECT_TRUE(orion->position.positionEquals(orionFigure.GetCentrePoint(), 1.0f)) << "the pick position moves too";

    const std::vector<std::string> stars = Names(sky.GetStarCaptions());
    EXPECT_EQ(std::set<std::string>(stars.begin(), stars.end()).size(), stars.size()) << "one caption a star";
    EXPECT_LE(stars.size(), sky.GetStarPickObjects().size());
    EXPECT_NE(stars.end(), std::find(stars.begin(), stars.end(), "STAR_HD_39801")) << "Betelgeuse";
    const std::vector<std::string> bodies = Names(sky.GetSkyBodyCaptions());
    ASSERT_EQ(10u, bodies.size());
    EXPECT_EQ("Sun", bodies[0]);
    EXPECT_EQ("Moon", bodies[1]);
    EXPECT_EQ("Pluto", bodies[9]);
    for (COrbellineObjectsGroup* group : {constellations, sky.GetStarCaptions(), sky.GetSkyBodyCaptions()})
    {
        EXPECT_EQ(98, group->m_uRenderQueueGroup);
        EXPECT_TRUE(group->m_bLivePositions);
        ASSERT_NE(nullptr, group->GetCaptionBatch());
    }
    EXPECT_EQ(3, constellations->m_iCaptionFlags);
    EXPECT_EQ(6, sky.GetStarCaptions()->m_iCaptionFlags);

    sky.ReleaseConstellations();
    EXPECT_EQ(nullptr, sky.GetConstellationCaptions());
    EXPECT_EQ(nullptr, sky.GetCaptionFont());
    EXPECT_TRUE(sky.GetConstellations().empty());
    EXPECT_TRUE(scene.picker->GetObjects().empty());
    EXPECT_TRUE(sky.GetSkyMapStarEntities().empty());
    scene.tuning.SetParameter("StarrySky.Constellations.Orion.NameShift.x", 1.0f);
    EXPECT_FALSE(sky.UpdateCaptions(scene.camera, scene.camera)) << "nothing left to update";
    run.harness.Frame();
}

// "ru" exactly selects the Cyrillic font; any other language the Latin one.
TEST_F(GlobeSkyCaptionsTest, TheFontFollowsTheLanguage)
{
    const struct
    {
        const char* language;
        bool cyrillic;
        const char* outline;
    } cases[] = {{"ru", true, "Stars_outline_ru.dds"},
                 {"ru_RU", false, "Stars_outline_en.dds"},
                 {"", false, "Stars_outline_en.dds"}};
    for (const auto& c : cases)
    {
        CaptionedRun run(c.language);
        ASSERT_TRUE(run.loaded);
        run.Scene().EnterSkyMap(false);
        TextureFont* font = run.Scene().sky->GetCaptionFont();
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(c.cyrillic, font->GetGlyph(0x0416).valid) << c.language << ": Cyrillic Zhe";
        EXPECT_EQ(c.outline, font->GetOutlineTextureName()) << c.language;
        EXPECT_GT(font->GetFontSize(), 0) << "the kit holds the font";
    }
}

// In a spanned view, while display 1 draws, the captions are placed but
// their visibility is left alone: the update reports no change.
TEST_F(GlobeSkyCaptionsTest, ASecondDisplayNeverReevaluatesVisibility)
{
    CaptionedRun run;
    ASSERT_TRUE(run.loaded);
    CaptionedSkyScene& scene = run.Scene();
    scene.EnterSkyMap(false);
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    std::unique_ptr<CSpanModeCameraControl> own;
    if (!span)
    {
        own = std::make_unique<CSpanModeCameraControl>();
        span = own.get();
    }
    const int before = span->GetCurrentDisplay();
    span->SetCurrentDisplay(1);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(scene.sky->UpdateCaptions(scene.camera, scene.camera));
    span->SetCurrentDisplay(before);
}

// What a user sees: in the sky map, Betelgeuse's caption stands above it.
TEST_F(GlobeSkyCaptionsTest, AStarsCaptionStandsByItInTheSkyMap)
{
    CaptionedRun run;
    ASSERT_TRUE(run.loaded);
    CaptionedSkyScene& scene = run.Scene();
    // The star captions' look, as the globe scene's values give it.
    scene.SizeCaptions("Star");
    for (const char* channel : {"r", "g", "b"})
        scene.tuning.SetParameter(std::string("Objects.Star.Name.ColorGeo.") + channel, 255.0f);
    scene.EnterSkyMap(true);
    run.harness.Frame();
    const auto worldOf = [&](float rightAscension, float declination) {
        StarRecord star{};
        star.rightAscension = rightAscension;
        star.declination = declination;
        return scene.sky->GetSkyNode()->getOrientation() * CStarrySky::SkyPosition(star);
    };
    const Ogre::Vector3 betelgeuse = worldOf(88.7929f, 7.4071f);
    scene.LookAlong(betelgeuse);
    run.harness.Frame(30);
    scene.sky->RefreshCaptions(scene.camera);
    run.harness.Frame(5);
    SaveGlobeShot(run.harness, "SkyMapCaptions.png");

    const OrbellineObject* record = scene.sky->GetStarCaptions()->FindObject("STAR_HD_39801");
    ASSERT_NE(nullptr, record);
    EXPECT_GT(record->alpha, 0.0f) << "shown";
    // Text pixels: bright texels in a band above the star's place.
    const unsigned W = run.harness.Width();
    const unsigned H = run.harness.Height();
    unsigned text = 0;
    for (unsigned y = H / 2 - 60; y < H / 2 - 8; ++y)
        for (unsigned x = W / 2 - 80; x < W / 2 + 80; ++x)
        {
            const uint32_t pixel = run.harness.PixelAt(x, y);
            if (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 450)
                ++text;
        }
    EXPECT_GT(text, 20u) << "caption text above the star";
}

// The Moon's caption in the sky map: switched off with the planets' names,
// or turned out of view, it hides and no longer counts as shown; switched on
// and in view again it shows.
TEST_F(GlobeSkyCaptionsTest, APlanetCaptionSwitchedOffOrOutOfViewHidesAndCountsAsNotShown)
{
    CaptionedRun run;
    ASSERT_TRUE(run.loaded);
    CaptionedSkyScene& scene = run.Scene();
    scene.SizeCaptions("CelestialObject");
    scene.EnterSkyMap(true);
    COrbellineObjectsGroup* bodies = scene.sky->GetSkyBodyCaptions();
    ASSERT_NE(nullptr, bodies);
    const OrbellineObject* moon = bodies->FindObject("Moon");
    ASSERT_NE(nullptr, moon);
    const CaptionHandle handle = COrbellineObjectsGroup::HandleOf(*moon);
    CCaptionBatch* batch = bodies->GetCaptionBatch();
    ASSERT_NE(nullptr, batch);
    const auto shown = [&]() { return bool(batch->GetBatches().at(handle.batch).visibility.at(handle.index)); };
    const auto drawn = [&]() { return batch->GetEntities().at(handle.batch)->getVisible(); };
    run.harness.Frame(2);
    const Ogre::Vector3 toMoon = moon->position;
    ASSERT_GT(toMoon.length(), 1.0f) << "placed by the solar system";

    scene.LookAlong(toMoon);
    run.harness.Frame(30);
    scene.sky->RefreshCaptions(scene.camera);
    run.harness.Frame(5);
    ASSERT_TRUE(shown()) << "the Moon's caption in view";
    EXPECT_TRUE(drawn());

    scene.sky->SetCaptionsVisible(false, true, true);
    run.harness.Frame(2);
    EXPECT_FALSE(shown()) << "switched off";
    EXPECT_FALSE(drawn());

    scene.sky->SetCaptionsVisible(true, true, true);
    run.harness.Frame(2);
    EXPECT_TRUE(shown()) << "switched on again";
    scene.LookAlong(-toMoon);
    run.harness.Frame(2);
    EXPECT_FALSE(shown()) << "out of view";
}
