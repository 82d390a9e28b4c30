#pragma once

#include "Finnavar/Finnavar/Finnavar.h"
#include "Finnavar/Units/Shark.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The underwater scene on its kit under the scene harness, in a fresh working
// folder, with the open sea's materials beside the kit. Its values are the
// kit's with the test's lines after them (a later line wins), less the kit's
// lines that start with one of m_DroppedValues; the values file is written
// into the working folder, which becomes a resource location.
class FinnavarSceneTest : public ::testing::Test
{
protected:
    static std::string KitFolder() { return SceneKits::FolderOf("FinnavarWallpaper"); }

    void Start(const std::string& overrides = std::string(), SceneHarnessOptions options = SceneHarnessOptions(),
               std::map<std::string, std::string> sceneOptions = {})
    {
        EnterTestWorkingFolder();
        std::ifstream kit(KitFolder() + "/values.txt");
        std::string values;
        for (std::string line; std::getline(kit, line);)
        {
            bool dropped = false;
            for (const std::string& prefix : m_DroppedValues)
                dropped = dropped || line.rfind(prefix, 0) == 0;
            if (!dropped)
                values += line + "\n";
        }
        std::ofstream("test_values.txt") << values << "\n" << overrides << "\n";
        options.folders.push_back(std::filesystem::current_path().string());
        options.options["values.txt"] = "test_values.txt";
        options.AddContentFolder(KitFolder());
        options.folders.push_back(TestPaths::BinDir() + "/Resources/Marivelle/Materials");
        for (const char* feature : {"EnableGrass", "EnableBoids", "EnablePilotFish", "EnableRemore"})
            options.options[feature] = "True";
        for (const auto& [name, value] : sceneOptions)
            options.options[name] = value;
        m_Scene = new Finnavar3D::CFinnavar();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
        ASSERT_TRUE(m_Harness->Load());
    }

    void TearDown() override { m_Harness.reset(); }

    // The sharks in the manager's order.
    std::vector<Finnavar3D::Shark*> Sharks() const
    {
        std::vector<Finnavar3D::Shark*> sharks;
        for (const auto& unit : m_Scene->GetUnits().GetUnits())
            sharks.push_back(static_cast<Finnavar3D::Shark*>(unit.get()));
        return sharks;
    }

    std::vector<std::string> m_DroppedValues;
    Finnavar3D::CFinnavar* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
