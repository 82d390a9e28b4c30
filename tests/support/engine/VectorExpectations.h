#pragma once

#include <OgreVector.h>

#include <gtest/gtest.h>

// Expects each component of actual within tolerance of expected's.
inline void ExpectVectorNear(const Ogre::Vector3& expected, const Ogre::Vector3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << actual;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << actual;
    EXPECT_NEAR(expected.z, actual.z, tolerance) << actual;
}
