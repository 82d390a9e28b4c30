#include "Lotavane/Fish/CFishPathPlanner.h"

#include "Lotavane/Fish/CAquaVolume.h"

#include <Rand15.h>

#include <OgreCamera.h>

#include <algorithm>
#include <cmath>

namespace Lotavane3D
{
namespace
{
constexpr float kUnset = 1e25f;
constexpr float kUnsetAbove = 1e24f;
constexpr float kFishPathPlannerDegree = 0.017453292f;

bool IsSet(float length)
{
    return length <= kUnsetAbove;
}

float Counted(float length)
{
    return IsSet(length) ? length : 0.0f;
}
}

CFishPathPlanner::CFishPathPlanner(std::vector<TFishGoal>& goals, const Ogre::Vector3& size, unsigned int fishIndex)
    : m_Goals(goals)
    , m_Size(size)
    , m_FishIndex(fishIndex)
{
}

void CFishPathPlanner::Reset()
{
    m_Ready = false;
    MarkPath(false);
    m_Path.Clear();
    m_Phase = TPhase();
    m_Lengths.resize(m_Goals.size(), {kUnset, kUnset});
    m_Target = PickTarget();
    m_LastGoalType = -1;
}

const TFishGoal* CFishPathPlanner::CurrentGoal() const
{
    return m_Phase.goal >= 0 && m_Phase.goal < static_cast<int>(m_Goals.size()) ? &m_Goals[m_Phase.goal] : nullptr;
}

bool CFishPathPlanner::IsInVisibleRect(const Ogre::Vector3& p) const
{
    if (!camera)
        return true;
    const Ogre::Vector3 c = camera->getDerivedPosition();
    return c.x - trajectory.left < p.x && p.x < c.x + trajectory.right && c.y - trajectory.bottom < p.y &&
           p.y < c.y + trajectory.top;
}

bool CFishPathPlanner::FindStartPoint(Ogre::Vector3& point) const
{
    const Ogre::Vector3 c = camera ? camera->getDerivedPosition() : Ogre::Vector3::ZERO;
    const float left = static_cast<float>(trajectory.left), right = static_cast<float>(trajectory.right);
    const float top = static_cast<float>(trajectory.top), bottom = static_cast<float>(trajectory.bottom);
    const Ogre::AxisAlignedBox& region = volume->Region();
    // A volume whose grid is too small for any free box would keep the walk
    // going for ever: a few hundred tries, then the last point drawn.
    for (int attempt = 0; attempt < 256; ++attempt)
    {
        if (Rand15() & 1)
        {
            point.x = (Rand15() & 1) ? c.x - left : c.x + right;
            point.y = c.y - bottom + FishUniform() * (top + bottom);
        }
        else
        {
            point.x = c.x - left + FishUniform() * (left + right);
            point.y = (Rand15() & 1) ? c.y - bottom : c.y + top;
        }
        // Start above the highest obstacle of the column below the surface.
        const int ix = volume->CellIndex(0, point.x), iy = volume->CellIndex(1, point.y);
        int k = volume->CellIndex(2, 0.0f);
        while (volume->HasCells() && k > 0 && volume->Cell(ix, iy, k).occupancy != CAquaVolume::kPermanent)
            --k;
        const float lowest = (static_cast<float>(k) + 0.5f) * volume->CellSize().z + region.getMinimum().z + m_Size.z;
        point.z = lowest + FishUniform() * (region.getMaximum().z - m_Size.z - lowest);
        const TFishPose pose{point, Ogre::Vector3(-point.x, -point.y, 0.0f).normalisedCopy()};
        if (!volume->IsBoxBlocked(MakeFishBox(pose, m_Size, m_Pivot), false))
            break;
    }
    return !IsInVisibleRect(point);
}

void CFishPathPlanner::ExtendPath()
{
    const TFishPose end = m_Path.GetEnd();
    const TFishGoal* goal = CurrentGoal();
    float climb = 0.0f;
    float maxLength = 1e25f;
    Ogre::Vector2 limits(trajectory.maxTurnA, trajectory.maxTurnB);
    const bool airStay = goal && m_Phase.stay && goal->type == kFishGoalAir;
    if (airStay && GetPhaseDistance() > 0.5f * goal->stayLength)
        climb = 35.0f + 20.0f * FishUniform();

    TFishPose next;
    bool found = false;
    const bool exiting = m_Phase.goal >= static_cast<int>(m_Goals.size());
    if (exiting)
    {
        if (m_LastGoalType == kFishGoalAir && m_LastGoalTarget.distance(end.position) < m_Size.x)
            limits.x = 0.0f;
        found = volume->ChooseGoal(next, end, m_Size, m_Pivot, limits, Ogre::Vector2::ZERO, 3.4028235e38f, true);
    }
    else
    {
        const Ogre::Vector3 toTarget = (m_Target - end.position).normalisedCopy();
        const Ogre::Vector3& d = end.direction;
        float yaw = std::asin(std::clamp(d.x * toTarget.y - d.y * toTarget.x, -1.0f, 1.0f)) / kFishPathPlannerDegree;
        float pitch = climb;
        if (climb <= 0.001f)
        {
            const float dz = std::asin(std::clamp(d.z, -1.0f, 1.0f));
            const float tz = std::asin(std::clamp(toTarget.z, -1.0f, 1.0f));
            pitch = std::fabs(dz - tz) / kFishPathPlannerDegree * (d.z > toTarget.z ? 1.0f : -1.0f);
        }
        if (airStay)
        {
            maxLength = 0.45f * goal->stayLength;
            yaw = 0.0f;
            limits.x = 0.0f;
        }
        found = volume->ChooseGoal(next, end, m_Size, m_Pivot, limits, Ogre::Vector2(yaw, pitch), maxLength, false);
    }
    if (!found)
    {
        Reset();
        return;
    }
    m_Path.AddPoint(next.position);
    const float distance = GetPhaseDistance();
    if (exiting)
    {
        if (camera && !IsInVisibleRect(next.position))
        {
            m_Path.AddPoint(next.position + next.direction);
            m_Ready = true;
        }
        else if (distance > maxWanderLength)
        {
            Reset();
        }
        return;
    }
    if (!m_Phase.stay)
    {
        if (IsTargetAttained())
        {
            SetLength(m_Phase.goal, false, distance);
            m_Phase.stay = true;
            m_Target = PickTarget();
        }
        else if (distance > goal->maxAttainLength)
        {
            SetLength(m_Phase.goal, false, distance);
            SetLength(m_Phase.goal, true, 0.0f);
            NextGoal();
        }
        return;
    }
    if (distance > goal->stayLength)
    {
        SetLength(m_Phase.goal, true, distance);
        m_LastGoalType = goal->type;
        m_LastGoalTarget = m_Target;
        NextGoal();
    }
    else if (IsTargetAttained())
    {
        m_Target = PickTarget();
    }
}

void CFishPathPlanner::NextGoal()
{
    ++m_Phase.goal;
    m_Phase.stay = false;
    m_Target = PickTarget();
}

TFishPose CFishPathPlanner::GetPathPoint(float distance, bool smooth)
{
    TFishPose pose = m_Path.GetPointAt(distance);
    const TGoalWeight at = GetGoalAt(distance, smooth);
    if (at.goal)
        pose.direction = (pose.direction + at.goal->climbBias * at.weight).normalisedCopy();
    return pose;
}

void CFishPathPlanner::MarkPath(bool mark)
{
    if (!volume || m_Path.Empty())
        return;
    std::vector<float> samples;
    m_Path.GetSampleDistances(samples);
    for (float s : samples)
        volume->MarkBox(MakeFishBox(GetPathPoint(s, false), m_Size, m_Pivot), mark, false, m_FishIndex);
}

Ogre::Vector3 CFishPathPlanner::PickTarget()
{
    TFishGoal* goal =
        m_Phase.goal >= 0 && m_Phase.goal < static_cast<int>(m_Goals.size()) ? &m_Goals[m_Phase.goal] : nullptr;
    if (!goal || !volume)
        return Ogre::Vector3::ZERO;
    const Ogre::Vector3& low = volume->Region().getMinimum();
    const Ogre::Vector3 extent = volume->Region().getMaximum() - low;
    Ogre::Vector3 target;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float r = std::clamp(goal->centre[axis] + (2.0f * FishUniform() - 1.0f) * goal->spread[axis], 0.0f, 1.0f);
        target[axis] = low[axis] + extent[axis] * r;
    }
    goal->target = target;
    return target;
}

