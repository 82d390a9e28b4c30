#include "StarDataFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
constexpr size_t kPreamble = 124;
constexpr size_t kFieldSize = 16;
constexpr size_t kIndexEntrySize = 12;

// Little-endian reads from a range whose bounds every read checks.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    void Check(size_t offset, size_t width, const char* what) const
    {
        if (offset > m_Size || width > m_Size - offset)
            throw std::runtime_error(std::string("star file: ") + what + " past the end");
    }

    // An unsigned integer of up to 8 bytes.
    uint64_t Unsigned(size_t offset, size_t width, const char* what) const
    {
        Check(offset, width, what);
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<uint64_t>(m_Data[offset + i]) << (8 * i);
        return value;
    }

    const uint8_t* At(size_t offset) const { return m_Data + offset; }
    size_t Size() const { return m_Size; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
};

// Where an integer field lies in a record and how to read it.
struct Field
{
    size_t offset = 0;
    size_t width = 0;
    bool isSigned = false;
    double scale = 1.0;
    bool found = false;

    int64_t Stored(const uint8_t* record) const
    {
        uint64_t raw = 0;
        for (size_t i = 0; i < width; ++i)
            raw |= static_cast<uint64_t>(record[offset + i]) << (8 * i);
        if (isSigned && (raw >> (8 * width - 1)) != 0)
            raw |= ~uint64_t{0} << (8 * width);
        return static_cast<int64_t>(raw);
    }

    double Value(const uint8_t* record) const { return static_cast<double>(Stored(record)) / scale; }
};

// Types 0 to 5 are integers of 1, 2 and 4 bytes, unsigned then signed.
bool IsInteger(unsigned type, size_t width)
{
    static const size_t kWidths[] = {1, 1, 2, 2, 4, 4};
    return type < 6 && kWidths[type] == width;
}

enum FieldName
{
    kRightAscension,
    kDeclination,
    kMotionInRightAscension,
    kMotionInDeclination,
    kHd,
    kMagnitude,
    kColourIndex,
    kFieldNames
};
const char* const kNames[kFieldNames] = {"RA", "Dec", "dRA", "dDec", "HD", "mag", "bv_index"};
}

std::vector<StarDataRecord> StarDataFile::Read(const uint8_t* data, size_t size)
{
    const Bytes bytes(data, size);
    bytes.Check(0, kPreamble + 5, "header");
    if (std::memcmp(bytes.At(kPreamble), "SK", 2) != 0)
        throw std::runtime_error("star file: no little-endian mark \"SK\" after the preamble");
    const size_t fieldCount = bytes.Unsigned(kPreamble + 3, 2, "field count");
    std::array<Field, kFieldNames> fields{};
    size_t recordSize = 0;
    size_t at = kPreamble + 5;
    for (size_t f = 0; f < fieldCount; ++f, at += kFieldSize)
    {
        bytes.Check(at, kFieldSize, "field descriptor");
        char name[11] = {};
        std::memcpy(name, bytes.At(at), 10);
        const size_t width = bytes.Unsigned(at + 10, 1, "field width");
        const auto type = static_cast<unsigned>(bytes.Unsigned(at + 11, 1, "field type"));
        const auto scale = static_cast<int32_t>(bytes.Unsigned(at + 12, 4, "field scale"));
        for (int n = 0; n < kFieldNames; ++n)
        {
            if (std::strcmp(name, kNames[n]) != 0)
                continue;
            if (!IsInteger(type, width))
                throw std::runtime_error(std::string("star file: field ") + name + " is not an integer of its width");
            if (scale <= 0 && n != kHd)
                throw std::runtime_error(std::string("star file: field ") + name + " has no positive scale");
            fields[n] = {recordSize, width, type % 2 == 1, static_cast<double>(scale > 0 ? scale : 1), true};
        }
        recordSize += width;
    }
    for (int n = 0; n < kFieldNames; ++n)
        if (!fields[n].found)
            throw std::runtime_error(std::string("star file: no field ") + kNames[n]);

    const uint64_t entries = bytes.Unsigned(at, 4, "index count");
    at += 4;
    if (entries > (size - at) / kIndexEntrySize)
        throw std::runtime_error("star file: index past the end");
    // The records follow the index: no more of them than fit after it.
    const uint64_t room = (size - at - entries * kIndexEntrySize) / recordSize;
    std::vector<StarDataRecord> stars;
    for (uint64_t e = 0; e < entries; ++e, at += kIndexEntrySize)
    {
        const uint64_t offset = bytes.Unsigned(at + 4, 4, "index entry");
        const uint64_t count = bytes.Unsigned(at + 8, 4, "index entry");
        if (offset > size || count > (size - offset) / recordSize)
            throw std::runtime_error("star file: records of triangle " + std::to_string(e) + " past the end");
        if (count > room - stars.size())
            throw std::runtime_error("star file: the index counts more records than the file holds");
        for (uint64_t r = 0; r < count; ++r)
        {
            const uint8_t* record = bytes.At(static_cast<size_t>(offset + r * recordSize));
            StarDataRecord star;
            star.rightAscension = 15.0 * fields[kRightAscension].Value(record);
            star.declination = fields[kDeclination].Value(record);
            star.motionInRightAscension = fields[kMotionInRightAscension].Value(record);
            star.motionInDeclination = fields[kMotionInDeclination].Value(record);
            const int64_t hd = fields[kHd].Stored(record);
            star.hd = hd > 0 ? static_cast<uint32_t>(hd) : 0;
            star.magnitude = static_cast<float>(fields[kMagnitude].Value(record));
            star.colourIndex = static_cast<float>(fields[kColourIndex].Value(record));
            stars.push_back(star);
        }
    }
    return stars;
}

std::vector<StarDataRecord> StarDataFile::ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(path + ": cannot be read");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try
    {
        return Read(bytes.data(), bytes.size());
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error(path + ": " + error.what());
    }
}
