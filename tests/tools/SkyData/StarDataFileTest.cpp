// The reader of the sky atlas's binary star files: the installed files give
// the known stars at their places, and bad bytes are refused with a reason.
#include "ErrorText.h"

#include <StarDataFile.h>

#include <SkyData.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
void PutU(std::vector<uint8_t>& bytes, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

struct FieldSpec
{
    const char* name;
    uint8_t width;
    uint8_t type;
    int32_t scale;
};

// A star file of the atlas's layout: two stars in one triangle, a field
// the reader does not use between the ones it does.
const FieldSpec kFields[] = {{"RA", 4, 5, 1000000}, {"Dec", 4, 5, 100000}, {"dRA", 4, 5, 10},
                             {"dDec", 4, 5, 10},    {"spare", 2, 7, 0},     {"HD", 4, 5, 10},
                             {"mag", 2, 3, 100},    {"bv_index", 2, 3, 100}};

std::vector<uint8_t> SmallFile(const std::vector<FieldSpec>& fields = std::vector<FieldSpec>(std::begin(kFields),
                                                                                          std::end(kFields)))
{
    std::vector<uint8_t> bytes(124, 0);
    const char text[] = "A small star file.";
    std::memcpy(bytes.data(), text, sizeof text);
    bytes.insert(bytes.end(), {'S', 'K', 1});
    PutU(bytes, fields.size(), 2);
    size_t recordSize = 0;
    for (const FieldSpec& field : fields)
    {
        char name[10] = {};
        std::strncpy(name, field.name, sizeof name);
        bytes.insert(bytes.end(), name, name + sizeof name);
        bytes.insert(bytes.end(), {field.width, field.type});
        PutU(bytes, static_cast<uint32_t>(field.scale), 4);
        recordSize += field.width;
    }
    PutU(bytes, 1, 4);
    const size_t recordsAt = bytes.size() + 12 + 5;
    PutU(bytes, 0, 4);
    PutU(bytes, recordsAt, 4);
    PutU(bytes, 2, 4);
    bytes.insert(bytes.end(), {0x20, 0x03, 0x03, 0x02, 0x00});
    // Sirius as the atlas stores it, and a star south of the equator with
    // no HD number and a negative colour index.
    const int64_t stars[2][7] = {{6752569, -1671314, -5460, -12231, 48915, -144, 0},
                                 {12000000, -4500000, 0, 0, 0, 450, -25}};
    for (const auto& star : stars)
        for (size_t f = 0, value = 0; f < fields.size(); ++f)
            PutU(bytes, static_cast<uint64_t>(fields[f].type == 7 ? 0 : star[value++]), fields[f].width);
    EXPECT_EQ(recordsAt + 2 * recordSize, bytes.size());
    return bytes;
}
}

TEST(StarDataFileTest, ReadsTheFieldsTheHeaderDescribes)
{
    const std::vector<uint8_t> bytes = SmallFile();
    const std::vector<StarDataRecord> stars = StarDataFile::Read(bytes.data(), bytes.size());
    ASSERT_EQ(2u, stars.size());
    EXPECT_NEAR(101.288535, stars[0].rightAscension, 1e-6) << "hours times 15";
    EXPECT_NEAR(-16.71314, stars[0].declination, 1e-6);
    EXPECT_NEAR(-546.0, stars[0].motionInRightAscension, 1e-9);
    EXPECT_NEAR(-1223.1, stars[0].motionInDeclination, 1e-9);
    EXPECT_EQ(48915u, stars[0].hd) << "the number is not scaled";
    EXPECT_FLOAT_EQ(-1.44f, stars[0].magnitude);
    EXPECT_EQ(0u, stars[1].hd);
    EXPECT_NEAR(180.0, stars[1].rightAscension, 1e-9);
    EXPECT_FLOAT_EQ(-0.25f, stars[1].colourIndex);
}

