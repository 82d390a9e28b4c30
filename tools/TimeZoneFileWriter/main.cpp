// TimeZoneFileWriter <file>: writes the kit's precomputed time zones.
// TimeZoneFileWriter --seeds <folder>: writes the kit's file and files the
// layer refuses (cut short, a zone count past the end, a pick index past 16
// bits), as seeds of the file's fuzz target.
#include "TimeZoneKit.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        std::fprintf(stderr, "TimeZoneFileWriter: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

bool WriteSeeds(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> kit = TimeZoneKit::KitFileBytes();
    std::vector<uint8_t> counted = TimeZoneKit::FileBytes({}, {});
    counted[4] = 0xE8; // 1000 zones, none there
    counted[5] = 0x03;
    const TimeZoneKit::Zone japan = TimeZoneKit::Zones().front();
    TimeZoneKit::ZoneRecord farIndex{japan.id, 0, japan.name, japan.ring,
                                     {{japan.ring, TimeZoneKit::FanIndices(japan.ring.size())}}};
    farIndex.picks[0].indices[1] = 70000;
    return WriteBytes(folder + "/kit.bin", kit) &&
           WriteBytes(folder + "/half.bin", std::vector<uint8_t>(kit.begin(), kit.begin() + kit.size() / 2)) &&
           WriteBytes(folder + "/count.bin", counted) &&
           WriteBytes(folder + "/index.bin", TimeZoneKit::FileBytes({}, {farIndex}));
}
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0)
        return WriteSeeds(argv[2]) ? 0 : 1;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: TimeZoneFileWriter <file> | --seeds <folder>\n");
        return 2;
    }
    return WriteBytes(argv[1], TimeZoneKit::KitFileBytes()) ? 0 : 1;
}
