#pragma once

#include <CGlobalTimer.h>
#include <GLRenderRoot.h>
#include <GeometryHelpers.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The globe's cameras under test: a GL root whose camera they drive, the
// engine clock stepped by hand at 30 frames a second, seeded generators and
// the kit's tuning values (its folder a resource location, not its textures).
class GlobeCameraFixture : public ::testing::Test
{
public:
    static constexpr float kStep = 1.0f / 30.0f;
    static constexpr float kOrbit = 60000.0f;
    static constexpr float kRadius = 18600.0f;

    // The point at a latitude and longitude (degrees) and a distance from the
    // globe's centre, on the globe unless said.
    static Ogre::Vector3 GlobePoint(float latitude, float longitude, float radius = kRadius)
    {
        Ogre::Vector3 point;
        return SphericalToCartesian(point, latitude, longitude, radius);
    }

    // The angle (radians, 0..pi) of the rotation that takes orientation a to
    // b; from the sine part, which keeps small angles exact.
    static float TurnBetween(const Ogre::Quaternion& a, const Ogre::Quaternion& b)
    {
        const Ogre::Quaternion turn = b * a.Inverse();
        return 2.0f * std::atan2(Ogre::Vector3(turn.x, turn.y, turn.z).length(), std::fabs(turn.w));
    }

    static std::string KitFolder() { return TestPaths::BinDir() + "/Resources/OrbellineLite"; }

protected:
    explicit GlobeCameraFixture(uint32_t seed = 1)
    {
        m_Clock.fixedStep = kStep;
        SharedRandom().seed(seed);
        SeedRand15(seed);
        m_Root.AddFolder(KitFolder());
        EXPECT_TRUE(m_Tuning.Load("values.txt"));
    }

    // Advances the engine clock by one step.
    void Tick() { m_Clock.Update(); }

    GLRenderRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
    TuningControl m_Tuning;
};
