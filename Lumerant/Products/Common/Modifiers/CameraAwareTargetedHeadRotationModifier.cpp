#include "CameraAwareTargetedHeadRotationModifier.h"

#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

CameraAwareTargetedHeadRotationModifier::CameraAwareTargetedHeadRotationModifier(Ogre::SceneNode* headNode)
    : TargetedHeadRotationModifier(headNode)
{
    headNode->setInitialState();
}

void CameraAwareTargetedHeadRotationModifier::ChooseNextTarget(Ogre::Node* head)
{
    const bool chance = RandomFloat(0.0f, 1.0f) < m_CameraTrackingProbability;
    if (chance && TrackedCamera &&
        IsWithinView(TrackedCamera->getDerivedPosition(), head->_getDerivedPosition(),
                     head->_getDerivedOrientation() * Ogre::Vector3::UNIT_X, m_TargetAngleLimit, m_CameraMinDistance,
                     m_CameraMaxDistance))
    {
        m_TrackingCamera = true;
    }
    else
    {
        m_TrackingCamera = false;
        ChooseTargetNode(head);
    }
    m_LookCounter = RandomFloat(m_MinLookTime, m_MaxLookTime);
    Resynchronise();
}

Ogre::Vector3 CameraAwareTargetedHeadRotationModifier::GetTargetPosition()
{
    if (m_TrackingCamera && TrackedCamera)
        return TrackedCamera->getDerivedPosition();
    return TargetedHeadRotationModifier::GetTargetPosition();
}

void CameraAwareTargetedHeadRotationModifier::AddToTuningControl(TuningControl* control, const std::string& prefix)
{
    TargetedHeadRotationModifier::AddToTuningControl(control, prefix);
    GetParameter(prefix + ".CameraMinDistance", 1.0f);
    GetParameter(prefix + ".CameraMaxDistance", 20.0f);
    AddParameterLink(prefix + ".CameraMinDistance", prefix + ".CameraMaxDistance",
                     [this](float minimum, float maximum) {
                         m_CameraMinDistance = minimum;
                         m_CameraMaxDistance = maximum;
                     });
    GetParameter(prefix + ".CameraTrackingProbability", 0.2f);
    AddParameterLink(prefix + ".CameraTrackingProbability",
                     [this](float probability) { m_CameraTrackingProbability = probability; });
}
