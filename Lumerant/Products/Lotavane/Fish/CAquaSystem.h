#pragma once

#include "Lotavane/Fish/CAquaVolume.h"
#include "Lotavane/Fish/CFishGroup.h"
#include "Lotavane/Fish/FishSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class SceneManager;
}

namespace Lotavane3D
{
// The pond's koi and the space they swim in: one aqua volume per scene
// camera (a region under the water around the camera's ground position, with
// the pond's "Bbox" obstacles stamped in), the fish groups (the pond has
// one) and the pool of koi skins. Made by the scene's fish set-up, run once a
// frame on the render thread.
class CAquaSystem
{
public:
    struct TSkinEntry
    {
        std::string second;
        int available = 0;
        int inUse = 0;
    };

    CAquaSystem(float regionWidth, float regionDepth, const Ogre::Vector3& cageSize);

    // One volume per camera; the koi move to the current one on the next Update.
    void BuildVolumes(const std::vector<Ogre::Camera*>& cameras, Ogre::SceneManager* sceneManager);
    void AddGroup(std::unique_ptr<CFishGroup> group) { groups.push_back(std::move(group)); }
    // The skin of the materials "Fish %02i" and "Fish %02i_01" (index + 1).
    void RegisterFishSkin(int index);
    // Runs the koi; the first call after a build moves them into the camera's
    // volume and lets them swim 450 steps of 0.03 s before the first picture.
    void Update(int cameraIndex);
    void SetFishParameters(const TFishSpeedSettings& speed, const TFishAnimationSettings& animation,
                           const TFishTrajectorySettings& trajectory, const TFishGoalSettings& goals,
                           const TFishMaterialSettings& materials);

    // The group that swims (null before the first update or without groups).
    CFishGroup* CurrentGroup() const;
    bool Started() const { return m_Started; }

    std::map<std::string, TSkinEntry> skins;
    int freeSkins = 0;
    std::vector<CAquaVolume> volumes;
    std::vector<std::unique_ptr<CFishGroup>> groups;

private:
    int m_CurrentGroup = -1;
    int m_CameraIndex = -1;
    bool m_Started = false;
    float m_RegionFloor = -500.0f;
    float m_RegionTop = 15.0f;
    float m_RegionWidth;
    float m_RegionDepth;
    Ogre::Vector3 m_CageSize;
};
}
