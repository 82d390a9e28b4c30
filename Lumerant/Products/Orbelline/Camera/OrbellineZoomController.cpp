#include "Orbelline/Camera/OrbellineZoomController.h"

#include "Orbelline/Animation/ClockSpeed.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <GeometryHelpers.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreException.h>
#include <OgreImage.h>
#include <OgreResourceGroupManager.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orbelline3D
{
namespace
{
const char* const kBaseMapName = "OrbellineBaseZoomMap.tga";
const float kNever = std::numeric_limits<float>::lowest();
}

COrbellineZoomController::COrbellineZoomController()
    : m_BaseChangeEnd(kNever)
    , m_ReturnEnd(kNever)
    , m_CurrentBaseInterval(20.0f + RandomFloat(0.0f, 20.0f))
{
    for (CAnimatedValue<float>* zoom : {&m_BaseZoom, &m_DetailedZoom})
    {
        zoom->SetEasing(CAnimatedValue<float>::kCosine);
        zoom->SetValue(0.0f);
    }
}

void COrbellineZoomController::AddToTuning(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    const std::string q = prefix + ".DynamicZoom.";
    // Each key keeps its stored value; a missing one starts at the default.
    auto link = [this, control, &q](const char* key, float& field) {
        control->GetParameter(q + key, field);
        AddParameterLink(q + key, [&field](float value) { field = value; });
    };
    auto linkPair = [this, control](const std::string& name, float& min, float& max) {
        control->GetParameter(name + "min", min);
        control->GetParameter(name + "max", max);
        AddParameterLink(name + "min", name + "max", [&min, &max](float low, float high) {
            min = low;
            max = high;
        });
    };
    for (int zone = 0; zone < 3; ++zone)
        linkPair(FormatString("%sBaseZone%i.", q.c_str(), zone + 1), m_BaseZones[zone].min, m_BaseZones[zone].max);
    link("DetailedZoom1", m_DetailedZooms[0]);
    link("DetailedZoom2", m_DetailedZooms[1]);
    link("BaseZoomSpeed", m_BaseZoomSpeed);
    linkPair(q + "BaseZoomAnimDuration.", m_BaseDurationMin, m_BaseDurationMax);
    linkPair(q + "BaseZoomInterval.", m_BaseIntervalMin, m_BaseIntervalMax);
    link("DetailedZoomSpeed", m_DetailedZoomSpeed);
    link("DetailedZoomMinTime", m_DetailedMinimumTime);
    link("DetailedZoomInterval", m_DetailedInterval);
    link("LookPointDisplacement", m_LookPointDisplacement);
}

bool COrbellineZoomController::ReadZoomMap(const std::string& name, ZoomMap& map)
{
    CSceneLoader loader;
    std::string resolved;
    if (!loader.LoadTexture(name, resolved))
        return false;
    // Lookups run twice a frame: the red channel is copied here once from the
    // decoded file. (The texture itself is write-only on the GPU: locking it
    // for reading gives no pixels.)
    Ogre::Image image;
    try
    {
        image.load(resolved, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("%s: %s", __PRETTY_FUNCTION__, e.getDescription().c_str()));
        return false;
    }
    map.width = static_cast<int>(image.getWidth());
    map.height = static_cast<int>(image.getHeight());
    map.red.resize(static_cast<size_t>(map.width) * map.height);
    for (int row = 0; row < map.height; ++row)
        for (int column = 0; column < map.width; ++column)
            map.red[static_cast<size_t>(row) * map.width + column] = image.getColourAt(column, row, 0).r;
    return !map.red.empty();
}

void COrbellineZoomController::LoadBaseZoomMap()
{
    m_BaseMap = ZoomMap();
    m_DetailedMap = ZoomMap();
    ReadZoomMap(kBaseMapName, m_BaseMap);
}

void COrbellineZoomController::LoadZoomMap(const std::string& modeName)
{
    m_DetailedMap = ZoomMap();
    ReadZoomMap(FormatString("ZoomMap-%s.tga", modeName.c_str()), m_DetailedMap);
}

int COrbellineZoomController::SampleZoomMap(int which, float u, float v)
{
    const ZoomMap& map = MapOf(which);
    if (map.red.empty())
    {
        if (which == kBaseMap)
            LoadBaseZoomMap();
        return 0;
    }
    // u or v of 1 (the right or bottom edge) read the last column or row.
    const int column = std::clamp(static_cast<int>(u * map.width), 0, map.width - 1);
    const int row = std::clamp(static_cast<int>(v * map.height), 0, map.height - 1);
    return static_cast<int>(map.red[static_cast<size_t>(row) * map.width + column] * 2.99f);
}

void COrbellineZoomController::MapCoordinates(const Ogre::Vector3& direction, float& u, float& v)
{
    Ogre::Vector3 axis = Ogre::Vector3::UNIT_Z;
    Ogre::Vector3 reference = Ogre::Vector3::UNIT_Y;
    float yaw = 0.0f;
    float pitch = 0.0f;
    DirectionToYawPitch(direction, axis, reference, yaw, pitch);
    float degrees = Ogre::Radian(yaw).valueDegrees();
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    const float f = degrees / 360.0f;
    u = f <= 0.5f ? f + 0.5f : f - 0.5f;
    v = (90.0f - Ogre::Radian(pitch).valueDegrees()) / 180.0f;
}

void COrbellineZoomController::ResetZoom(float z)
{
    m_BaseZoom.SetValue(z);
    m_BaseChangeEnd = kNever;
    m_DetailedActive = false;
    m_Clock.Advance();
    m_ReturnEnd = m_Clock.elapsed;
}

float COrbellineZoomController::GetCurrentZoom() const
{
    return m_DetailedActive ? m_DetailedZoom.GetValue() : m_BaseZoom.GetValue();
}

void COrbellineZoomController::SetSpeed(float speed)
{
    SetClockSpeed(m_Clock, speed);
    m_BaseZoom.SetSpeed(speed);
    m_DetailedZoom.SetSpeed(speed);
    m_LookAheadFactor = speed;
}

void COrbellineZoomController::StartDetailedZoom(int zone, float now)
{
    m_BaseZoom.Pause();
    const float from = m_DetailedActive ? m_DetailedZoom.GetValue() : m_BaseZoom.GetValue();
    const float to = m_DetailedZooms[zone - 1];
    const float duration = std::max(std::fabs(from - to) / m_DetailedZoomSpeed, 0.01f);
    m_DetailedZoom.Start(from, to, duration);
    m_DetailedZone = zone;
    m_ZoomInEnd = now + duration;
}

void COrbellineZoomController::StartReturn(const ZoomRange& range, float now)
{
    const float target = RandomFloat(range.min, range.max);
    m_BaseZoom.SetValue(target);
    const float from = m_DetailedZoom.GetValue();
    const float duration = std::max(std::fabs(from - target) / m_DetailedZoomSpeed, 0.01f);
    m_DetailedZoom.Start(from, target, duration);
    m_ReturnEnd = now + duration;
}

void COrbellineZoomController::StartBaseChange(const ZoomRange& range, float now)
{
    const float target = RandomFloat(range.min, range.max);
    const float from = m_BaseZoom.GetValue();
    const float duration =
        std::clamp(std::fabs(target - from) / m_BaseZoomSpeed, m_BaseDurationMin, m_BaseDurationMax);
    m_BaseZoom.Start(from, target, duration);
    m_BaseChangeEnd = now + duration;
    m_CurrentBaseInterval = RandomFloat(m_BaseIntervalMin, m_BaseIntervalMax);
}

void COrbellineZoomController::Update(const Ogre::Vector3& target, const Ogre::Vector3& direction)
{
    float u = 0.0f;
    float v = 0.0f;
    MapCoordinates(target, u, v);
    float aheadU = 0.0f;
    float aheadV = 0.0f;
    MapCoordinates(target + direction * m_LookPointDisplacement * m_LookAheadFactor, aheadU, aheadV);
    const int baseZone = SampleZoomMap(kBaseMap, u, v);
    const int detailedZone = SampleZoomMap(kDetailedMap, aheadU, aheadV);

    m_Clock.Advance();
    const float now = m_Clock.elapsed;
    if (detailedZone > 0 && now - m_ReturnEnd > m_DetailedInterval)
    {
        // A higher zone ahead takes over at once, a lower one only after the interval.
        if (!m_DetailedActive || detailedZone > m_DetailedZone ||
            (detailedZone < m_DetailedZone && now - m_ZoomInEnd > m_DetailedInterval))
            StartDetailedZoom(detailedZone, now);
        m_DetailedActive = true;
    }
    else
    {
        const ZoomRange& range = m_BaseZones[baseZone];
        if (m_DetailedActive)
        {
            if (std::fabs(m_DetailedZoom.GetValue() - m_BaseZoom.GetValue()) < 0.001f)
                m_DetailedActive = false;
            else if (m_DetailedZoom.GetProgress() > 0.999f && now - m_ZoomInEnd > m_DetailedMinimumTime)
                StartReturn(range, now);
        }
        if (!m_DetailedActive && now - m_BaseChangeEnd > m_CurrentBaseInterval)
            StartBaseChange(range, now);
    }
    m_BaseZoom.Update();
    m_DetailedZoom.Update();
}
}
