#pragma once

#include "TargetedHeadRotationModifier.h"

// A targeted head that, by chance, looks at the tracked camera instead when
// the camera is inside its view cone and camera distance range. The class the
// scenes create for their characters' heads.
class CameraAwareTargetedHeadRotationModifier : public TargetedHeadRotationModifier
{
public:
    // Saves the head node's transform as its initial state.
    explicit CameraAwareTargetedHeadRotationModifier(Ogre::SceneNode* headNode);

    void ChooseNextTarget(Ogre::Node* head) override;
    Ogre::Vector3 GetTargetPosition() override;
    // Adds ".CameraMinDistance", ".CameraMaxDistance" and
    // ".CameraTrackingProbability".
    void AddToTuningControl(TuningControl* control, const std::string& prefix) override;

    bool IsTrackingCamera() const { return m_TrackingCamera; }

private:
    bool m_TrackingCamera = false;
    float m_CameraMinDistance = 1.0f;
    float m_CameraMaxDistance = 20.0f;
    float m_CameraTrackingProbability = 0.2f;
};
