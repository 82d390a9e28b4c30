#pragma once

#include "Orbelline/Picker/GeomObject.h"

#include <OgreVector.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BlobCursor;

namespace Ogre
{
class Entity;
}

namespace Orbelline3D
{
// One time zone of the globe: its pick geometry, its border (points with
// separators, squared length below 1, between polylines) and its offset
// from UTC now. The name is the identifier ICU knows it by.
class CTimeZone
{
public:
    using Polyline = std::vector<Ogre::Vector3>;

    CTimeZone() = default;
    // A zone of the scene-file form: the offset is taken now.
    CTimeZone(std::string zoneName, uint32_t zoneId);

    // Reads one zone record of the precomputed file and moves the cursor past
    // it; the offset is taken now. A field past the data, a size that is no
    // multiple of 12 or an index outside its vertices raises the engine
    // exception before anything is kept.
    static std::unique_ptr<CTimeZone> Read(BlobCursor& cursor);

    // The entity's geometry as a pick object and its vertices, in order, as
    // one border polyline (a vertex within 1 of the one before is left out).
    void AddEntity(Ogre::Entity* entity);

    std::vector<std::shared_ptr<CObjectPicker::CGeomObject>> pickObjects;
    // Filled only from the scene file, emptied once the borders are built.
    std::vector<Polyline> polylines;
    Polyline outline;
    int32_t utcOffset = 0;
    uint32_t id = 0;
    std::string name;
};

// Whether a point of a border list ends a polyline rather than lying on it.
inline bool IsSeparator(const Ogre::Vector3& point)
{
    return point.squaredLength() < 1.0f;
}

// Reads the whole precomputed file: the border points and the zone records
// in file order. Raises the engine exception on anything not well formed;
// the outputs are then to be dropped.
void ReadTimeZoneFile(const uint8_t* data, size_t size, const std::string& source,
                      std::vector<Ogre::Vector3>& border, std::vector<std::unique_ptr<CTimeZone>>& zones);

// Reads a size-prefixed array of points (the size in bytes, a multiple of
// 12) into points; raises on a size past the data or no multiple of 12.
void ReadPointArray(BlobCursor& cursor, std::vector<Ogre::Vector3>& points);
}
