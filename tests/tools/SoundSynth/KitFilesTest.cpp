#include "sound/Spectrum.h"

#include <SoundFiles.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Every sound file of every kit the build wrote: none is a single tone (the
// strongest peak of its spectrum holds well under half its power), and each
// is a sound, not silence. The test fixture kit's horn is a tone its tests ask for.
TEST(KitFilesTest, NoKitSoundIsASingleTone)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LM_KIT_RESOURCES))
    {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".ogg" || extension == ".mp3") &&
            entry.path().string().find("/FixtureAlpha/") == std::string::npos)
            files.push_back(entry.path());
    }
    ASSERT_GT(files.size(), 300u) << "the kits are built";
    for (const std::filesystem::path& file : files)
    {
        int rate = 0;
        const std::vector<float> samples = SoundFiles::ReadMono(file.string(), &rate);
        const Spectrum spectrum(samples, rate);
        EXPECT_GT(spectrum.Total(), 0.0) << file;
        EXPECT_LT(spectrum.PeakShare(), 0.35) << file << ": peak at " << spectrum.PeakHz() << " Hz";
    }
}
}
