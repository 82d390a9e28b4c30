#pragma once

#include <CTuningControlListener.h>
#include <Common/Random/CRandomSelector.h>
#include <Common/Transitions/TTransition.h>

#include <OgrePrerequisites.h>

#include <map>
#include <utility>

namespace TheFobrique3D
{
// The watch's camera tour: the controlled camera ("MainCamera01") rests at a
// viewpoint of the scene file for a random time ("Camera.WaitInPositionMin"
// to "...Max" seconds), then glides to the next one, chosen among the least
// used and never the same twice running while there are two. A viewpoint is
// a camera "CameraGG_II" (its position and field of view) with a node
// "Camera_dummyGG_II" it looks at. Position, look-at point and field of view
// ease with a cosine curve over the larger distance travelled at
// "Camera.InterpolationSpeed" units a second (one second at least); each
// viewpoint's field of view is drawn from its range "Camera.<name>.FovMin"
// to "...FovMax", degrees. The controlled camera's parent node is placed;
// render thread.
class FobriqueCameraControl : public CTuningControlListener
{
public:
    using Viewpoint = std::pair<Ogre::Camera*, Ogre::SceneNode*>;

    // Finds the controlled camera and the viewpoints.
    void SetUp(Ogre::SceneManager* sceneManager);
    void UpdateParameters(TuningControl* tuning);
    void Update(float dt);

    Ogre::Camera* GetCamera() const { return m_Camera; }
    const CRandomSelector<Viewpoint>& GetSelector() const { return m_Selector; }
    const Viewpoint& GetCurrent() const { return m_Current; }
    const Viewpoint& GetNext() const { return m_Next; }
    const TVector3Transition& GetPosition() const { return m_Position; }
    const TFloatTransition& GetFieldOfView() const { return m_FieldOfView; }
    std::pair<float, float> GetFieldOfViewRange(Ogre::Camera* camera) const { return m_FieldOfViewRanges.at(camera); }
    float GetWaitRemaining() const { return m_WaitRemaining; }

private:
    Viewpoint Pick();
    void StartTransition();
    void Apply();

    Ogre::Camera* m_Camera = nullptr;
    CRandomSelector<Viewpoint> m_Selector;
    std::map<Ogre::Camera*, std::pair<float, float>> m_FieldOfViewRanges;
    Viewpoint m_Current{nullptr, nullptr};
    Viewpoint m_Next{nullptr, nullptr};
    TVector3Transition m_Position;
    TVector3Transition m_LookAt;
    TFloatTransition m_FieldOfView;
    float m_WaitRemaining = 0.0f;
    float m_WaitMinimum = 5.0f;
    float m_WaitMaximum = 10.0f;
    float m_InterpolationSpeed = 10.0f;
    bool m_ShowDebugInfo = false;
};
}
