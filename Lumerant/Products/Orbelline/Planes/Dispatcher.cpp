#include "Orbelline/Planes/Dispatcher.h"

#include "Orbelline/Planes/Plane.h"

#include <EngineLog.h>
#include <GeometryHelpers.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

template <>
Orbelline3D::CDispatcher* Ogre::Singleton<Orbelline3D::CDispatcher>::msSingleton = nullptr;

namespace Orbelline3D
{
namespace
{
const float kDispatcherDegrees = 57.29578f;
const float kSquaredArrivalDistance = 1000000.0f;
const float kNearestArc = 20.0f;
const float kFarthestArc = 100.0f;
// Degrees; the float positions of a zone exactly at a bound give its arc to about 1e-5 degrees.
const float kArcNoise = 1e-3f;

// A whole token as a finite decimal number; throws otherwise.
float DispatcherReadFloat(const std::string& token)
{
    float value = 0.0f;
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, value, std::chars_format::general);
    if (token.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        throw std::invalid_argument("not a number: " + token);
    return value;
}

// A whole token as a decimal integer with an optional sign; throws otherwise.
int64_t ReadZoneNumber(const std::string& token)
{
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+')
        ++begin;
    int64_t value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (begin == end || result.ec != std::errc() || result.ptr != end)
        throw std::invalid_argument("not a zone number: " + token);
    return value;
}

bool IsHeader(const std::vector<std::string>& row)
{
    return row.size() >= 2 && row[0] == "Z:";
}

// The arc between two directions in degrees.
float ArcDegrees(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    const float cosine = a.dotProduct(b) / std::max(a.length() * b.length(), 1e-6f);
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDispatcherDegrees;
}

// The direction along the sphere from position toward point.
Ogre::Vector3 SurfaceDirection(const Ogre::Vector3& position, const Ogre::Vector3& point)
{
    return (position - point).crossProduct(position).crossProduct(position).normalisedCopy();
}
}

CDispatcher& CDispatcher::Instance()
{
    if (CDispatcher* dispatcher = getSingletonPtr())
        return *dispatcher;
    // Lives for the process: later runs of the globe reuse the zones.
    auto* dispatcher = new CDispatcher();
    dispatcher->LoadTargetZones();
    return *dispatcher;
}

std::vector<TargetZone> CDispatcher::ReadTargetZones(const std::string& fileName)
{
    const std::vector<std::vector<std::string>> rows = LoadTableFromFile(fileName, "\t", 0);
    std::vector<TargetZone> zones;
    size_t line = 0;
    while (line < rows.size())
    {
        if (!IsHeader(rows[line]))
        {
            ++line;
            continue;
        }
        if (++line >= rows.size())
            break;
        zones.emplace_back();
        TargetZone& zone = zones.back();
        try
        {
            const std::vector<std::string>& numbers = rows[line];
            zone.longitude = DispatcherReadFloat(numbers.at(0));
            zone.latitude = DispatcherReadFloat(numbers.at(1));
            zone.size = DispatcherReadFloat(numbers.at(2));
            if (++line >= rows.size())
                break;
            for (const std::string& token : rows[line])
                zone.targets.push_back(ReadZoneNumber(token));
        }
        catch (const std::exception&)
        {
            LogEngineMessage(FormatString("%s: Exception while reading zones.", __PRETTY_FUNCTION__));
        }
        ++line;
    }
    return zones;
}

void CDispatcher::LoadTargetZones()
{
    m_Zones = ReadTargetZones(kZonesFile);
}

std::vector<int64_t> CDispatcher::GetCandidateZones(const Ogre::Vector3& position, const Ogre::Vector3& heading,
                                                     int64_t zone) const
{
    const bool fromZone = zone >= 0 && zone < static_cast<int64_t>(m_Zones.size());
    std::vector<std::pair<int64_t, float>> turns;
    for (size_t i = 0; i < m_Zones.size(); ++i)
    {
        if (fromZone)
        {
            const std::vector<int64_t>& allowed = m_Zones[zone].targets;
            if (std::find(allowed.begin(), allowed.end(), static_cast<int64_t>(i)) == allowed.end())
                continue;
        }
        float latitude = m_Zones[i].latitude;
        float longitude = m_Zones[i].longitude;
        Ogre::Vector3 centre;
        SphericalToCartesian(centre, latitude, longitude, 1.0f);
        // Strictly between the bounds: an arc within float noise of one counts as on it.
        const float arc = ArcDegrees(centre, position);
        if (!(arc > kNearestArc + kArcNoise && arc < kFarthestArc - kArcNoise))
            continue;
        const Ogre::Vector3 toward = SurfaceDirection(position, centre * position.length());
        turns.emplace_back(static_cast<int64_t>(i), ArcDegrees(heading, toward));
    }
    std::vector<int64_t> result;
    if (turns.empty())
    {
        // A number that names no zone is never a place to fly to.
        if (fromZone)
            std::copy_if(m_Zones[zone].targets.begin(), m_Zones[zone].targets.end(), std::back_inserter(result),
                         [this](int64_t target) { return target >= 0 && target < static_cast<int64_t>(m_Zones.size()); });
        else if (!m_Zones.empty())
            result.push_back(Rand15() % static_cast<int64_t>(m_Zones.size()));
        return result;
    }
    std::sort(turns.begin(), turns.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (size_t i = 0; i < std::min<size_t>(3, turns.size()); ++i)
        result.push_back(turns[i].first);
    return result;
}

int64_t CDispatcher::PickZone(const std::vector<int64_t>& candidates)
{
    if (candidates.empty())
    {
        if (!m_NothingToDrawLogged)
            LogEngineMessage(FormatString("%s: No target zone to fly to.", __PRETTY_FUNCTION__));
        m_NothingToDrawLogged = true;
        return -1;
    }
    return candidates[Rand15() % candidates.size()];
}

Ogre::Vector3 CDispatcher::DrawTarget(int64_t zone, float radius) const
{
    const float u1 = RandomFloat(0.0f, 1.0f);
    const float u2 = RandomFloat(0.0f, 1.0f);
    const TargetZone& target = m_Zones[zone];
    float latitude = target.latitude + u2 * target.size;
    float longitude = target.longitude + u1 * target.size;
    Ogre::Vector3 point;
    return SphericalToCartesian(point, latitude, longitude, radius);
}

bool CDispatcher::AddPlane(CPlane* plane)
{
    const Ogre::SceneNode* node = plane->GetNode();
    const Ogre::Vector3 position = node->getPosition();
    const int64_t zone = PickZone(GetCandidateZones(position, plane->GetHeading(), -1));
    if (zone < 0)
        return false;
    std::vector<RoutePoint> route(2);
    route[0] = {-1, position};
    route[1] = {zone, DrawTarget(zone, position.length())};
    m_Routes[plane] = route;
    return true;
}

void CDispatcher::UpdateTarget(CPlane* plane)
{
    auto found = m_Routes.find(plane);
    if (found == m_Routes.end())
        return;
    std::vector<RoutePoint>& route = found->second;
    const Ogre::Vector3 position = plane->GetNode()->getPosition();
    if (position.squaredDistance(route[1].point) >= kSquaredArrivalDistance)
        return;
    route[0] = route[1];
    std::vector<int64_t> candidates = GetCandidateZones(position, plane->GetHeading(), route[1].zone);
    if (candidates.empty() && !m_Zones.empty())
        candidates = GetCandidateZones(position, plane->GetHeading(), -1);
    const int64_t zone = PickZone(candidates);
    if (zone < 0)
        return;
    route[1] = {zone, DrawTarget(zone, position.length())};
}

void CDispatcher::RemovePlane(CPlane* plane)
{
    m_Routes.erase(plane);
}

const std::vector<RoutePoint>* CDispatcher::FindRoute(const CPlane* plane) const
{
    auto found = m_Routes.find(const_cast<CPlane*>(plane));
    return found == m_Routes.end() ? nullptr : &found->second;
}
}
