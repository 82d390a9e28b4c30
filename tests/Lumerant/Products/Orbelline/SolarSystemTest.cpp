// The moon and the planets of the globe's sky: the orbit step, the day
// number, the drawing order, where the bodies stand on dates whose sky is
// known, and what the moon hands its material.
#include "SceneTimeTest.h"
#include "ShadingConstants.h"
#include "SolarSystemScene.h"

#include "Orbelline/StarrySky/SolarSystem.h"

#include <HostTestTools.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using Orbelline3D::CPlanet;
using Orbelline3D::CSolarSystem;
using SolarSystemTest = SceneTimeTest;

namespace
{
const double kSolarSystemPi = 3.14159265358979323846;

double SolarSystemDegreesBetween(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    return std::acos(std::clamp(a.normalisedCopy().dotProduct(b.normalisedCopy()), -1.0f, 1.0f)) * 180.0 / kSolarSystemPi;
}

struct SkyRun
{
    explicit SkyRun(std::chrono::system_clock::time_point date, SolarSystemScene* scene = new SolarSystemScene())
        : app(scene)
        , harness(scene, SolarSystemOptions(date))
    {
        EnterTestWorkingFolder();
        loaded = harness.Load();
    }

    Ogre::Vector3 NodeOf(const std::string& body) const
    {
        return app->solarSystem.GetPlanet(body)->node->getPosition();
    }

    SolarSystemScene* app;
    SceneHarness harness;
    bool loaded = false;
};
}

// Nearly circular orbits keep the first approximation of Kepler's
// equation; the others solve it.
TEST(OrbitStepTest, IteratesKeplersEquationOnlyAboveEccentricityFiveHundredths)
{
    const struct
    {
        double e;
        bool solved;
    } cases[] = {{0.0, true}, {0.03, false}, {0.05, false}, {0.0549, true}, {0.205635, true}};
    for (const auto& c : cases)
    {
        Orbelline3D::CSolarSystemObject body;
        body.M = 400.0; // reduced to 40 before use
        body.w = -30.0; // reduced to 330
        body.ComputeOrbitalPosition(0.0, 0.0, 1.0, c.e, 0.0);
        EXPECT_NEAR(40.0 * kSolarSystemPi / 180.0, body.M, 1e-12) << c.e;
        EXPECT_NEAR(330.0 * kSolarSystemPi / 180.0, body.w, 1e-12) << c.e;
        // With i = 0 and N = 0 the body's longitude is v + w: recover E from v.
        const double v = body.longitude - body.w;
        const double E = 2.0 * std::atan(std::sqrt((1.0 - c.e) / (1.0 + c.e)) * std::tan(v / 2.0));
        const double keplerError = std::fabs(E - c.e * std::sin(E) - body.M);
        if (c.solved)
            EXPECT_LT(keplerError, 1e-7) << c.e;
        else
            EXPECT_GT(keplerError, 1e-7) << c.e << ": the first approximation stays";
    }
}

// d = 1 at 2000-01-01 00:00 UTC: Pluto, whom no perturbation moves, stands
// where its series puts it for that day.
TEST_F(SolarSystemTest, TheDayNumberIsOneOnTheFirstDayOf2000)
{
    SkyRun run(UtcTime(2000, 1, 1));
    ASSERT_TRUE(run.loaded);
    run.harness.Frame();
    Orbelline3D::CSolarSystemObject expected;
    Orbelline3D::ComputePlutoPosition(1.0, expected);
    Orbelline3D::CSolarSystemObject dayLater;
    Orbelline3D::ComputePlutoPosition(2.0, dayLater);
    ASSERT_GT(std::fabs(dayLater.longitude - expected.longitude), 1e-6);
    const CPlanet* pluto = run.app->solarSystem.GetPlanet("Pluto");
    EXPECT_NEAR(expected.longitude, pluto->longitude, 1e-9);
    EXPECT_NEAR(expected.latitude, pluto->latitude, 1e-9);
}

TEST_F(SolarSystemTest, FindsTheNineBodiesByTheirExactNames)
{
    CSolarSystem system;
    for (const char* name : {"Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"})
    {
        ASSERT_NE(nullptr, system.GetPlanet(name)) << name;
        EXPECT_EQ(name, system.GetPlanet(name)->GetName());
    }
    for (const char* name : {"Sun", "moon", "Earth", ""})
        EXPECT_EQ(nullptr, system.GetPlanet(name)) << name;
}

// The farthest planet from the sun is drawn first (priority 30), the
// nearest last (37); Pluto, inside Neptune's orbit until 1999, swaps with it.
TEST_F(SolarSystemTest, DrawsThePlanetsFarthestFromTheSunFirst)
{
    const struct
    {
        int year;
        bool plutoNearer;
    } dates[] = {{1990, true}, {2020, false}};
    for (const auto& date : dates)
    {
        SkyRun run(UtcTime(date.year, 1, 1));
        ASSERT_TRUE(run.loaded);
        run.harness.Frame();
        const nlohmann::json entities = run.harness.Dump()["entities"];
        const auto priority = [&entities](const char* name) {
            return entities[std::string("PLANET_") + name]["renderQueuePriority"].get<int>();
        };
        EXPECT_EQ(37, priority("Mercury"));
        EXPECT_EQ(36, priority("Venus"));
        EXPECT_EQ(35, priority("Mars"));
        EXPECT_EQ(34, priority("Jupiter"));
        EXPECT_EQ(33, priority("Saturn"));
        EXPECT_EQ(32, priority("Uranus"));
        EXPECT_EQ(date.plutoNearer ? 30 : 31, priority("Neptune")) << date.year;
        EXPECT_EQ(date.plutoNearer ? 31 : 30, priority("Pluto")) << date.year;
        EXPECT_EQ(46, run.app->solarSystem.GetPlanet("Pluto")->entity->getRenderQueueGroup());
        EXPECT_EQ(47, run.app->solarSystem.GetMoon().entity->getRenderQueueGroup());
        EXPECT_EQ(70, priority("Moon"));
        EXPECT_FLOAT_EQ(1.5e8f, run.NodeOf("Uranus").length()) << "Uranus stands at half the sky radius";
        EXPECT_FLOAT_EQ(3e8f, run.NodeOf("Jupiter").length());
    }
}

