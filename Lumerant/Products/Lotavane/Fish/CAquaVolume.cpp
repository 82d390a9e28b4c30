#include "Lotavane/Fish/CAquaVolume.h"

#include <GeometryHelpers.h>
#include <Rand15.h>
#include <RandomGenerators.h>

#include <OgreMath.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Lotavane3D
{
namespace
{
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kDegree = 0.017453292f;
}

Ogre::AxisAlignedBox MakeFishBox(const TFishPose& pose, const Ogre::Vector3& size, float pivot)
{
    const Ogre::Vector3 d = pose.direction.normalisedCopy();
    const Ogre::Vector3 tail = pose.position - d * ((1.0f - pivot) * size.x);
    const Ogre::Vector3 head = pose.position + d * (pivot * size.x);
    const Ogre::Vector3 grow(size.y * 0.5f, size.y * 0.5f, size.z * 0.5f);
    Ogre::Vector3 low = tail, high = tail;
    low.makeFloor(head);
    high.makeCeil(head);
    return Ogre::AxisAlignedBox(low - grow, high + grow);
}

Ogre::Vector2 FishHeadingAngles(const Ogre::Vector3& d)
{
    const float horizontal = std::sqrt(d.x * d.x + d.y * d.y);
    float yaw = 0.0f;
    if (horizontal >= kEpsilon)
    {
        yaw = std::asin(std::clamp(d.y / horizontal, -1.0f, 1.0f));
        if (d.x < 0.0f)
            yaw = Ogre::Math::PI - yaw;
    }
    return Ogre::Vector2(yaw, -std::asin(std::clamp(d.z, -1.0f, 1.0f)));
}

void CAquaVolume::Init(const Ogre::AxisAlignedBox& region, const Ogre::Vector3& cageSize)
{
    m_Region = region;
    const Ogre::Vector3 extent = region.getMaximum() - region.getMinimum();
    for (int axis = 0; axis < 3; ++axis)
    {
        m_Count[axis] = cageSize[axis] != 0.0f ? static_cast<int>(std::fabs(extent[axis] / cageSize[axis])) : 0;
        m_CellSize[axis] = m_Count[axis] > 0 ? extent[axis] / m_Count[axis] : 0.0f;
    }
    const size_t cells = static_cast<size_t>(m_Count[0]) * m_Count[1] * m_Count[2];
    m_Cells = cells > 0 ? std::shared_ptr<TCageInfo[]>(new TCageInfo[cells]()) : nullptr;
}

int CAquaVolume::CellIndex(int axis, float coordinate) const
{
    if (m_CellSize[axis] <= 0.0f)
        return 0;
    const float index = (coordinate - m_Region.getMinimum()[axis]) / m_CellSize[axis];
    // Far outside the region the quotient may not fit an int.
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(m_Count[axis] - 1)));
}

template <typename Visit>
void CAquaVolume::ForEachCell(const Ogre::AxisAlignedBox& box, Visit visit) const
{
    if (!m_Cells)
        return;
    const Ogre::Vector3& low = box.getMinimum();
    const Ogre::Vector3& high = box.getMaximum();
    for (int ix = CellIndex(0, low.x); ix <= CellIndex(0, high.x); ++ix)
        for (int iy = CellIndex(1, low.y); iy <= CellIndex(1, high.y); ++iy)
            for (int iz = CellIndex(2, low.z); iz <= CellIndex(2, high.z); ++iz)
                if (!visit(const_cast<TCageInfo&>(Cell(ix, iy, iz))))
                    return;
}

void CAquaVolume::MarkBox(const Ogre::AxisAlignedBox& box, bool add, bool permanent, unsigned int owner)
{
    const auto id = static_cast<uint8_t>(owner);
    ForEachCell(box, [&](TCageInfo& cell) {
        if (cell.occupancy == kPermanent)
            return true;
        if (add && permanent)
        {
            cell.occupancy = kPermanent;
            return true;
        }
        // A koi changes only cells that are free or its own (owner 0 may change any).
        if (id != 0 && cell.owner != 0 && cell.owner != id)
            return true;
        if (add)
        {
            ++cell.occupancy;
            cell.owner = id;
            return true;
        }
        if (static_cast<int8_t>(cell.occupancy) > 0)
            --cell.occupancy;
        cell.owner = static_cast<int8_t>(cell.occupancy) > 0 ? id : 0;
        return true;
    });
}

bool CAquaVolume::IsBoxBlocked(const Ogre::AxisAlignedBox& box, bool countObstacles) const
{
    const Ogre::Vector3& low = box.getMinimum();
    const Ogre::Vector3& high = box.getMaximum();
    const Ogre::Vector3& regionLow = m_Region.getMinimum();
    const Ogre::Vector3& regionHigh = m_Region.getMaximum();
    if (low.x < regionLow.x || low.y < regionLow.y || low.z < regionLow.z || high.x > regionHigh.x ||
        high.y > regionHigh.y || high.z > regionHigh.z)
        return true;
    bool blocked = false;
    ForEachCell(box, [&](TCageInfo& cell) {
        blocked = static_cast<int8_t>(cell.occupancy) > 0 || (countObstacles && cell.occupancy == kPermanent);
        return !blocked;
    });
    return blocked;
}

float CAquaVolume::SweepBox(const Ogre::AxisAlignedBox& box, const Ogre::Vector3& direction, float step,
                            float maxDistance) const
{
    if (step > maxDistance)
        return maxDistance;
    if (step <= 0.0f)
        return 0.0f;
    for (float d = step; d <= maxDistance; d += step)
    {
        const Ogre::Vector3 shift = direction * d;
        if (IsBoxBlocked(Ogre::AxisAlignedBox(box.getMinimum() + shift, box.getMaximum() + shift), true))
            return d - step;
    }
    return maxDistance;
}

