#pragma once

#include "Orbelline/Animation/AnimatedValue.h"

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgreVector.h>

#include <string>
#include <vector>

namespace Orbelline3D
{
// The tour camera's dynamic zoom (the camera holds it as its ZoomController).
// A base zoom wanders within the range of the base zone under the camera; a
// detailed zoom moves in where the mode's zoom map marks a place a little
// ahead and later back to a fresh base zoom. Zones come from the red channel
// of two equirectangular maps, "OrbellineBaseZoomMap.tga" and
// "ZoomMap-<mode>.tga", copied once when a map loads. Zooms run from -1
// (farthest) to 1. Render thread.
class COrbellineZoomController : public CTuningControlListener
{
public:
    enum Map
    {
        kBaseMap = 0,
        kDetailedMap = 1,
    };

    COrbellineZoomController();

    // Creates the keys under prefix + ".DynamicZoom." with the defaults when
    // missing and links them.
    void AddToTuning(TuningControl* control, const std::string& prefix);

    // Drops both maps, then loads the base map when its image exists.
    void LoadBaseZoomMap();
    // Drops the detailed map, then loads the mode's one when its image exists.
    void LoadZoomMap(const std::string& modeName);
    // The zone (0, 1 or 2) of the map's pixel at (u, v), both in [0, 1]; 0
    // without that map. A missing base map is looked for again, which drops
    // the detailed map as well.
    int SampleZoomMap(int which, float u, float v);

    // Holds z as the base zoom, ends a detailed zoom, and allows the next
    // detailed zoom only after the detailed interval.
    void ResetZoom(float z);
    // One frame: target is the globe point under the camera, direction its
    // travel (scene units, any length).
    void Update(const Ogre::Vector3& target, const Ogre::Vector3& direction);
    float GetCurrentZoom() const;

    // The speed of the controller's clocks and its look-ahead factor.
    void SetSpeed(float speed);

    bool HasMap(int which) const { return !MapOf(which).red.empty(); }
    bool IsDetailedActive() const { return m_DetailedActive; }
    const CAnimatedValue<float>& GetBaseZoom() const { return m_BaseZoom; }
    const CAnimatedValue<float>& GetDetailedZoom() const { return m_DetailedZoom; }
    const LocalClock& GetClock() const { return m_Clock; }

    // The map coordinates of a globe direction: u = (longitude + 180) / 360,
    // v = (90 - latitude) / 180.
    static void MapCoordinates(const Ogre::Vector3& direction, float& u, float& v);

private:
    // A map's red channel (0..1), rows from the top.
    struct ZoomMap
    {
        int width = 0;
        int height = 0;
        std::vector<float> red;
    };
    struct ZoomRange
    {
        float min;
        float max;
    };

    static bool ReadZoomMap(const std::string& name, ZoomMap& map);
    const ZoomMap& MapOf(int which) const { return which == kBaseMap ? m_BaseMap : m_DetailedMap; }
    void StartDetailedZoom(int zone, float now);
    void StartReturn(const ZoomRange& range, float now);
    void StartBaseChange(const ZoomRange& range, float now);

    ZoomMap m_BaseMap;
    ZoomMap m_DetailedMap;
    ZoomRange m_BaseZones[3] = {{-1.0f, 0.0f}, {-0.5f, 0.0f}, {0.0f, 0.2f}};
    float m_DetailedZooms[2] = {0.5f, 1.0f};
    CAnimatedValue<float> m_BaseZoom;
    CAnimatedValue<float> m_DetailedZoom;
    bool m_DetailedActive = false;
    int m_DetailedZone = 0;
    LocalClock m_Clock;
    float m_BaseChangeEnd;
    float m_ZoomInEnd = 0.0f;
    float m_ReturnEnd;
    float m_BaseZoomSpeed = 0.005f;
    float m_BaseDurationMin = 5.0f;
    float m_BaseDurationMax = 60.0f;
    float m_DetailedZoomSpeed = 0.2f;
    float m_DetailedMinimumTime = 5.0f;
    float m_BaseIntervalMin = 20.0f;
    float m_BaseIntervalMax = 40.0f;
    float m_CurrentBaseInterval;
    float m_DetailedInterval = 20.0f;
    float m_LookPointDisplacement = 1300.0f;
    float m_LookAheadFactor = 1.0f;
};
}
