#pragma once

#include <BaseApplication.h>

// The base of the family scenes: a scene application whose camera changes
// follow the user's choice of transition.
class LMBaseApplication : public BaseApplication
{
public:
    explicit LMBaseApplication(const std::string& language);

    // Any thread that changes the setting: the transition type (the setting
    // "CameraTransitionType") for the camera changes from now on; no restart.
    virtual void SetCameraTransitionType(int type);
    int GetCameraTransitionType() const { return m_CameraTransitionType; }

private:
    std::atomic<int> m_CameraTransitionType{0};
};
