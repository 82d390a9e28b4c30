#include "Common/Effects/ParticleLights/LightPlacementReader.h"

#include <cstring>

LightPlacementReader::LightPlacementReader(const uint8_t* data, size_t size)
    : m_Data(data)
    , m_Size(data ? size : 0)
{
}

const uint8_t* LightPlacementReader::Take(size_t count)
{
    if (m_Failed || count > m_Size - m_Offset)
    {
        m_Failed = true;
        return nullptr;
    }
    const uint8_t* bytes = m_Data + m_Offset;
    m_Offset += count;
    return bytes;
}

uint32_t LightPlacementReader::ReadSize(uint32_t limit)
{
    const uint8_t* first = Take(1);
    if (!first)
        return 0;
    uint32_t value = first[0];
    if (value >= 0x80)
    {
        if ((value & 0x40) == 0)
        {
            const uint8_t* rest = Take(1);
            value = rest ? ((value & 0x7F) << 8) | rest[0] : 0;
        }
        else
        {
            const uint8_t* rest = Take(3);
            value = rest ? ((value & 0x3F) << 24) | (uint32_t(rest[0]) << 16) | rest[1] | (uint32_t(rest[2]) << 8) : 0;
        }
    }
    if (value > limit)
        m_Failed = true;
    return m_Failed ? 0 : value;
}

std::string LightPlacementReader::ReadText(uint32_t limit)
{
    const uint32_t length = ReadSize(limit);
    const uint8_t* bytes = Take(length);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), length) : std::string();
}

std::vector<Ogre::Vector3> LightPlacementReader::ReadPoints(uint32_t limit)
{
    const uint32_t count = ReadSize(limit);
    const uint8_t* bytes = Take(size_t(count) * 3 * sizeof(float));
    std::vector<Ogre::Vector3> points;
    if (!bytes)
        return points;
    points.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(points[i].ptr(), bytes + size_t(i) * 3 * sizeof(float), 3 * sizeof(float));
    return points;
}

std::vector<LightRecord> LightPlacementReader::ReadAll()
{
    const uint32_t count = ReadSize(kMaxRecords);
    std::vector<LightRecord> records(count);
    for (LightRecord& record : records)
    {
        record.name = ReadText(kMaxText);
        record.texture = ReadText(kMaxText);
        record.positions = ReadPoints(kMaxPoints);
        record.directions = ReadPoints(kMaxPoints);
        record.directions.resize(std::max(record.directions.size(), record.positions.size()), Ogre::Vector3::UNIT_Z);
    }
    return records;
}
