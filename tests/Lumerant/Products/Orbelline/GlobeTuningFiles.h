#pragma once

#include "GlobeSceneRun.h"

#include <TestPaths.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

// Values files of one test in a folder of its own that the globe reads its
// resources from: the kit's values with lines of the test's own after them,
// and mode values files.
struct GlobeTuningFiles
{
    GlobeTuningFiles()
        : folder(TestPaths::MakeTempDir("globe-tuning"))
    {
    }

    // Writes a file of the folder.
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }

    // The kit's values and then these lines, as the values file "TestValues.txt".
    void WriteValues(const std::string& lines) const
    {
        std::ifstream kit(TestPaths::BinDir() + "/Resources/OrbellineLite/values.txt", std::ios::binary);
        Write("TestValues.txt", std::string(std::istreambuf_iterator<char>(kit), {}) + lines);
    }

    // The globe's kit with this folder, reading "TestValues.txt"; without
    // fonts when asked.
    SceneHarnessOptions Options(bool fonts = true) const
    {
        SceneHarnessOptions options = GlobeSceneRun::KitOptions({{"values.txt", "TestValues.txt"}});
        options.folders.push_back(folder);
        const std::string kitFonts = TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts";
        if (!fonts)
            options.folders.erase(std::remove(options.folders.begin(), options.folders.end(), kitFonts),
                                  options.folders.end());
        return options;
    }

    std::string folder;
};
