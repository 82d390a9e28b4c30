#pragma once

#include "Drifthollow/Cameras/TXRCameraInfo.h"

#include "Common/Camera/CCameraControl.h"

#include <memory>

namespace Drifthollow3D
{
// The village's cameras, filed by the group their names give. Group 1 holds
// the firework cameras: one of them comes up at every fifth pick while
// fireworks are allowed. The other groups are taken in turn from the
// initial one, then by least use (random among ties), and within a group
// the least used camera. Each camera is shown for its time while its flight
// plays over exactly that time; the fades are the camera control's. Filled
// on the load thread, run on the render thread.
class DrifthollowCameraControl : public CCameraControl
{
public:
    using XRGroup = CRandomSelector<TXRCameraInfo>;

    static constexpr int kFireworkPeriod = 5;

    // Files the record by its group; group 0 or below is logged and dropped.
    void AddCamera(const TXRCameraInfo& info);
    // The next camera to show (the default record when the chosen group has none).
    TXRCameraInfo NextCamera();
    // The first non-firework pick takes group max(0, group - 3) + 3 (or the
    // first group when there is none such): group 3 for 0 to 3.
    void SetInitialCameraGroup(int group) override;
    // When the current camera's time is up, the next one comes up with its
    // flight started. The camera to render with; null for a record without one.
    Ogre::Camera* Update() override;
    // The current flight advances by dt at the camera's speed.
    void AdvanceFlight(float dt);

    void SetFireworkCamerasAllowed(bool allowed) { m_FireworkCamerasAllowed = allowed; }
    bool IsFireworkCamera() const { return m_FireworkCamera; }
    const TXRCameraInfo& GetCurrent() const { return m_Current; }
    // Group g (from 2) is item g - 2.
    const CRandomSelector<std::shared_ptr<XRGroup>>& GetGroups() const { return m_Groups; }
    const XRGroup& GetFireworkCameras() const { return m_FireworkCameras; }
    int GetSwitchCount() const { return m_ChangeCount; }

private:
    int m_PickCount = 0;
    int m_SequentialGroup = 2;
    CRandomSelector<std::shared_ptr<XRGroup>> m_Groups;
    XRGroup m_FireworkCameras;
    bool m_FireworkCamera = false;
    bool m_TakeSequentialGroup = true;
    bool m_FireworkCamerasAllowed = true;
    TXRCameraInfo m_Current;
};
}
