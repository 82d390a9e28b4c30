#pragma once

#include <CGlobalTimer.h>
#include <GLRenderRoot.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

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