bool CFishPathPlanner::IsTargetAttained() const
{
    const TFishGoal* goal = CurrentGoal();
    if (!goal || !volume)
        return false;
    const Ogre::Vector3 e = m_Path.GetEnd().position;
    const Ogre::Vector3 extent = volume->Region().getMaximum() - volume->Region().getMinimum();
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(e[axis] - m_Target[axis]) / extent[axis] < goal->tolerance[axis]))
            return false;
    return true;
}

template <typename Visit>
bool CFishPathPlanner::WalkPhases(Visit visit) const
{
    float start = 0.0f;
    for (size_t goal = 0; goal < m_Lengths.size(); ++goal)
        for (bool stay : {false, true})
        {
            const float length = stay ? m_Lengths[goal].second : m_Lengths[goal].first;
            if (visit(TPhase{static_cast<int>(goal), stay}, start, length))
                return true;
            start += Counted(length);
        }
    return false;
}

float CFishPathPlanner::GetPhaseDistance() const
{
    float before = 0.0f;
    WalkPhases([&](const TPhase& phase, float start, float) {
        before = start;
        return phase.goal == m_Phase.goal && phase.stay == m_Phase.stay;
    });
    // Past the goals every recorded phase lies behind.
    if (m_Phase.goal >= static_cast<int>(m_Lengths.size()))
    {
        before = 0.0f;
        for (const auto& lengths : m_Lengths)
            before += Counted(lengths.first) + Counted(lengths.second);
    }
    const float distance = m_Path.Length() - before;
    if (distance < 0.0f)
        LogFishAssertion(672);
    return distance;
}

