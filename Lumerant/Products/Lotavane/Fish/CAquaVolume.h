#pragma once

#include "Lotavane/Fish/FishSettings.h"

#include <OgreAxisAlignedBox.h>
#include <OgreVector.h>

#include <cstdint>
#include <memory>

namespace Ogre
{
class Camera;
}

namespace Lotavane3D
{
// The box a koi of size (length, width, height) fills when its body runs
// along pose's direction, with pivot of its length ahead of the position.
Ogre::AxisAlignedBox MakeFishBox(const TFishPose& pose, const Ogre::Vector3& size, float pivot);

// The space the koi of one camera swim in: a box under the water cut into a
// grid of cages. The pond's obstacles stamp their cells for good; each koi
// marks the cells its accepted path sweeps under its own id and frees them
// behind its tail, so that planned paths keep clear of stones and of each
// other. Copies share the cells. Frame thread only.
class CAquaVolume
{
public:
    struct TCageInfo
    {
        uint8_t owner = 0;
        // Live marks; 255 (-1 signed) is a permanent obstacle.
        uint8_t occupancy = 0;
    };
    static constexpr uint8_t kPermanent = 255;

    // Sets the region and allocates empty cells of about the cage size.
    void Init(const Ogre::AxisAlignedBox& region, const Ogre::Vector3& cageSize);
    // Adds or removes a mark on every cell the box touches (see the owner rules in the source).
    void MarkBox(const Ogre::AxisAlignedBox& box, bool add, bool permanent, unsigned int owner);
    // Blocked: the box leaves the region, or touches a marked cell, or (when
    // obstacles count) a permanent one.
    bool IsBoxBlocked(const Ogre::AxisAlignedBox& box, bool countObstacles) const;
    // How far the box moves along direction in steps before it is blocked,
    // up to maxDistance.
    float SweepBox(const Ogre::AxisAlignedBox& box, const Ogre::Vector3& direction, float step,
                   float maxDistance) const;
    // The first heading within yawRange degrees either side of the pose's
    // (pitched by pitchOffset degrees) whose box stays free for reach; zero
    // when there is none.
    Ogre::Vector3 FindFreeDirection(const TFishPose& pose, float yawRange, float pitchOffset, const Ogre::Vector3& size,
                                    float step, float reach, float pivot) const;
    // The next point of a koi's path from pose: a random turn within limits
    // (yaw, pitch degrees) around the preferred turn, pulled toward the pond's
    // centre unless noHoming, that leaves room for the body. False, and goal
    // untouched, when no heading is free.
    bool ChooseGoal(TFishPose& goal, const TFishPose& pose, const Ogre::Vector3& size, float pivot,
                    const Ogre::Vector2& limits, const Ogre::Vector2& preferred, float maxStep, bool noHoming) const;
    // Frees every koi mark; obstacles stay.
    void ClearMarks();

    const Ogre::AxisAlignedBox& Region() const { return m_Region; }
    int CellCount(int axis) const { return m_Count[axis]; }
    const Ogre::Vector3& CellSize() const { return m_CellSize; }
    // The cell's index on an axis of a coordinate, clamped into the grid.
    int CellIndex(int axis, float coordinate) const;
    TCageInfo& Cell(int ix, int iy, int iz) { return m_Cells[(ix * m_Count[1] + iy) * m_Count[2] + iz]; }
    const TCageInfo& Cell(int ix, int iy, int iz) const { return m_Cells[(ix * m_Count[1] + iy) * m_Count[2] + iz]; }
    bool HasCells() const { return m_Cells != nullptr; }

    Ogre::Camera* camera = nullptr;
    float yawNoiseSpread = 1.5f;
    float pitchNoiseSpread = 5.0f;

private:
    template <typename Visit>
    void ForEachCell(const Ogre::AxisAlignedBox& box, Visit visit) const;

    Ogre::AxisAlignedBox m_Region;
    std::shared_ptr<TCageInfo[]> m_Cells;
    int m_Count[3] = {0, 0, 0};
    Ogre::Vector3 m_CellSize = Ogre::Vector3::ZERO;
};

// The yaw (about +Z from +X) and pitch (down positive) of a heading, in
// radians; a vertical heading takes yaw 0.
Ogre::Vector2 FishHeadingAngles(const Ogre::Vector3& direction);
}
