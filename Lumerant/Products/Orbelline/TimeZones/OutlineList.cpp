#include "Orbelline/TimeZones/OutlineList.h"

#include "Orbelline/TimeZones/TimeZone.h"

namespace Orbelline3D
{
namespace
{
std::array<int32_t, 3> Truncated(const Ogre::Vector3& point, float shift)
{
    return {static_cast<int32_t>(point.x + shift), static_cast<int32_t>(point.y + shift),
            static_cast<int32_t>(point.z + shift)};
}
}

size_t COutlineList::KeyHash::operator()(const Key& key) const
{
    uint64_t hash = 1469598103934665603ull;
    for (int32_t value : key)
        hash = (hash ^ static_cast<uint32_t>(value)) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

bool COutlineList::See(const Ogre::Vector3& point)
{
    const Key plain = Truncated(point, 0.0f);
    const Key shifted = Truncated(point, 0.1f);
    if (m_Seen.count(plain) || m_Seen.count(shifted))
        return true;
    m_Seen.insert(plain);
    m_Seen.insert(shifted);
    return false;
}

void AppendOutline(COutlineList& destination, const CTimeZone& zone)
{
    std::vector<Ogre::Vector3>& out = destination.points;
    for (const CTimeZone::Polyline& polyline : zone.polylines)
    {
        Ogre::Vector3 previous = Ogre::Vector3::ZERO;
        bool open = false;
        bool firstNew = false;
        const size_t last = polyline.size() - 1;
        for (size_t j = 0; j < polyline.size(); ++j)
        {
            const Ogre::Vector3& point = polyline[j];
            if (destination.See(point))
            {
                if (open)
                {
                    out.push_back(point);
                    open = false;
                }
                else if (j == last && firstNew)
                {
                    out.push_back(Ogre::Vector3::ZERO);
                    out.push_back(point);
                    out.push_back(polyline[0]);
                }
                previous = point;
                continue;
            }
            if (!open)
            {
                out.push_back(Ogre::Vector3::ZERO);
                if (previous.squaredLength() > 1.0f)
                    out.push_back(previous);
                open = true;
            }
            out.push_back(point);
            if (j == 0)
                firstNew = true;
            if (j == last)
                out.push_back(polyline[0]);
        }
    }
}
}
