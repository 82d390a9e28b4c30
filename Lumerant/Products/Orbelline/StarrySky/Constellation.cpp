#include "Orbelline/StarrySky/Constellation.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/StarrySky/SkyFrameRotation.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <Common/Astronomy/AstronomicalSeries.h>

#include <GeometryHelpers.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>

namespace Orbelline3D
{
namespace
{
std::unordered_set<uint32_t> IdsOf(const std::string& name)
{
    std::unordered_set<uint32_t> ids;
    if (CObjectsDB* database = CObjectsDB::getSingletonPtr())
        for (const int32_t id : database->GetSceneObjectIDs(name))
            ids.insert(static_cast<uint32_t>(id));
    return ids;
}

float SiderealAtJ2000()
{
    static const float g = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));
    return g;
}
}

CConstellation::CConstellation(const std::string& name, Ogre::SceneManager* sceneManager, const CStarrySky* sky)
    : CStarrySkyPickObject(IdsOf(name))
    , m_SceneManager(sceneManager)
    , m_Sky(sky)
    , m_Name(name)
{
}

Ogre::Vector3 CConstellation::GetPosition() const
{
    return SkyFrameRotation.Inverse() * m_CentrePoint;
}

void CConstellation::ComputeCentre()
{
    float minRa = 1000.0f, maxRa = -1000.0f, minDec = 1000.0f, maxDec = -1000.0f;
    float smallestAbove180 = 1000.0f;
    const std::vector<CStarrySky::StarEntry>& stars = m_Sky->GetStars();
    for (const Strips* set : {&linesA, &linesB})
        for (const std::vector<uint32_t>& strip : *set)
            for (const uint32_t index : strip)
            {
                const StarRecord& star = *stars.at(index).record;
                minRa = std::min(minRa, star.rightAscension);
                maxRa = std::max(maxRa, star.rightAscension);
                minDec = std::min(minDec, star.declination);
                maxDec = std::max(maxDec, star.declination);
                if (star.rightAscension > 180.0f)
                    smallestAbove180 = std::min(smallestAbove180, star.rightAscension);
            }
    float rightAscension;
    if (maxRa - minRa > 180.0f)
    {
        // The figure straddles 0 h: the middle of the gap's far side.
        rightAscension = minRa / 2.0f + 180.0f + smallestAbove180 / 2.0f;
        if (rightAscension >= 360.0f)
            rightAscension -= 360.0f;
    }
    else
    {
        rightAscension = (maxRa + minRa) / 2.0f;
    }
    m_CentreDeclination = (maxDec + minDec) / 2.0f;
    m_CentreRightAscension = rightAscension - SiderealAtJ2000();
    float latitude = m_CentreDeclination;
    float longitude = m_CentreRightAscension;
    SphericalToCartesian(m_CentrePoint, latitude, longitude, CStarrySky::kRadius);
}

CObjectPicker::Hit CConstellation::IntersectLocal(const Ogre::Ray& ray, float, float) const
{
    namespace bg = boost::geometry;
    using Point = bg::model::d2::point_xy<double>;
    CObjectPicker::Hit result;
    const Ogre::Vector3 origin = ray.getOrigin();
    const Ogre::Vector3 direction = ray.getDirection();
    if (direction.dotProduct((m_CentrePoint - origin).normalisedCopy()) < 0.0f)
        return result;
    // Look down the ray: the boundary and the point where the ray meets the
    // sky, flattened onto the plane across it.
    const Ogre::Quaternion q = direction.getRotationTo(Ogre::Vector3::NEGATIVE_UNIT_Z);
    if (boundary.size() < 3)
        return result;
    bg::model::polygon<Point> polygon;
    for (size_t i = 0; i <= boundary.size(); ++i)
    {
        const Ogre::Vector3 flat = q * boundary[i % boundary.size()];
        bg::append(polygon.outer(), Point(flat.x, flat.y));
    }
    const Ogre::Vector3 start = q * origin;
    const Ogre::Vector3 along = (q * direction).normalisedCopy();
    const Point probe(start.x + 3e8 * along.x, start.y + 3e8 * along.y);
    if (!bg::within(probe, polygon))
        return result;
    result.hit = true;
    result.point = direction.normalisedCopy() * CStarrySky::kRadius;
    return result;
}
}