CFishPathPlanner::TPhase CFishPathPlanner::GetPhaseAt(float distance) const
{
    if (m_Goals.empty())
    {
        LogFishAssertion(952);
        return TPhase();
    }
    TPhase found{static_cast<int>(m_Goals.size()) - 1, false};
    WalkPhases([&](const TPhase& phase, float start, float length) {
        if (start + Counted(length) > distance)
        {
            found = phase;
            return true;
        }
        return false;
    });
    return found;
}

float CFishPathPlanner::GetPhaseProgress(float distance, bool includeApproach) const
{
    if (m_Goals.empty())
    {
        LogFishAssertion(995);
        return 0.0f;
    }
    float progress = 0.0f;
    WalkPhases([&](const TPhase& phase, float start, float length) {
        if (!IsSet(length))
            return true;
        if (start + length > distance)
        {
            if (phase.stay || includeApproach)
                progress = (distance - start) / length;
            return true;
        }
        return false;
    });
    return progress;
}

CFishPathPlanner::TGoalWeight CFishPathPlanner::GetGoalAt(float distance, bool smooth) const
{
    if (m_Goals.empty())
    {
        LogFishAssertion(1023);
        return TGoalWeight();
    }
    TGoalWeight result{&m_Goals.back(), 0.0f};
    WalkPhases([&](const TPhase& phase, float start, float length) {
        const TFishGoal* goal = phase.goal < static_cast<int>(m_Goals.size()) ? &m_Goals[phase.goal] : nullptr;
        if (!IsSet(length))
        {
            result = {goal, phase.stay ? 1.0f : 0.0f};
            return true;
        }
        if (start + length > distance)
        {
            float weight = phase.stay ? 1.0f : 0.0f;
            if (smooth && phase.stay)
                weight = 1.0f - 2.0f * std::fabs(start + 0.5f * length - distance) / length;
            result = {goal, weight};
            return true;
        }
        return false;
    });
    return result;
}

float CFishPathPlanner::GetLength(int goal, bool stay) const
{
    if (goal < 0 || goal >= static_cast<int>(m_Lengths.size()))
    {
        LogFishAssertion(473);
        return 0.0f;
    }
    return Counted(stay ? m_Lengths[goal].second : m_Lengths[goal].first);
}

bool CFishPathPlanner::IsLengthSet(int goal, bool stay) const
{
    if (goal < 0 || goal >= static_cast<int>(m_Lengths.size()))
    {
        LogFishAssertion(488);
        return false;
    }
    return IsSet(stay ? m_Lengths[goal].second : m_Lengths[goal].first);
}

void CFishPathPlanner::SetLength(int goal, bool stay, float length)
{
    if (goal < 0 || goal >= static_cast<int>(m_Lengths.size()))
    {
        LogFishAssertion(501);
        return;
    }
    (stay ? m_Lengths[goal].second : m_Lengths[goal].first) = length;
}
}
