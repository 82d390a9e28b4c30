#pragma once

#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Orbelline3D
{
class CTimeZone;

// A list of border points that draws every shared border once: it keeps
// the points it has seen, each under two integer keys (its coordinates
// truncated, and truncated after adding 0.1), so that a point two zones
// share counts as seen whichever zone brings it first.
class COutlineList
{
public:
    std::vector<Ogre::Vector3> points;

    // Records the point when it is new; answers whether it was seen before.
    bool See(const Ogre::Vector3& point);

private:
    using Key = std::array<int32_t, 3>;
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };

    std::unordered_set<Key, KeyHash> m_Seen;
};

// Appends the zone's polylines to the list: runs of points the list has not
// seen, each from the seen point before it to the seen point after it, with
// a separator before each run; a ring that starts with a new point is closed
// back to it.
void AppendOutline(COutlineList& destination, const CTimeZone& zone);
}
