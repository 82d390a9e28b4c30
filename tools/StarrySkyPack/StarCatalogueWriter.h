#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One star of a "stars.bin" catalogue: 92-byte little-endian records with the
// catalogue number at byte 0, the right ascension (degrees) at byte 4, the declination (degrees) at 8, the
// visual magnitude at 12 and the colour at 28 (red in the lowest byte, top
// byte 0); the other bytes are written as zero.
struct CatalogueStar
{
    float rightAscension = 0.0f;
    float declination = 0.0f;
    float magnitude = 0.0f;
    uint32_t colour = 0x00FFFFFF;
    uint32_t number = 0;
};

namespace StarCatalogueWriter
{
constexpr size_t kRecordSize = 92;

// The catalogue's bytes, with extra bytes of a partial record at the end.
std::vector<uint8_t> Bytes(const std::vector<CatalogueStar>& stars, size_t trailingBytes = 0);
// Writes the catalogue; false when the file cannot be written.
bool Write(const std::string& path, const std::vector<CatalogueStar>& stars, size_t trailingBytes = 0);
// count stars spread over the sky with magnitudes from brightest to faintest,
// the same for every call.
std::vector<CatalogueStar> SpreadStars(size_t count, float brightest, float faintest);
}
