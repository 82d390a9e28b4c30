#pragma once

#include "FacesScene.h"

#include "Pellucine/ClockSystem/ClockBlock.h"
#include "Pellucine/Pellucine/CPellucine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Puts the face kind ("Tube", "LED", ...) on all three blocks at once; the
// face must be enabled.
inline void ShowFaceOnEveryBlock(Pellucine3D::CPellucine& desk, const std::string& kind)
{
    const char* const units[] = {"hour", "min", "sec"};
    auto& blocks = desk.m_ClockSystem.Blocks();
    for (size_t unit = 0; unit < 3; ++unit)
        blocks[unit].SwitchImmediately(
            blocks[unit].CandidateIndex(desk.sceneManager->getSceneNode("Dummy_" + std::string(units[unit]) + "_" + kind + "01")));
}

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
