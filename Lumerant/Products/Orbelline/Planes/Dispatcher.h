#pragma once

#include <OgreSingleton.h>
#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orbelline3D
{
class CPlane;

// A latitude-longitude square on the globe that planes fly to, and the zones
// a plane may head for after it.
struct TargetZone
{
    // Degrees, the square's south-western corner.
    float latitude = 0.0f;
    float longitude = 0.0f;
    // Degrees, the side in latitude and in longitude.
    float size = 0.0f;
    std::vector<int64_t> targets;
};

// One entry of a plane's route: the zone of a target (-1 for the start of a
// flight) and the point in the world.
struct RoutePoint
{
    int64_t zone = -1;
    Ogre::Vector3 point = Ogre::Vector3::ZERO;
};

// Chooses where the globe's planes fly: every target is a random point in a
// target zone, picked among the zones the plane may head for that are 20 to
// 100 degrees away and need the smallest turns. Holds the route (departure
// point, present target) of every flying plane. One instance serves the
// process: the first planes layer makes it and it is never destroyed, so the
// zones file is read once. Render and load thread of the globe only.
class CDispatcher : public Ogre::Singleton<CDispatcher>
{
public:
    static constexpr const char* kZonesFile = "PlaneZones.txt";

    // The process's dispatcher, made with the zones of kZonesFile when none exists yet.
    static CDispatcher& Instance();

    // The zones of a zones file: a line "Z:" TAB name starts a zone, the next
    // line holds longitude, latitude and size, the one after it the target
    // zone numbers. A malformed zone keeps what was read before the fault
    // and is logged once. The engine's exception when the file is missing.
    static std::vector<TargetZone> ReadTargetZones(const std::string& fileName);

    void LoadTargetZones();
    // The zones a plane at position with heading may head for after zone.
    std::vector<int64_t> GetCandidateZones(const Ogre::Vector3& position, const Ogre::Vector3& heading,
                                           int64_t zone) const;
    // The plane's route from where it stands to its first target; false,
    // and no route, when there is no zone to fly to.
    bool AddPlane(CPlane* plane);
    // Takes the next target once the plane is within 1000 units of its target.
    void UpdateTarget(CPlane* plane);
    void RemovePlane(CPlane* plane);

    // The route of a flying plane; null for a plane without one.
    const std::vector<RoutePoint>* FindRoute(const CPlane* plane) const;
    std::vector<TargetZone>& Zones() { return m_Zones; }

private:
    // One zone drawn from the candidates; -1 when there is nothing to draw from.
    int64_t PickZone(const std::vector<int64_t>& candidates);
    // A random point of the zone at radius from the centre.
    Ogre::Vector3 DrawTarget(int64_t zone, float radius) const;

    std::vector<TargetZone> m_Zones;
    std::map<CPlane*, std::vector<RoutePoint>> m_Routes;
    bool m_NothingToDrawLogged = false;
};
}