// Every cut of the file is refused, as are a foreign byte order, a missing
// field, a field that is not an integer of its width and an index that
// points past the end or counts more records than the file holds.
TEST(StarDataFileTest, BadBytesAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = SmallFile();
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(StarDataFile::Read(good.data(), cut), std::runtime_error) << cut;

    std::vector<FieldSpec> noColour(std::begin(kFields), std::end(kFields) - 1);
    noColour.push_back({"bv", 2, 3, 100});
    std::vector<FieldSpec> textMagnitude(std::begin(kFields), std::end(kFields));
    textMagnitude[6].type = 7;
    std::vector<FieldSpec> wideMagnitude(std::begin(kFields), std::end(kFields));
    wideMagnitude[6].width = 4;
    std::vector<FieldSpec> noScale(std::begin(kFields), std::end(kFields));
    noScale[1].scale = 0;
    const size_t indexAt = 124 + 5 + 16 * std::size(kFields) + 4;
    std::vector<uint8_t> farOffset = good;
    farOffset[indexAt + 4 + 2] = 0x10;
    std::vector<uint8_t> manyRecords = good;
    manyRecords[indexAt + 8] = 3;
    std::vector<uint8_t> bigEndian = good;
    std::swap(bigEndian[124], bigEndian[125]);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {{"no colour index", SmallFile(noColour), "no field bv_index"},
                 {"magnitude as text", SmallFile(textMagnitude), "mag is not an integer"},
                 {"magnitude wider than its type", SmallFile(wideMagnitude), "mag is not an integer"},
                 {"declination without scale", SmallFile(noScale), "Dec has no positive scale"},
                 {"records far past the end", farOffset, "past the end"},
                 {"a record past the end", manyRecords, "past the end"},
                 {"big-endian mark", bigEndian, "\"SK\""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string error = ErrorText([&c] { StarDataFile::Read(c.bytes.data(), c.bytes.size()); });
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    }
}

// Two triangles whose index entries both name the whole record area would
// read the records twice; more than the file can hold is refused.
TEST(StarDataFileTest, AnIndexCountingRecordsTwiceIsRefused)
{
    std::vector<uint8_t> bytes = SmallFile();
    const size_t indexAt = 124 + 5 + 16 * std::size(kFields);
    // Room for a second entry repeating the first, the records after it.
    std::vector<uint8_t> twice(bytes.begin(), bytes.begin() + indexAt);
    PutU(twice, 2, 4);
    const size_t recordsAt = indexAt + 4 + 24 + 5;
    for (int entry = 0; entry < 2; ++entry)
    {
        PutU(twice, entry, 4);
        PutU(twice, recordsAt, 4);
        PutU(twice, 2, 4);
    }
    twice.insert(twice.end(), bytes.begin() + indexAt + 4 + 12, bytes.end());
    ASSERT_EQ(recordsAt + 2 * 26, twice.size());
    EXPECT_THROW(StarDataFile::Read(twice.data(), twice.size()), std::runtime_error);
}

TEST(StarDataFileTest, AMissingFileIsNamed)
{
    const std::string error = ErrorText([] { StarDataFile::ReadFile("/nonexistent/namedstars.dat"); });
    EXPECT_NE(std::string::npos, error.find("/nonexistent/namedstars.dat")) << error;
}

// The installed files: the known stars with the numbers, places,
// magnitudes and colour indices the reader gives them.
TEST(StarDataFileTest, TheAtlasFilesGiveTheKnownStars)
{
    std::vector<StarDataRecord> stars = StarDataFile::ReadFile(std::string(SkyData::kAtlasFolder) + "/namedstars.dat");
    const std::vector<StarDataRecord> unnamed =
        StarDataFile::ReadFile(std::string(SkyData::kAtlasFolder) + "/unnamedstars.dat");
    stars.insert(stars.end(), unnamed.begin(), unnamed.end());
    EXPECT_GT(stars.size(), 40000u);
    const struct
    {
        uint32_t hd;
        double rightAscension, declination;
        float magnitude, colourIndex;
    } known[] = {{48915, 101.2885, -16.7131, -1.44f, 0.0f},
                 {39801, 88.7929, 7.4070, 0.57f, 1.74f},
                 {8890, 37.9462, 89.2641, 2.0f, 0.62f}};
    for (const auto& star : known)
    {
        SCOPED_TRACE(star.hd);
        const auto found = std::find_if(stars.begin(), stars.end(),
                                        [&star](const StarDataRecord& record) { return record.hd == star.hd; });
        ASSERT_NE(stars.end(), found);
        EXPECT_NEAR(star.rightAscension, found->rightAscension, 1e-3);
        EXPECT_NEAR(star.declination, found->declination, 1e-3);
        EXPECT_NEAR(star.magnitude, found->magnitude, 1e-3);
        EXPECT_NEAR(star.colourIndex, found->colourIndex, 1e-3);
    }
}
