#include <SkyClock.h>

#include <Common/Astronomy/AstronomicalSeries.h>
#include <Common/Effects/Astronomy/AstronomyTables.h>
#include <Common/Effects/Astronomy/SunPosition.h>
#include <Common/Effects/SolarSystem/CSunObject.h>

#include <CGlobalTimer.h>
#include <TuningControl.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kDegreesPerRadian = 57.29577951308232;
const int64_t kJ2000 = 946728000;           // 2000-01-01 12:00 UTC
const int64_t k1987April10 = 545011200;     // 1987-04-10 0h UT
const int64_t k1990April19 = 640483200;     // 1990-04-19 0h UT
// 1992-10-13 0h dynamical time, 67.184 s later than UT.
const int64_t k1992October13TD = 718934332816000;

double JulianDateAt(int64_t microseconds)
{
    SkyClock clock(microseconds);
    return GetAstronomicalTime().GetJulianDate();
}

double Degrees(double radians)
{
    const double degrees = std::fmod(radians * kDegreesPerRadian, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}
}

TEST(AstronomyTablesTest, HoldEveryRowOfThePublishedSeries)
{
    const int longitudeRows[] = {64, 34, 20, 7, 3, 1};
    const int latitudeRows[] = {5, 2};
    const int radiusRows[] = {40, 10, 6, 2, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(longitudeRows[k], kEarthLongitudeSeries[k].count) << "L" << k;
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(latitudeRows[k], kEarthLatitudeSeries[k].count) << "B" << k;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(radiusRows[k], kEarthRadiusSeries[k].count) << "R" << k;
    EXPECT_EQ(63, kNutationTermCount);

    const double* L0 = kEarthLongitudeSeries[0].terms;
    EXPECT_EQ(175347046.0, L0[0]);
    EXPECT_EQ(0.0, L0[1]);
    EXPECT_EQ(3341656.0, L0[3]);
    EXPECT_EQ(4.6692568, L0[4]);
    EXPECT_EQ(6283.07585, L0[5]);
    EXPECT_EQ(100013989.0, kEarthRadiusSeries[0].terms[0]);
    EXPECT_EQ(280.0, kEarthLatitudeSeries[0].terms[0]);
    EXPECT_EQ(3.199, kEarthLatitudeSeries[0].terms[1]);
    EXPECT_EQ(84334.662, kEarthLatitudeSeries[0].terms[2]);

    const NutationTerm& first = kNutationTerms[0];
    EXPECT_EQ(0, first.D);
    EXPECT_EQ(1, first.Omega);
    EXPECT_EQ(-171996.0, first.psi);
    EXPECT_EQ(-174.2, first.psiT);
    EXPECT_EQ(92025.0, first.eps);
    EXPECT_EQ(8.9, first.epsT);
    const NutationTerm& second = kNutationTerms[1];
    EXPECT_EQ(-2, second.D);
    EXPECT_EQ(2, second.F);
    EXPECT_EQ(2, second.Omega);
    EXPECT_EQ(-13187.0, second.psi);
    EXPECT_EQ(-3.1, second.epsT);
}

TEST(AstronomicalTimeTest, JulianDatesAndSiderealTimesOfTheWorkedExamples)
{
    EXPECT_DOUBLE_EQ(2451545.0, JulianDateAt(SkyClock::Seconds(kJ2000)));
    const double april10 = JulianDateAt(SkyClock::Seconds(k1987April10));
    EXPECT_DOUBLE_EQ(2446895.5, april10);
    // 64-bit seconds: past January 2038 the date goes on (2040-01-01 0h).
    EXPECT_DOUBLE_EQ(2466154.5, JulianDateAt(SkyClock::Seconds(2208988800)));

    EXPECT_NEAR(280.46061837, GreenwichSiderealTime(2451545.0, 0.0), 1e-6);
    EXPECT_NEAR(197.693195, GreenwichSiderealTime(april10, JulianCenturiesFromJ2000(april10)), 1e-6);
    const double evening = JulianDateAt(SkyClock::Seconds(k1987April10 + 19 * 3600 + 21 * 60));
    EXPECT_NEAR(128.7378734, GreenwichSiderealTime(evening, JulianCenturiesFromJ2000(evening)), 1e-6);
}

TEST(AstronomicalTimeTest, OffsetComesFromTheTuningAtOnceAndOnChange)
{
    SkyClock clock(SkyClock::Seconds(kJ2000));
    TuningControl tuning;
    tuning.SetParameter("TimeOffset.Months", 1.0f);
    tuning.SetParameter("TimeOffset.Hours", 12.0f);
    LinkTimeOffset(&tuning);
    EXPECT_DOUBLE_EQ(30.5, GetAstronomicalTime().offset);
    EXPECT_DOUBLE_EQ(2451575.5, GetAstronomicalTime().GetJulianDate());

    tuning.SetParameter("TimeOffset.Days", -2.0f);
    EXPECT_DOUBLE_EQ(28.5, GetAstronomicalTime().offset);
}

TEST(AstronomicalTimeTest, ClockSpeedRunsOnFromTheDateItWasSetAt)
{
    SkyClock clock(SkyClock::Seconds(kJ2000));
    CAstronomicalTime& time = GetAstronomicalTime();
    time.SetClockSpeed(10.0);
    EXPECT_DOUBLE_EQ(2451545.0, time.GetJulianDate()) << "no jump when the speed changes";
    clock.Set(SkyClock::Seconds(kJ2000 + 8640));
    EXPECT_NEAR(2451546.0, time.GetJulianDate(), 1e-9);
    time.SetClockSpeed(1.0);
    clock.Set(SkyClock::Seconds(kJ2000 + 2 * 8640));
    EXPECT_NEAR(2451546.1, time.GetJulianDate(), 1e-9);
}

TEST(AstronomicalTimeTest, TimerFactorAddsSkyDaysPerEngineSecond)
{
    SkyClock clock(SkyClock::Seconds(kJ2000));
    Ogre::Timer engineTimer;
    CGlobalTimer timer(&engineTimer);
    timer.total = 100.0;
    CAstronomicalTime& time = GetAstronomicalTime();
    time.timerFactor = 0.5f;
    EXPECT_DOUBLE_EQ(2451545.0, time.GetJulianDate()) << "the first reading starts the count";
    timer.total = 104.0;
    EXPECT_DOUBLE_EQ(2451547.0, time.GetJulianDate());
    EXPECT_FLOAT_EQ(2.0f, time.accumulated);
}

TEST(SunPositionTest, MatchesTheTextbookSunOf1992October13)
{
    SkyClock clock(k1992October13TD);
    float declination = 0.0f;
    float greenwichAngle = 0.0f;
    ComputeSunPosition(&declination, &greenwichAngle);
    const double julianDate = GetAstronomicalTime().GetJulianDate();
    const double siderealTime = GreenwichSiderealTime(julianDate, JulianCenturiesFromJ2000(julianDate));
    EXPECT_NEAR(198.378178, greenwichAngle + siderealTime, 0.0005);
    EXPECT_NEAR(-7.783871, declination, 0.0005);

    const ApparentSun sun = ComputeApparentSun(julianDate);
    EXPECT_NEAR(19.907372, sun.earthLongitude, 2e-6);
    EXPECT_NEAR(-0.000179, sun.earthLatitude * kDegreesPerRadian, 1e-6);
    EXPECT_NEAR(0.99760775, sun.radius, 1e-8);
    EXPECT_NEAR(15.908, sun.nutationLongitude, 0.001);
    EXPECT_NEAR(-0.308, sun.nutationObliquity, 0.001);
    EXPECT_NEAR(23.4401443, sun.obliquity * kDegreesPerRadian, 2e-6);
}

TEST(MoonPositionTest, MatchesTheTutorialMoonOf1990April19)
{
    CSunObject sun(true);
    CMoon& moon = sun.Moon();
    const double obliquity = sun.ComputeElements(2448000.5);
    EXPECT_NEAR(306.9484, Degrees(moon.longitude), 0.001);
    EXPECT_NEAR(-0.5856, moon.latitude * kDegreesPerRadian, 0.001);
    EXPECT_NEAR(60.678, moon.distance, 0.001);

    double ra = 0.0;
    double dec = 0.0;
    double range = 0.0;
    moon.ComputeGeocentricCoordinates(obliquity, &ra, &dec, &range);
    EXPECT_NEAR(309.5011, Degrees(ra), 0.001);
    EXPECT_NEAR(-19.1032, dec * kDegreesPerRadian, 0.001);

    moon.observerLatitude = 60.0;
    moon.observerLongitude = 15.0;
    double distanceAU = 0.0;
    moon.ComputeEquatorialCoordinates(obliquity, &ra, &dec, &distanceAU);
    EXPECT_NEAR(310.0016, Degrees(ra), 0.01);
    EXPECT_NEAR(-19.8791, dec * kDegreesPerRadian, 0.01);
    EXPECT_NEAR(60.678 * 4.25875044705683e-5, distanceAU, 1e-7);
}

TEST(MoonPositionTest, StaysNearTheTextbookMoonOf1992April12)
{
    CSunObject sun(true);
    sun.ComputeElements(2448724.5);
    const CMoon& moon = sun.Moon();
    EXPECT_NEAR(133.162655, Degrees(moon.longitude), 0.05);
    EXPECT_NEAR(-3.229126, moon.latitude * kDegreesPerRadian, 0.02);
    EXPECT_NEAR(368409.7, moon.distance * 6378.14, 368409.7 * 0.002);
}

TEST(MoonPositionTest, ParallaxForObserversOnTheEquatorAndInTheSouth)
{
    CSunObject sun(true);
    CMoon& moon = sun.Moon();
    const double obliquity = sun.ComputeElements(2448000.5);
    double geocentricRA = 0.0;
    double geocentricDec = 0.0;
    double range = 0.0;
    moon.ComputeGeocentricCoordinates(obliquity, &geocentricRA, &geocentricDec, &range);

    // On the equator, with the moon on the meridian, parallax pushes it away
    // from the zenith (dec 0) by the whole horizontal parallax times sin dec.
    const double siderealTime = GreenwichSiderealTime(2448000.5, JulianCenturiesFromJ2000(2448000.5));
    moon.observerLatitude = 0.0;
    moon.observerLongitude = Degrees(geocentricRA) - siderealTime;
    double ra = 0.0;
    double dec = 0.0;
    double distanceAU = 0.0;
    moon.ComputeEquatorialCoordinates(obliquity, &ra, &dec, &distanceAU);
    EXPECT_NEAR(Degrees(geocentricRA), Degrees(ra), 1e-9);
    // On the equator the observer stands a whole earth radius from the centre (rho 1).
    const double parallax = std::asin(1.0 / range) * std::sin(-geocentricDec);
    EXPECT_NEAR(geocentricDec - parallax, dec, 1e-9);
    EXPECT_LT(dec, geocentricDec);

    // Just off the equator the general formula takes over without a jump.
    moon.observerLatitude = 0.002;
    double decNorth = 0.0;
    moon.ComputeEquatorialCoordinates(obliquity, &ra, &decNorth, &distanceAU);
    EXPECT_NEAR(dec * kDegreesPerRadian, decNorth * kDegreesPerRadian, 0.001);

    // A southern observer sees the mirror image of a northern one.
    moon.longitude = 1.0;
    moon.latitude = 0.3;
    moon.distance = 60.0;
    moon.observerLatitude = 50.0;
    moon.observerLongitude = 20.0;
    double raNorth = 0.0;
    moon.ComputeEquatorialCoordinates(0.0, &raNorth, &decNorth, &distanceAU);
    moon.latitude = -0.3;
    moon.observerLatitude = -50.0;
    double raSouth = 0.0;
    double decSouth = 0.0;
    moon.ComputeEquatorialCoordinates(0.0, &raSouth, &decSouth, &distanceAU);
    EXPECT_NEAR(raNorth, raSouth, 1e-12);
    EXPECT_NEAR(-decNorth, decSouth, 1e-12);
}
