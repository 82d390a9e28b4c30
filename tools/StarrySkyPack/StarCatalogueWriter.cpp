#include "StarCatalogueWriter.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace StarCatalogueWriter
{
std::vector<uint8_t> Bytes(const std::vector<CatalogueStar>& stars, size_t trailingBytes)
{
    static_assert(sizeof(float) == 4, "catalogue fields are 32-bit");
    std::vector<uint8_t> bytes(stars.size() * kRecordSize + trailingBytes, 0);
    for (size_t i = 0; i < stars.size(); ++i)
    {
        uint8_t* record = bytes.data() + i * kRecordSize;
        std::memcpy(record, &stars[i].number, 4);
        std::memcpy(record + 4, &stars[i].rightAscension, 4);
        std::memcpy(record + 8, &stars[i].declination, 4);
        std::memcpy(record + 12, &stars[i].magnitude, 4);
        std::memcpy(record + 28, &stars[i].colour, 4);
    }
    return bytes;
}

bool Write(const std::string& path, const std::vector<CatalogueStar>& stars, size_t trailingBytes)
{
    const std::vector<uint8_t> bytes = Bytes(stars, trailingBytes);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::vector<CatalogueStar> SpreadStars(size_t count, float brightest, float faintest)
{
    std::vector<CatalogueStar> stars(count);
    const double last = count > 1 ? static_cast<double>(count - 1) : 1.0;
    for (size_t i = 0; i < count; ++i)
    {
        // A golden-angle spiral from pole to pole; magnitudes shuffled over the range.
        stars[i].rightAscension = static_cast<float>(std::fmod(static_cast<double>(i) * 137.50776, 360.0));
        stars[i].declination = static_cast<float>(89.0 - 178.0 * static_cast<double>(i) / last);
        const double shuffled = static_cast<double>((i * 7919) % count) / last;
        stars[i].magnitude = static_cast<float>(brightest + (faintest - brightest) * shuffled);
        stars[i].colour = 0x00FFFFFFu - static_cast<uint32_t>(i % 64) * 0x010101u;
        stars[i].number = static_cast<uint32_t>(i + 1);
    }
    return stars;
}
}
