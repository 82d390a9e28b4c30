#include "Marivelle/Camera/MechFishCameraControl.h"

#include "Marivelle/Camera/StaticControlledCamera.h"
#include "Marivelle/Units/Unit.h"
#include "Marivelle/Units/UnitManager.h"

#include <RandomGenerators.h>
#include <SpanModeCameraControl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Marivelle3D
{
namespace
{
constexpr float kMechFishCameraTrackingPi = 3.1415927f;
}

void MechFishCameraControl::SelectRandomTarget(UnitManager* unitManager)
{
    m_UnitManager = unitManager;
    const auto& units = unitManager->GetUnits();
    if (units.empty())
        return;
    Unit* unit = units[static_cast<size_t>(RandomInt(0, static_cast<int>(units.size()) - 1))].get();
    m_CurrentTarget = m_PreviousTarget = unit;
    if (StaticControlledCamera* camera = GetControlledCamera())
        camera->LookAt(unit->GetPosition());
}

Unit* MechFishCameraControl::FindTargetInView(const Ogre::Vector3& direction)
{
    StaticControlledCamera* camera = GetControlledCamera();
    if (!m_UnitManager || !camera)
        return nullptr;
    const Ogre::Vector3 eye = camera->GetWorldPosition();
    std::vector<Unit*> candidates;
    for (const std::unique_ptr<Unit>& unit : m_UnitManager->GetUnits())
    {
        if (unit.get() == m_CurrentTarget)
            continue;
        const Ogre::Vector3 toUnit = unit->GetPosition() - eye;
        const float distance = toUnit.length();
        if (distance >= m_NextTrackingDolphinMinDistance && distance <= m_NextTrackingDolphinMaxDistance &&
            toUnit.angleBetween(direction).valueRadians() < m_NextTrackingDolphinAngle)
            candidates.push_back(unit.get());
    }
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(RandomInt(0, static_cast<int>(candidates.size()) - 1))];
}

void MechFishCameraControl::SelectNewTarget()
{
    StaticControlledCamera* camera = GetControlledCamera();
    if (!m_UnitManager || !camera)
        return;
    const Ogre::Vector3 view = camera->GetWorldDirection();
    m_TrackCountdown = RandomFloat(m_TrackTimeMin, m_TrackTimeMax);
    Unit* target = FindTargetInView(view);
    if (!target)
    {
        const Ogre::Vector3 eye = camera->GetWorldPosition();
        float nearest = 0.0f;
        for (const std::unique_ptr<Unit>& unit : m_UnitManager->GetUnits())
        {
            const float distance = unit->GetPosition().distance(eye);
            if (!target || distance < nearest)
            {
                target = unit.get();
                nearest = distance;
            }
        }
    }
    if (!target)
        return;
    m_PreviousTarget = m_CurrentTarget = target;
    m_ChangeCountdown = 0.0f;
    m_ChangeDuration = RandomFloat(m_ChangeTargetTimeMin, m_ChangeTargetTimeMax);
    camera->LookAt(target->GetPosition());
}

bool MechFishCameraControl::TrackingPoint(float dt, const Ogre::Vector3& view, Ogre::Vector3& point)
{
    if (!m_CurrentTarget || !m_PreviousTarget)
        return false;
    if (m_ChangeCountdown > 0.0f)
    {
        // Blends from the previous target (h = 1) to the new one (h = 0).
        m_ChangeCountdown = std::max(m_ChangeCountdown - dt, 0.0f);
        const float h = (std::cos((1.0f - m_ChangeCountdown / m_ChangeDuration) * -kMechFishCameraTrackingPi) + 1.0f) / 2.0f;
        point = m_PreviousTarget->GetPosition() * h + m_CurrentTarget->GetPosition() * (1.0f - h);
        if (m_ChangeCountdown == 0.0f)
            m_TrackCountdown = RandomFloat(m_TrackTimeMin, m_TrackTimeMax);
        return true;
    }
    point = m_CurrentTarget->GetPosition();
    if (m_TrackCountdown < 0.0f)
        return true;
    m_TrackCountdown -= dt;
    if (m_TrackCountdown > 0.0f)
        return true;
    // Without a unit in view the search repeats every update.
    m_TrackCountdown = 0.0f;
    if (Unit* next = FindTargetInView(view))
    {
        m_PreviousTarget = m_CurrentTarget;
        m_CurrentTarget = next;
        m_ChangeDuration = m_ChangeCountdown = RandomFloat(m_ChangeTargetTimeMin, m_ChangeTargetTimeMax);
    }
    return true;
}

void MechFishCameraControl::TurnToward(const Ogre::Vector3& point, float dt)
{
    StaticControlledCamera* camera = GetControlledCamera();
    const Ogre::Vector3 eye = camera->GetWorldPosition();
    const Ogre::Vector3 looked = camera->GetLookAtTarget();
    Ogre::Vector3 toLooked = looked - eye;
    Ogre::Vector3 toPoint = point - eye;
    toLooked.normalise();
    toPoint.normalise();
    const float angle = toLooked.angleBetween(toPoint).valueRadians();
    float step = m_MaxAngleSpeed * dt;
    if (angle < m_StartSlowDownAngle)
        step *= angle / m_StartSlowDownAngle;
    camera->LookAt(angle > step ? looked * (1.0f - step / angle) + point * (step / angle) : point);
}

void MechFishCameraControl::SetFOV(float fov)
{
    // Zoom values that are missing read 0 and zoom to a flat view, which the
    // engine cannot draw: the view stays as it was.
    if (!(fov > 0.0f))
        return;
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
        span->SetFOVy(fov);
    if (StaticControlledCamera* camera = GetControlledCamera())
        camera->SetFOVy(fov);
}

void MechFishCameraControl::StartFOVTransition(float value)
{
    m_FOVTransition.start = m_FOVTransition.current;
    m_FOVTransition.target = value;
    m_FOVTransition.elapsed = 0.0f;
}

void MechFishCameraControl::UpdateZoom(float dt)
{
    m_FOVTransition.Update(dt);
    SetFOV(m_FOVTransition.current);
    if (m_FOVTransition.target != m_FOVTransition.current)
        return;
    if (!m_Zoomed)
    {
        m_UnzoomedCountdown -= dt;
        if (m_UnzoomedCountdown > 0.0f)
            return;
        m_ZoomFOV = m_BaseFOV * RandomFloat(m_ZoomFOVMin, m_ZoomFOVMax);
        m_FOVTransition.Jump(m_BaseFOV, RandomFloat(m_ZoomTimeMin, m_ZoomTimeMax));
        if (m_BaseFOV != m_ZoomFOV)
            StartFOVTransition(m_ZoomFOV);
        m_ZoomedCountdown = RandomFloat(m_ZoomedTimeMin, m_ZoomedTimeMax);
        m_Zoomed = true;
    }
    m_ZoomedCountdown -= dt;
    if (m_ZoomedCountdown > 0.0f)
        return;
    if (m_FOVTransition.current != m_BaseFOV && m_FOVTransition.target != m_BaseFOV)
        StartFOVTransition(m_BaseFOV);
    m_UnzoomedCountdown = RandomFloat(m_UnzoomedTimeMin, m_UnzoomedTimeMax);
    m_Zoomed = false;
}
}
