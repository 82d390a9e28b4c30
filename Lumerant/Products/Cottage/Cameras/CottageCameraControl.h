#pragma once

#include "Common/Transitions/TTransition.h"

#include <CRandomSelector.h>

#include <OgrePrerequisites.h>

#include <string>
#include <utility>
#include <vector>

class CTuningControlListener;

namespace Cottage
{
// The cottages' cameras: the main camera "MainCamera01" glides between the
// scene's camera positions ("Camera_dGG_NN" with their look-at nodes
// "Camera_dummyGG_NN"), waiting a while at each, and after a run of positions
// one recorded camera ("Camera_tGG_<seconds>_NN") plays its flight once. A
// change to or from a recorded camera may fade through black, as the
// transition type says (0 always, 1 never, 2 now and then). The scene builds
// it while it is created (load thread) and steps it once a frame (render
// thread).
class CottageCameraControl
{
public:
    // A camera position: where the eye is (the camera's parent node) and the node it looks at.
    using Position = std::pair<Ogre::Camera*, Ogre::SceneNode*>;
    // A recorded camera and the speed its flight plays at.
    using Animated = std::pair<Ogre::Camera*, float>;

    CottageCameraControl();

    // Every position and recorded camera of the scene by their names, group
    // by group, then the main camera and the moves never made.
    void CollectCameras(Ogre::SceneManager* sceneManager);
    // A position ("Camera_d...") or a recorded camera ("Camera_t...") by its name.
    void AddCamera(Ogre::Camera* camera, Ogre::SceneNode* lookAt);
    // The move between the two groups is never made (either way).
    void ForbidMove(int groupA, int groupB);
    // The speeds and times, read once.
    void LoadParameters(const CTuningControlListener& tuning);
    // The first position and the first wait.
    void Start();

    // A position to go to from the camera: one whose move is allowed, or after
    // as many forbidden tries as there are positions, any. Empty without positions.
    Position PickNextPosition(Ogre::Camera* from);
    // The glide from m_from to m_to (both must be set).
    void StartMove();
    // One frame of dt seconds.
    void Update(float dt);
    // The main camera's node at eye P looking at Q.
    void ApplyCamera(const Ogre::Vector3& eye, const Ogre::Vector3& target);
    // The picture's brightness this frame, 1 unless a fade runs.
    float Brightness();
    void SetTransitionType(int type);

    Ogre::Camera* m_mainCamera = nullptr;
    CRandomSelector<Position> m_positions;
    Position m_from{nullptr, nullptr};
    Position m_to{nullptr, nullptr};
    TVector3Transition m_eyeTransition;
    TVector3Transition m_targetTransition;
    float m_waitLeft = 0.0f;
    float m_waitMin = 5.0f;
    float m_waitMax = 10.0f;
    float m_viewTime = 0.0f;
    float m_blackTime = 1.5f;
    std::vector<std::pair<std::string, std::string>> m_forbiddenMoves;
    float m_interpolationSpeed = 10.0f;
    CRandomSelector<Animated> m_animatedCameras;
    int m_positionsInRow = 0;
    CRandomSelector<int> m_kinds;
    int m_positionsInRowLimit = 2;
    int m_staticInRowMin = 2;
    int m_staticInRowMax = 2;
    int m_previousKind = 0;
    int m_currentKind = 0;
    int m_nextKind = 0;
    Ogre::Camera* m_currentCamera = nullptr;
    int m_transitionType = 2;
    int m_fadeCountdown = 3;
    bool m_fadeEnabled = false;
    bool m_fadeDecided = false;

private:
    bool IsForbidden(Ogre::Camera* from, Ogre::Camera* to) const;
    void StartAnimatedCamera();
    void Arrive();
    // A new wait with the main camera where the glide stands.
    void WaitAtPosition();
    static float Eased(float t, float duration);
};
}
