#pragma once

#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One group of lamps as placed by the artist: the group's name, its texture
// and the lamps' world positions and unit directions (one per position).
struct LightRecord
{
    std::string name;
    std::string texture;
    std::vector<Ogre::Vector3> positions;
    std::vector<Ogre::Vector3> directions;
};

// Reads a lamp placement file ("PointLights.bin"): a size-prefixed list of at
// most 100 records, each a name and a texture of at most 30 bytes and lists
// of at most 100,000 positions and directions, little-endian. The file may
// come with downloaded content, so every read is checked: a size above its
// limit or a read past the end puts the reader into an error state in which
// that and every later value reads as 0 (counts 0, strings empty). A damaged
// file thus gives fewer or emptier records, never a failure.
class LightPlacementReader
{
public:
    static constexpr uint32_t kMaxRecords = 100;
    static constexpr uint32_t kMaxText = 30;
    static constexpr uint32_t kMaxPoints = 100000;

    LightPlacementReader(const uint8_t* data, size_t size);

    // Every record of the file, in file order. A record short of directions
    // gets (0, 0, 1) for the rest.
    std::vector<LightRecord> ReadAll();

    // A size prefix: one byte below 0x80; two bytes, 0x80 set and 0x40 clear;
    // else four bytes. 0 in the error state and above the limit.
    uint32_t ReadSize(uint32_t limit);
    std::string ReadText(uint32_t limit);
    std::vector<Ogre::Vector3> ReadPoints(uint32_t limit);

    bool Failed() const { return m_Failed; }

private:
    // The next bytes, or null (and the error state) when fewer are left.
    const uint8_t* Take(size_t count);

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
    bool m_Failed = false;
};
