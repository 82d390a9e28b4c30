#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFile;

// One record of a "stars.bin" catalogue as it lies in the file: 92
// little-endian bytes, no header, the star count being the file size over 92.
struct StarRecord
{
    uint32_t number;       // catalogue number, named "STAR_HD_<number>" in scenes
    float rightAscension;  // degrees
    float declination;     // degrees
    float magnitude;       // visual, smaller is brighter
    uint8_t unused1[12];
    uint32_t colour;       // vertex colour, red in the low byte, top byte 0
    uint8_t unused2[60];
};
static_assert(sizeof(StarRecord) == 92, "a catalogue record is 92 bytes");

// The catalogue mapped once and read in place: the records point into the
// file, which the catalogue keeps open as long as any copy of it lives.
// Trailing bytes short of a record are ignored; a missing file is reported
// by TFile and gives no records.
class StarCatalogue
{
public:
    StarCatalogue() = default;
    explicit StarCatalogue(const std::string& fileName);

    size_t Size() const { return m_Records.size(); }
    bool Empty() const { return m_Records.empty(); }
    const StarRecord& operator[](size_t index) const { return *m_Records[index]; }
    const std::vector<const StarRecord*>& Records() const { return m_Records; }

    static constexpr size_t kRecordSize = sizeof(StarRecord);

private:
    std::shared_ptr<TFile> m_File;
    std::vector<const StarRecord*> m_Records;
};
