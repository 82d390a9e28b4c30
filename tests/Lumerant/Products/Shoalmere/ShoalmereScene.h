#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Shoalmere/Shoalmere/CShoalmereApp.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

// The Shoalmere scene on its kit under the scene harness, in a fresh working
// folder. Its values are the kit's with the test's lines after them (a later
// line wins), or none at all.
class ShoalmereSceneTest : public ::testing::Test
{
protected:
    static std::string KitFolder() { return SceneKits::FolderOf("ShoalmereWallpaper"); }

    // A values file of the kit's values followed by the overrides.
    static std::string ValuesWith(const std::string& overrides)
    {
        std::ifstream kit(KitFolder() + "/values.txt");
        const std::string values((std::istreambuf_iterator<char>(kit)), std::istreambuf_iterator<char>());
        const std::string path = TestPaths::MakeTempDir("shoalmere-values") + "/values.txt";
        std::ofstream(path) << values << "\n" << overrides << "\n";
        return path;
    }

    // Loads the scene; valuesFile empty: the kit's values.
    void Start(const std::string& valuesFile = std::string(), SceneHarnessOptions options = SceneHarnessOptions())
    {
        EnterTestWorkingFolder();
        options.AddContentFolder(KitFolder());
        if (!valuesFile.empty())
            options.options["values.txt"] = valuesFile;
        m_Scene = new CShoalmereApp();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
        ASSERT_TRUE(m_Harness->Load()) << LogText();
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

    std::unique_ptr<SceneHarness> m_Harness;
    CShoalmereApp* m_Scene = nullptr;
};
