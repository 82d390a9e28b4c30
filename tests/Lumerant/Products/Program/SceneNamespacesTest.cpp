// Two scene families with a class of the same name, each in its family's
// namespace, linked into one program: each runs its own code.
#include "FixtureAlpha/CameraControl.h"
#include "FixtureBeta/CameraControl.h"

#include <gtest/gtest.h>

TEST(SceneNamespaces, SameNamedClassesOfTwoFamiliesRunTheirOwnCode)
{
    EXPECT_EQ(1, FixtureAlpha3D::CameraControl().Speed());
    EXPECT_EQ(2, FixtureBeta3D::CameraControl().Speed());
}
