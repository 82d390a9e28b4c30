// The sun over the globe at the scene time: its declination, the longitude
// where it culminates, and the ecliptic's tilt, against Meeus's worked
// example (1992 October 13.0 TD) and the J2000 frame.
#include "SceneTimeTest.h"
#include "TestGlobeScene.h"

#include "Orbelline/Time/SunPosition.h"

#include "Common/Astronomy/AstronomicalSeries.h"

#include <CSceneLoader.h>
#include <GeometryHelpers.h>
#include <HeadlessSceneRoot.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <cmath>

using SunPositionTest = SceneTimeTest;

namespace
{
// 1992-10-13 00:00 TD, 67.184 s before in UT.
WallClockSeams::TimePoint MeeusExampleTime()
{
    return UtcTime(1992, 10, 12, 23, 58, 52, 816);
}
}

// The date reaches the sun through the harness's wall clock, to the millisecond.
TEST_F(SunPositionTest, TheSunOfTheTextbookExampleStandsWhereMeeusFindsIt)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/TestData/Globe");
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    options.date = MeeusExampleTime();
    SceneHarness harness(new TestGlobeScene(), options);
    ASSERT_TRUE(harness.Load());
    harness.Frame();

    float declination = 0.0f;
    float subsolarLongitude = 0.0f;
    Orbelline3D::ComputeSunPosition(0.0, declination, subsolarLongitude);

    EXPECT_NEAR(-7.783871, declination, 1e-4);
    const double julianDate = Orbelline3D::GetTimeSettings().GetJulianDate();
    const double siderealTime = GreenwichSiderealTime(julianDate, (julianDate - 2451545.0) / 36525.0);
    EXPECT_NEAR(198.378178, subsolarLongitude + siderealTime, 1e-3) << "the right ascension";
    EXPECT_GT(subsolarLongitude, -360.0f);
    EXPECT_LT(subsolarLongitude, 360.0f);
}

// Half a day later the sun culminates over the opposite meridian; the scene
// time's offset moves the sun like extra days do.
TEST_F(SunPositionTest, HalfADayTurnsTheSunToTheOppositeMeridian)
{
    StandClockAt(MeeusExampleTime());
    float declination = 0.0f;
    float now = 0.0f;
    float halfADayOn = 0.0f;
    Orbelline3D::ComputeSunPosition(0.0, declination, now);
    Orbelline3D::ComputeSunPosition(0.5, declination, halfADayOn);
    const double turned = std::fmod(std::fmod(now - halfADayOn, 360.0) + 360.0, 360.0);
    EXPECT_NEAR(180.0, turned, 0.1);

    float offsetLongitude = 0.0f;
    Orbelline3D::GetTimeSettings().SetOffset(0.5);
    Orbelline3D::ComputeSunPosition(0.0, declination, offsetLongitude);
    EXPECT_FLOAT_EQ(halfADayOn, offsetLongitude);
}

// The sun's place and the kit's globe agree on where each longitude lies: at
// noon UTC of the June solstice the sun stands near the meridian of
// Greenwich, north of the equator, so Africa and the north pole are lit
// while Australia, the Pacific and the south pole are in the night.
TEST_F(SunPositionTest, TheSunLightsTheKitGlobeOnTheSideItStandsOver)
{
    StandClockAt(UtcTime(2000, 6, 21, 12));
    float declination = 0.0f;
    float subsolarLongitude = 0.0f;
    Orbelline3D::ComputeSunPosition(0.0, declination, subsolarLongitude);
    Ogre::Vector3 sun;
    SphericalToCartesian(sun, declination, subsolarLongitude, 1.0f);

    HeadlessSceneRoot root;
    const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite";
    root.AddFolder(kit);
    root.AddFolder(kit + "/Textures");
    CSceneLoader loader;
    loader.Load("orbelline_low.SSS", root.GetSceneManager());
    const std::pair<const char*, bool> pieces[] = {{"Continent_Africa", true},     {"Arctic01", true},
                                                   {"Continent_Australia", false}, {"bb3_Pacific", false},
                                                   {"Antarctic01", false}};
    for (const auto& [name, lit] : pieces)
    {
        ASSERT_TRUE(root.GetSceneManager()->hasEntity(name)) << name;
        const Ogre::Vector3 place =
            root.GetSceneManager()->getEntity(name)->getWorldBoundingBox(true).getCenter().normalisedCopy();
        const float towardSun = place.dotProduct(sun);
        if (lit)
            EXPECT_GT(towardSun, 0.3f) << name << " lies in the day";
        else
            EXPECT_LT(towardSun, -0.3f) << name << " lies in the night";
    }
}

TEST_F(SunPositionTest, TheEclipticNormalAtJ2000TiltsByTheObliquity)
{
    StandClockAt(UtcTime(2000, 1, 1, 12));
    Ogre::Vector3 normal;
    Orbelline3D::GetEclipticNormal(normal);
    EXPECT_NEAR(-0.07222f, normal.x, 1e-4f);
    EXPECT_NEAR(-0.39117f, normal.y, 1e-4f);
    EXPECT_NEAR(0.91748f, normal.z, 1e-4f);
    EXPECT_NEAR(23.439, Ogre::Degree(normal.angleBetween(Ogre::Vector3::UNIT_Z)).valueDegrees(), 1e-3)
        << "the ecliptic leans from the equator by the obliquity";
}