// The great conjunction of 2020: Jupiter and Saturn a tenth of a degree apart.
TEST_F(SolarSystemTest, JupiterAndSaturnMeetAtTheEndOf2020)
{
    SkyRun run(UtcTime(2020, 12, 21, 18));
    ASSERT_TRUE(run.loaded);
    run.harness.Frame();
    EXPECT_LT(SolarSystemDegreesBetween(run.NodeOf("Jupiter"), run.NodeOf("Saturn")), 0.2);
    run.harness.SetDate(UtcTime(2021, 6, 21, 18));
    run.harness.Frame();
    EXPECT_GT(SolarSystemDegreesBetween(run.NodeOf("Jupiter"), run.NodeOf("Saturn")), 3.0) << "half a year later";
}

// The total eclipse of 2024-04-08: from Texas the moon covers the sun; from
// the southern hemisphere, where parallax moves it, it does not.
TEST_F(SolarSystemTest, TheMoonCoversTheSunWhereTheEclipseWasTotal)
{
    const struct
    {
        double latitude;
        bool covered;
    } observers[] = {{32.8, true}, {-45.0, false}};
    for (const auto& observer : observers)
    {
        SkyRun run(UtcTime(2024, 4, 8, 18, 42));
        ASSERT_TRUE(run.loaded);
        Orbelline3D::CMoon& moon = run.app->solarSystem.GetMoon();
        moon.observerLatitude = observer.latitude;
        moon.observerLongitude = 263.2;
        run.harness.Frame();
        const double apart = SolarSystemDegreesBetween(run.NodeOf("Moon"), run.app->sun.GetNode()->getPosition());
        if (observer.covered)
            EXPECT_LT(apart, 0.1);
        else
            EXPECT_GT(apart, 1.0);
    }
}

// The moon's material reads its place and its tuned light; its node grows
// as it comes nearer.
TEST_F(SolarSystemTest, TheMoonPassesItsPlaceAndLightToItsMaterial)
{
    SkyRun run(UtcTime(2024, 4, 8, 18, 42));
    ASSERT_TRUE(run.loaded);
    run.app->tuning.SetParameter("StarrySky.Planets.Moon.Ambient.r", 0.25f);
    run.app->tuning.SetParameter("StarrySky.Planets.Moon.size", 2.0f);
    run.harness.Frame();
    const Orbelline3D::CMoon& moon = run.app->solarSystem.GetMoon();
    const Ogre::MaterialPtr material = moon.entity->getSubEntity(0)->getMaterial();
    EXPECT_EQ("OrbellineMoon", material->getName());
    const Ogre::Vector3 place = moon.node->getPosition();
    EXPECT_EQ((std::vector<float>{place.x, place.y, place.z}), ConstantOf(VertexOf(material), "moonPos"));
    EXPECT_EQ((std::vector<float>{0.25f, 0.0f, 0.0f}), ConstantOf(FragmentOf(material), "ambient"));
    EXPECT_EQ(std::vector<float>{1.0f}, ConstantOf(FragmentOf(material), "power"));

    const float factor = moon.meanDistance / static_cast<float>(moon.distance);
    EXPECT_FLOAT_EQ(factor, moon.distanceFactor);
    EXPECT_GT(factor, 1.0f) << "the moon was near its perigee";
    EXPECT_FLOAT_EQ(factor * 2.0f * 100000.0f, moon.node->getScale().x);
}

// A plain retarget jumps; an animated one eases over a third of a second at
// the default speed 3.
TEST_F(SolarSystemTest, TheBodiesScaleAnimationJumpsOrEases)
{
    SkyRun run(UtcTime(2024, 1, 1));
    ASSERT_TRUE(run.loaded);
    run.harness.Frame();
    Orbelline3D::AnimatedScalePair& scale = run.app->solarSystem.GetScaleAnimation();
    const CPlanet* mars = run.app->solarSystem.GetPlanet("Mars");

    scale.Retarget({2.0f, 3.0f}, false);
    run.harness.Frame();
    EXPECT_FLOAT_EQ(2.0f, mars->scaleFactor);
    EXPECT_FLOAT_EQ(3.0f, run.app->solarSystem.GetMoon().scaleFactor);

    scale.Retarget({4.0f, 3.0f}, true);
    run.harness.Frame(5); // 1/6 s: half way
    EXPECT_NEAR(3.0f, mars->scaleFactor, 1e-4f);
    EXPECT_FLOAT_EQ(3.0f * 100000.0f, mars->node->getScale().x);
    run.harness.Frame(5);
    EXPECT_FLOAT_EQ(4.0f, mars->scaleFactor);
    run.harness.Frame(5);
    EXPECT_FLOAT_EQ(4.0f, mars->scaleFactor) << "it stays at its target";
}
