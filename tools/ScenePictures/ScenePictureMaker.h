#pragma once

#include "PreviewMoments.h"

#include "Lumerant/TestSupport/CatalogueEntry.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Pictures one catalogue scene as the program plays it: its host made by the
// wallpaper factory on the family's kit, its application run under the scene
// harness (1280 x 720, a fixed step of one video frame, a fixed day, seeded
// generators) until its moment, then
//   Pictures/<image>.jpg (760 x 428) and Pictures/<thumbnail>@2x.jpg (400 x 226)
//   Videos/<Name_>.mp4 (760 x 428) and Videos/hd/<Name_>.mp4 (1280 x 720)
// below the output folder, the videos from that moment on. Works in the
// program's working folder layout (its "Resources"); the X display must be set.
class ScenePictureMaker
{
public:
    static constexpr unsigned int kWidth = 1280;
    static constexpr unsigned int kHeight = 720;
    static constexpr double kVideoSeconds = 4.0;
    static constexpr int kJpegQuality = 85;

    explicit ScenePictureMaker(std::filesystem::path output);

    // False, with the reason in Error, when the scene cannot be pictured.
    bool Make(const CatalogueEntry& entry, const PreviewMoment& moment);
    const std::string& Error() const { return m_Error; }

private:
    bool WritePictures(const CatalogueEntry& entry, const std::vector<uint8_t>& pixels);
    bool Fail(const std::string& reason);

    std::filesystem::path m_Output;
    std::string m_Error;
};