Ogre::Vector3 CAquaVolume::FindFreeDirection(const TFishPose& pose, float yawRange, float pitchOffset,
                                             const Ogre::Vector3& size, float step, float reach, float pivot) const
{
    const float across = reach > 0.0f ? std::sqrt(std::max(reach * reach - size.y * size.y, 0.0f)) / reach : 1.0f;
    const float angleStep = std::acos(std::clamp(across, -1.0f, 1.0f));
    const Ogre::Vector2 heading = FishHeadingAngles(pose.direction);
    const float pitch = heading.y + pitchOffset * kDegree;
    const float range = yawRange * kDegree;
    if (range < 0.0f)
        return Ogre::Vector3::ZERO;
    for (float delta = 0.0f; delta <= range; delta += angleStep)
    {
        for (float yaw : {heading.x - delta, heading.x + delta})
        {
            TFishPose candidate{pose.position, MakeYawPitchOrientation(yaw, pitch)};
            if (SweepBox(MakeFishBox(candidate, size, pivot), candidate.direction, step, reach) >= reach - kEpsilon)
                return candidate.direction;
        }
        // A body without width gives no angular step: only the heading itself is tried.
        if (angleStep <= 0.0f)
            break;
    }
    return Ogre::Vector3::ZERO;
}

bool CAquaVolume::ChooseGoal(TFishPose& goal, const TFishPose& pose, const Ogre::Vector3& size, float pivot,
                             const Ogre::Vector2& limits, const Ogre::Vector2& preferred, float maxStep,
                             bool noHoming) const
{
    const Ogre::Vector2 heading = FishHeadingAngles(pose.direction);
    float homingWeight = 0.0f, homingTurn = 0.0f;
    if (!noHoming)
    {
        const float fromCentre = std::sqrt(pose.position.x * pose.position.x + pose.position.y * pose.position.y);
        homingWeight = std::clamp((fromCentre - 100.0f) * 0.0033333334f, 0.0f, 1.0f);
        const Ogre::Vector3 toCentre(-pose.position.x, -pose.position.y, -pose.position.z);
        homingTurn = (FishHeadingAngles(toCentre).x - heading.x) / kDegree * homingWeight;
    }
    const float length = size.x;
    const float lookAhead = 2.2f * length;
    const float wanted = RandomFloat(2.0f * length, 2.2f * length);
    const float step = std::min(length, wanted);
    const float pitchDegrees = heading.y / kDegree;
    const float low = std::max(-45.0f - pitchDegrees, -limits.y);
    const float high = std::min(45.0f - pitchDegrees, limits.y);

    bool hasFallback = false;
    float pitchBias = 0.0f;
    Ogre::Vector3 fallback = FindFreeDirection(pose, limits.x, 0.0f, size, length, wanted, pivot);
    if (fallback.squaredLength() >= 1e-12f)
    {
        hasFallback = true;
    }
    else
    {
        if (FindFreeDirection(pose, limits.x, -limits.y, size, length, wanted, pivot).squaredLength() >= 1e-12f)
            pitchBias = -limits.y;
        fallback = FindFreeDirection(pose, limits.x, limits.y, size, length, wanted, pivot);
        if (fallback.squaredLength() >= 1e-12f)
            pitchBias += limits.y;
    }

    const auto reachOf = [&](const Ogre::Vector3& direction) {
        return SweepBox(MakeFishBox({pose.position, direction}, size, pivot), direction, step, lookAhead);
    };
    std::vector<TFishPose> candidates;
    const float yawLimit = (1.0f + homingWeight) * limits.x;
    for (float s = 0.5f; s < 1.5707964f; s += 0.1f)
    {
        const float range = limits.x - preferred.x;
        const float offset = RandomFloat((1.0f - std::cos(s - 0.1f)) * range, (1.0f - std::cos(s)) * range);
        for (float side : {-offset, offset})
        {
            const float yawChange = std::clamp(
                (RandomGaussian() * yawNoiseSpread + preferred.x + side) * (1.0f - homingWeight) + homingTurn, -yawLimit, yawLimit);
            const float pitchChange = std::clamp(RandomGaussian() * pitchNoiseSpread + preferred.y + pitchBias, low, high);
            const Ogre::Vector3 direction =
                MakeYawPitchOrientation(heading.x + yawChange * kDegree, heading.y + pitchChange * kDegree)
                    .normalisedCopy();
            const float free = reachOf(direction);
            if (free >= wanted)
                candidates.push_back({pose.position + direction * std::min({0.8f * free, wanted, maxStep}), direction});
        }
        if (!candidates.empty())
        {
            goal = candidates[static_cast<size_t>(Rand15()) % candidates.size()];
            return true;
        }
    }
    if (hasFallback && fallback.length() > 0.0f)
    {
        const float free = reachOf(fallback);
        if (free >= wanted)
        {
            goal = {pose.position + fallback * std::min({0.8f * free, wanted, maxStep}), fallback};
            return true;
        }
    }
    return false;
}

void CAquaVolume::ClearMarks()
{
    if (!m_Cells)
        return;
    const size_t cells = static_cast<size_t>(m_Count[0]) * m_Count[1] * m_Count[2];
    for (size_t i = 0; i < cells; ++i)
        if (static_cast<int8_t>(m_Cells[i].occupancy) >= 1)
            m_Cells[i] = TCageInfo();
}
}
