// TimeZoneFileWriter <file>: writes the kit's precomputed time zones.
#include "TimeZoneKit.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: TimeZoneFileWriter <file>\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = TimeZoneKit::KitFileBytes();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        std::fprintf(stderr, "TimeZoneFileWriter: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
