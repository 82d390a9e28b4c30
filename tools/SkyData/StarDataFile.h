#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One star of a binary star data file, in the units of its fields: places in
// degrees for the equinox J2000 at the file's epoch, proper motions in
// milliarcseconds a year (the one in right ascension already times the cosine
// of the declination), the HD catalogue number (0 for none), the visual
// magnitude and the B-V colour index.
struct StarDataRecord
{
    double rightAscension = 0.0;
    double declination = 0.0;
    double motionInRightAscension = 0.0;
    double motionInDeclination = 0.0;
    uint32_t hd = 0;
    float magnitude = 0.0f;
    float colourIndex = 0.0f;
};

// The reader of the sky atlas's binary star files ("namedstars.dat",
// "unnamedstars.dat"). A file describes itself: a text preamble of 124
// bytes, the byte-order mark "SK", a version byte, the number of fields
// (uint16) and per field its name (10 bytes), width, type and integer scale
// (a stored measure divided by its scale is its value; the HD number is
// stored as it is, whatever its scale); then the index of the
// sky's triangles (a uint32 count, and per triangle its number, the offset
// of its first record and its record count) and the records, each the
// fields in their order.
class StarDataFile
{
public:
    // Every record of the bytes; throws std::runtime_error saying what is
    // wrong with them (a short header, a field missing or of a type that is
    // not an integer of its width, an index or records past the end).
    static std::vector<StarDataRecord> Read(const uint8_t* data, size_t size);
    // The same for a file; throws std::runtime_error naming it when it
    // cannot be read.
    static std::vector<StarDataRecord> ReadFile(const std::string& path);
};
