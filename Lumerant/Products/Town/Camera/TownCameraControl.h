#pragma once

#include "Common/Camera/CCameraControl.h"

#include <memory>

namespace Town3D
{
// The snowy town's camera control: shows the cameras as CCameraControl does,
// but picks each camera one shot ahead, so that the coming shot's camera is
// known while the current one runs, and in the mixed transition mode shows
// every change after the scene's opening fade as a cut. Installed before the
// scene's cameras are added; runs on the render thread.
class TownCameraControl : public CCameraControl
{
public:
    TownCameraControl() = default;
    ~TownCameraControl() override;

    // The camera picked a shot ago (picked now on the first call), and picks
    // the next one.
    std::shared_ptr<TCameraInfo> SelectNextCamera() override;
    Ogre::Camera* Update() override;
    Ogre::Camera* UpdateCycled() override;
    float GetTransitionFade() override;

    // The camera of the coming shot; empty before the first pick.
    const std::shared_ptr<TCameraInfo>& GetNextCamera() const { return m_NextCamera; }

private:
    std::shared_ptr<TCameraInfo> m_NextCamera;
};
}
