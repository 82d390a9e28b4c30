#pragma once

#include "FacesScene.h"

#include "Pellucine/Pellucine/CPellucine.h"

#include <gtest/gtest.h>

#include <memory>

// The desk of the kit with its values under the harness, local time in
// UTC, no face enabled yet.
class DeskFixture : public ::testing::Test
{
protected:
    DeskFixture() { m_Zone.Set("TZ", "UTC"); }

    void Load(SceneHarnessOptions options = SceneHarnessOptions())
    {
        m_Desk = new Pellucine3D::CPellucine();
        options.options["values.txt"] = "values.txt";
        m_Harness = LoadFaces(m_Desk, options);
        ASSERT_TRUE(m_Harness);
    }

    ScopedEnvironment m_Zone;
    Pellucine3D::CPellucine* m_Desk = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
