#pragma once

#include <filesystem>
#include <string>

namespace EarthData
{
// Where the public map package ("marble-qt-data") keeps its files: the
// Natural Earth vectors and the NASA imagery the kit writers read.
class EarthPackage
{
public:
    // The package's installed data folder.
    EarthPackage();
    // A data folder laid out as the package's (tests).
    explicit EarthPackage(std::filesystem::path root);

    // The file at relative below the data folder, as
    // "naturalearth/ne_50m_land.pn2" or "maps/earth/bluemarble/bluemarble.jpg".
    // Throws std::runtime_error naming the file and the package when it is missing.
    std::filesystem::path File(const std::string& relative) const;
    // A Natural Earth vector file by its layer name, as "ne_50m_land".
    std::filesystem::path Vectors(const std::string& layer) const;

    static const char* const kPackageName;

private:
    std::filesystem::path m_Root;
};
}
