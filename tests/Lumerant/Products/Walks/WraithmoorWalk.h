#pragma once

#include "WalkScene.h"

#include "Walks/Wraithmoor/Wraithmoor.h"

#include <gtest/gtest.h>

#include <memory>

// The haunted walk under the harness on its kit (or the kit with values of
// a test's own), each load starting without a remembered camera.
inline std::unique_ptr<SceneHarness> LoadWraithmoor(WalkScene walk = WalkScene("WraithmoorWallpaper"))
{
    Wraithmoor::ForgetRememberedCamera();
    return walk.Load(new Wraithmoor());
}

inline Wraithmoor& WraithmoorOf(const SceneHarness& harness)
{
    return *static_cast<Wraithmoor*>(harness.App());
}

// Leaves no remembered camera to the next test.
class WraithmoorTest : public ::testing::Test
{
protected:
    void TearDown() override { Wraithmoor::ForgetRememberedCamera(); }
};
