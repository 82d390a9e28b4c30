#pragma once

#include "Common/Camera/TCameraInfo.h"
#include "Common/Random/CRandomSelector.h"

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TuningControl;

// Shows a scene through its cameras one after another: keeps the cameras in
// numbered groups (one set of groups for static cameras, one for all others,
// taken in turn), picks the next group and camera at random with the least
// used first, plays the camera's flight while it is shown and works out the
// brightness of the fade through black between two cameras. Filled while the
// scene is created (LMBaseApplication::InitCameras); Update and
// GetTransitionFade run on the render thread once a frame. Only the
// transition type may be set from another thread. A scene may derive its own
// control and create it before InitCameras.
class CCameraControl : public CTuningControlListener
{
public:
    // A group: its cameras.
    using CameraGroup = CRandomSelector<std::shared_ptr<TCameraInfo>>;
    // Group i + 1 is item i.
    using GroupSelector = CRandomSelector<std::shared_ptr<CameraGroup>>;

    enum TransitionType
    {
        FadeEveryChange = 0,
        Cut = 1,
        Mixed = 2
    };

    // Seconds a camera is shown when its own cycle time is no positive number.
    static constexpr float kDefaultCycleTime = 10.0f;

    CCameraControl();
    ~CCameraControl() override;
    CCameraControl(const CCameraControl&) = delete;
    CCameraControl& operator=(const CCameraControl&) = delete;

    // The group selector to choose from next: the two kinds in turn, skipping
    // one that has no group to offer; null when neither has one.
    virtual std::shared_ptr<GroupSelector> GetNextCameraGroup();
    // The next group; null when there is none.
    virtual std::shared_ptr<CameraGroup> SelectCameraGroup();
    // The next camera, counted as used; null when there is none.
    virtual std::shared_ptr<TCameraInfo> SelectNextCamera();
    // Follows "CameraSelector.InitialCameraGroup" and the four run bounds of
    // reversive cameras in the tree.
    virtual void AddToTuning(TuningControl* tuning);
    // The first group shown (from 1); ignored outside the non-static groups.
    virtual void SetInitialCameraGroup(int group);
    // Once a frame: changes camera when the current one's time is up. The
    // camera to render with; null without cameras.
    virtual Ogre::Camera* Update();
    // As Update, but shows every camera in the order added.
    virtual Ogre::Camera* UpdateCycled();
    // The scene's brightness for this frame, 0 (black) to 1.
    virtual float GetTransitionFade();

    // Adds a camera to its group (group numbers below 1 are ignored: null).
    // A cycle time that is no positive number is logged and replaced.
    std::shared_ptr<TCameraInfo> AddCamera(const TCameraInfo& info);

    // Any thread: 0 fades at every change, 1 cuts, 2 fades one change in 3 to 5.
    void SetTransitionType(int type);
    int GetTransitionType() const { return m_TransitionType; }

    // The group index (from 0) may start the show; the first choice only.
    void AddStartGroup(int groupIndex);
    // The group (index from 0) is never chosen right after the other one.
    void ExcludeAfter(int groupIndex, int excludedIndex);
    // 0: static cameras, 1: all others.
    const GroupSelector& GetGroupSelector(int kind) const { return *m_GroupSelectors[kind]; }
    const std::vector<std::shared_ptr<TCameraInfo>>& GetCameras() const { return m_Cameras; }
    const std::shared_ptr<TCameraInfo>& GetCurrentCamera() const { return m_CurrentCamera; }
    float GetCurrentCycleTime() const { return m_CurrentCycleTime; }
    void SetCurrentCycleTime(float seconds) { m_CurrentCycleTime = seconds; }
    float GetFadeTime() const { return m_FadeTime; }
    // Seconds the current camera has been shown (the clock read now).
    float GetCameraTime();
    // Sets the current camera's shown time, counting on from now: the camera
    // changes once the time reaches its cycle time.
    void SetCameraTime(float seconds) { m_Clock.Restart(seconds); }
    // Positive: forward showings in a row; negative: backward showings in a row.
    int GetRunCount() const { return m_RunCount; }

    // Seconds as given when they are a positive finite number; otherwise the
    // engine log names the camera and the fallback is returned.
    static float CheckedCycleTime(const std::string& cameraName, float seconds, float fallback);

protected:
    // Holds the current camera's flight where it is.
    void HoldCurrentFlight();
    // Starts the flight of the camera that has just come up.
    void StartFlight(TCameraInfo& info);
    // Whether the selector has a group with a camera.
    static bool HasCameras(const GroupSelector& selector);
    // Counted pick of a group with a camera; the selector's exclusions hold while a group is left.
    static int PickGroupWithCameras(GroupSelector& selector);

    std::vector<std::shared_ptr<GroupSelector>> m_GroupSelectors;
    std::vector<std::shared_ptr<TCameraInfo>> m_Cameras;
    // Group index -> indices of the groups not to be chosen right after it.
    std::map<int, std::set<int>> m_GroupExclusions;
    std::shared_ptr<TCameraInfo> m_CurrentCamera;
    LocalClock m_Clock;
    float m_CurrentCycleTime = 0.0f;
    int m_ChangeCount = 0;
    float m_FadeTime = 1.5f;
    std::atomic<int> m_TransitionType{Mixed};
    int m_FadeCountdown;
    std::atomic<bool> m_FadeThisCamera{false};
    bool m_FadeDecided = false;
    int m_SelectorTurn = 1;
    int m_LastGroup = -1;
    CRandomSelector<int> m_StartGroups;
    int m_RunCount = 0;
    int m_MinForwards = 0;
    int m_MaxForwards = 3;
    int m_MinBackwards = 0;
    int m_MaxBackwards = 2;
};
