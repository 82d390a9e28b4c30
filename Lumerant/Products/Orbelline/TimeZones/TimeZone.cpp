#include "Orbelline/TimeZones/TimeZone.h"

#include "Orbelline/TimeZones/TimeZoneOffset.h"

#include <BlobCursor.h>
#include <EngineException.h>
#include <EngineLog.h>
#include <util.h>

#include <OgreEntity.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace Orbelline3D
{
namespace
{
// 16-bit indices: every vertex a pick object's triangles name lies below this.
constexpr uint32_t kIndexLimit = 65536;

Ogre::Vector3 TimeZoneReadVector(BlobCursor& cursor)
{
    const float x = cursor.ReadF32();
    const float y = cursor.ReadF32();
    const float z = cursor.ReadF32();
    return Ogre::Vector3(x, y, z);
}

void Refuse(const BlobCursor& cursor, const std::string& what)
{
    ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, FormatString("%s at offset %zu.", what.c_str(), cursor.GetOffset()),
                  cursor.GetSource());
}

// Walks a copy of the cursor over a pick body (box, point, vertices,
// indices) and refuses one whose box is inverted or not finite, or whose
// indices leave its vertices or 16 bits.
void CheckPickBody(BlobCursor cursor)
{
    const Ogre::Vector3 minimum = TimeZoneReadVector(cursor);
    const Ogre::Vector3 maximum = TimeZoneReadVector(cursor);
    // The comparisons fail for NaN; the sum is not finite with an infinite corner.
    if (!(minimum.x <= maximum.x && minimum.y <= maximum.y && minimum.z <= maximum.z) ||
        !std::isfinite(minimum.x + minimum.y + minimum.z + maximum.x + maximum.y + maximum.z))
        Refuse(cursor, "Pick box not finite or inverted");
    cursor.ReadBytes(12);
    const uint32_t vertexCount = cursor.ReadU32();
    cursor.ReadBytes(uint64_t(vertexCount) * 12);
    const uint32_t indexCount = cursor.ReadU32();
    const uint8_t* indices = cursor.ReadBytes(uint64_t(indexCount) * 4);
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        const uint8_t* bytes = indices + size_t(i) * 4;
        const uint32_t index = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                               (uint32_t(bytes[3]) << 24);
        if (index >= kIndexLimit || index >= vertexCount)
            Refuse(cursor, FormatString("Pick index %u outside %u vertices", index, vertexCount));
    }
}
}

void ReadPointArray(BlobCursor& cursor, std::vector<Ogre::Vector3>& points)
{
    const uint32_t size = cursor.ReadU32();
    if (size % 12 != 0)
        Refuse(cursor, FormatString("Point array of %u bytes", size));
    const uint8_t* bytes = cursor.ReadBytes(size);
    points.resize(size / 12);
    for (size_t i = 0; i < points.size(); ++i)
        std::memcpy(points[i].ptr(), bytes + i * 12, 12);
}

void ReadTimeZoneFile(const uint8_t* data, size_t size, const std::string& source,
                      std::vector<Ogre::Vector3>& border, std::vector<std::unique_ptr<CTimeZone>>& zones)
{
    BlobCursor cursor(data, size, source);
    ReadPointArray(cursor, border);
    const uint32_t zoneCount = cursor.ReadU32();
    for (uint32_t i = 0; i < zoneCount; ++i)
        zones.push_back(CTimeZone::Read(cursor));
}

CTimeZone::CTimeZone(std::string zoneName, uint32_t zoneId)
    : utcOffset(getTimezoneOffset(zoneName))
    , id(zoneId)
    , name(std::move(zoneName))
{
}

std::unique_ptr<CTimeZone> CTimeZone::Read(BlobCursor& cursor)
{
    auto zone = std::make_unique<CTimeZone>();
    zone->id = cursor.ReadU32();
    cursor.ReadU32(); // the offset when the file was made: taken anew below
    cursor.ReadU32(); // reserved
    const uint32_t nameLength = cursor.ReadU32();
    const uint8_t* nameBytes = cursor.ReadBytes(nameLength);
    zone->name.assign(reinterpret_cast<const char*>(nameBytes), nameLength);
    cursor.ReadBytes((4 - nameLength % 4) % 4);
    ReadPointArray(cursor, zone->outline);
    const uint32_t pickCount = cursor.ReadU32();
    for (uint32_t i = 0; i < pickCount; ++i)
    {
        const float w = cursor.ReadF32();
        const float x = cursor.ReadF32();
        const float y = cursor.ReadF32();
        const float z = cursor.ReadF32();
        const Ogre::Vector3 position = TimeZoneReadVector(cursor);
        const Ogre::Vector3 scale = TimeZoneReadVector(cursor);
        CheckPickBody(cursor);
        zone->pickObjects.push_back(std::make_shared<CObjectPicker::CGeomObject>(
            cursor, std::unordered_set<uint32_t>(), position, Ogre::Quaternion(w, x, y, z), scale));
    }
    zone->utcOffset = getTimezoneOffset(zone->name);
    return zone;
}

void CTimeZone::AddEntity(Ogre::Entity* entity)
{
    auto object = std::make_shared<CObjectPicker::CGeomObject>(entity, std::unordered_set<uint32_t>());
    pickObjects.push_back(object);
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint16_t> indices;
    object->GetWorldGeometry(vertices, indices, false);
    if (vertices.empty())
        return;
    Polyline polyline{vertices.front()};
    for (size_t i = 1; i < vertices.size(); ++i)
    {
        if (vertices[i].squaredDistance(polyline.back()) > 1.0f)
            polyline.push_back(vertices[i]);
        else
            LogEngineMessage(FormatString("%s: Points too close (%s[%lu]).", __PRETTY_FUNCTION__,
                                          entity->getName().c_str(), static_cast<unsigned long>(i)));
    }
    LogEngineMessage(FormatString("%s: Added %lu points from %s", __PRETTY_FUNCTION__,
                                  static_cast<unsigned long>(polyline.size()), entity->getName().c_str()));
    polylines.push_back(std::move(polyline));
}
}
