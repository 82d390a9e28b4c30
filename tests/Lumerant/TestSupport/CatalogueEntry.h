#pragma once

#include <map>
#include <string>
#include <vector>

// One scene entry of the catalogue ("Wallpapers.plist"): the host class that
// plays it, its options, and the names its pictures and preview videos go by.
struct CatalogueEntry
{
    int code = 0;
    std::string className;
    std::map<std::string, std::string> options;
    // The display name; the preview videos are named after it with every space made "_".
    std::string name;
    // The base names of the scene picture ("<image>.jpg") and the thumbnail
    // ("<thumbnail>@2x.jpg"); empty when the entry names none.
    std::string image;
    std::string thumbnail;

    // Every entry of the catalogue file that names a host class, in the
    // file's order; throws std::runtime_error when the file cannot be read.
    static std::vector<CatalogueEntry> Scenes(const std::string& catalogueFile);
    // The scene entry of the code with its picture names; throws
    // std::runtime_error when the file cannot be read or has no such entry
    // with a picture.
    static CatalogueEntry Find(const std::string& catalogueFile, int code);
    // "<name with every space made _>.mp4".
    std::string VideoFileName() const;
};
