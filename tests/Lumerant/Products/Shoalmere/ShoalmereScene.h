#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Shoalmere/Shoalmere/CShoalmereApp.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

// The Shoalmere scene on its kit under the scene harness, in a fresh working
// folder. Its values are the kit's with the test's lines after them (a later
// line wins), or none at all. The values file is written into the working
// folder, which becomes a resource location: the scene reads files from
// those only.
class ShoalmereSceneTest : public ::testing::Test
{
protected:
    static std::string KitFolder() { return SceneKits::FolderOf("ShoalmereWallpaper"); }

    // The kit's values followed by the overrides.
    static std::string ValuesWith(const std::string& overrides)
    {
        std::ifstream kit(KitFolder() + "/values.txt");
        const std::string values((std::istreambuf_iterator<char>(kit)), std::istreambuf_iterator<char>());
        return values + "\n" + overrides + "\n";
    }

    // Loads the scene on these values; none given: the kit's file.
    void Start(const std::string& values = std::string(), SceneHarnessOptions options = SceneHarnessOptions())
    {
        EnterTestWorkingFolder();
        if (!values.empty())
        {
            std::ofstream("test_values.txt") << values;
            options.folders.push_back(std::filesystem::current_path().string());
            options.options["values.txt"] = "test_values.txt";
        }
        Load(options);
    }

    // Loads the scene with a values file that does not exist.
    void StartWithoutValues()
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.options["values.txt"] = "no_values.txt";
        Load(options);
    }

    std::string LogText() const
    {
        std::string text;
        for (const std::string& line : m_Harness->Log().Lines())
            text += line + "\n";
        return text;
    }

    // Runs frames until the condition holds after one (at most limit frames); false when it never did.
    template <typename Condition>
    bool FrameUntil(Condition condition, int limit = 2000)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            m_Harness->Frame();
            if (condition())
                return true;
        }
        return false;
    }

    void TearDown() override { m_Harness.reset(); }

    void Load(SceneHarnessOptions options)
    {
        options.AddContentFolder(m_Kit);
        m_Scene = new CShoalmereApp();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
        ASSERT_TRUE(m_Harness->Load()) << LogText();
    }

    std::unique_ptr<SceneHarness> m_Harness;
    CShoalmereApp* m_Scene = nullptr;
    // The content folder the scene plays.
    std::string m_Kit = KitFolder();
};
