#include "Orbelline/StarrySky/Constellation.h"

#include "Orbelline/StarrySky/SceneObjectIds.h"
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
float SiderealAtJ2000()
{
    static const float g = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));
    return g;
}
}

CConstellation::CConstellation(const std::string& name, Ogre::SceneManager* sceneManager, const CStarrySky* sky)
    : CStarrySkyPickObject(SceneObjectIds(name))
    , m_SceneManager(sceneManager)
    , m_Sky(sky)
    , m_Name(name)
{
}

Ogre::Vector3 CConstellation::GetPosition() const
{
    return SkyFrameRotation.Inverse() * m_CentrePoint;
}

CConstellation::Extent CConstellation::FigureExtent() const
{
    Extent extent;
    const std::vector<CStarrySky::StarEntry>& stars = m_Sky->GetStars();
    for (const Strips* set : {&linesA, &linesB})
        for (const std::vector<uint32_t>& strip : *set)
            for (const uint32_t index : strip)
            {
                const StarRecord& star = *stars.at(index).record;
                extent.minRa = std::min(extent.minRa, star.rightAscension);
                extent.maxRa = std::max(extent.maxRa, star.rightAscension);
                extent.minDec = std::min(extent.minDec, star.declination);
                extent.maxDec = std::max(extent.maxDec, star.declination);
                if (star.rightAscension > 180.0f)
                    extent.smallestAbove180 = std::min(extent.smallestAbove180, star.rightAscension);
                else
                    extent.largestUpTo180 = std::max(extent.largestUpTo180, star.rightAscension);
            }
    return extent;
}

// A figure whose right ascensions span more than 180 degrees straddles 0 h:
// it runs from the smallest above 180 over 0 h to the largest up to 180.
float CConstellation::Extent::West() const
{
    return maxRa - minRa > 180.0f ? smallestAbove180 : minRa;
}

float CConstellation::Extent::East() const
{
    return maxRa - minRa > 180.0f ? largestUpTo180 + 360.0f : maxRa;
}

Ogre::Vector3 CConstellation::SkyPoint(float declination, float rightAscension) const
{
    Ogre::Vector3 point;
    SphericalToCartesian(point, declination, rightAscension, CStarrySky::kRadius);
    return point;
}

void CConstellation::ComputeCentre()
{
    const Extent e = FigureExtent();
    float rightAscension = (e.West() + e.East()) / 2.0f;
    if (rightAscension >= 360.0f)
        rightAscension -= 360.0f;
    m_CentreDeclination = (e.maxDec + e.minDec) / 2.0f;
    m_CentreRightAscension = rightAscension - SiderealAtJ2000();
    m_CentrePoint = SkyPoint(m_CentreDeclination, m_CentreRightAscension);
}

void CConstellation::CreateImage(TuningControl* tuning, Ogre::Entity* artwork, Ogre::SceneNode* parent)
{
    ComputeCentre();
    const Extent e = FigureExtent();
    const float g = SiderealAtJ2000();
    const Ogre::Vector3 a = SkyPoint(e.maxDec, e.West() - g);
    const Ogre::Vector3 b = SkyPoint(e.maxDec, e.East() - g);
    const Ogre::Vector3 c = SkyPoint(e.minDec, e.East() - g);
    // The artwork's quad spans 512 units a side.
    const float size = std::max((a - b).length(), (c - b).length()) * 0.001953125f;
    m_Image.Init(parent, this, tuning, artwork, (a + c) / 2.0f, size);
    m_ImageCreated = true;
}

bool CConstellation::IsInView(const Ogre::Vector3& cameraPosition, const Ogre::Vector3& viewDirection,
                              const Ogre::Quaternion& skyRotation) const
{
    const float viewAngle = CConstellationImage::SharedSettings().viewAngle;
    const float g = SiderealAtJ2000();
    const std::vector<CStarrySky::StarEntry>& stars = m_Sky->GetStars();
    for (const std::vector<uint32_t>& strip : linesB)
        for (const uint32_t index : strip)
        {
            const StarRecord& star = *stars.at(index).record;
            const Ogre::Vector3 p = skyRotation * SkyPoint(star.declination, star.rightAscension - g);
            const float cosine = std::clamp((p - cameraPosition).normalisedCopy().dotProduct(viewDirection), -1.0f, 1.0f);
            if (std::acos(cosine) < viewAngle)
                return true;
        }
    return false;
}

void CConstellation::ShiftCentre(float declination, float rightAscension)
{
    m_CentrePoint = SkyPoint(m_CentreDeclination + declination, m_CentreRightAscension + rightAscension);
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
