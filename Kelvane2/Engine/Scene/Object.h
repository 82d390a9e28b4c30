#pragma once

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A scene object: one node or entity of the scene graph that plays the
// animation the scene file gave it on a clock of its own (start and end inside
// the animation, speed, loops, the pose shown when it finishes, a blend into the
// animation and callbacks at animation times). ObjectManager owns every object;
// an object leaves the manager's maps when it is deleted.
class Object
{
public:
    // Called with the user pointer, the object and the current animation position.
    using Callback = std::function<void(void*, Object*, float)>;

    struct TimedCallback
    {
        float time;
        Callback callback;
        void* userPointer;
    };

    explicit Object(Ogre::SceneManager* sceneManager);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual void Update() = 0;
    virtual const std::string& GetName() const = 0;
    virtual void SetAnimationSpeed(float speed, bool recursive);
    virtual bool IsAnimationStarted(bool recursive) const;
    virtual bool HasAnimation() const = 0;
    // Plays [startMs, endMs] of the animation from offsetMs on; loops -1 is endless.
    virtual void StartAnimation(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, int32_t loops,
                                bool recursive, bool rewindOnFinish) = 0;
    virtual void StopAnimation() = 0;
    virtual void SetStartAnimationFromParent(bool value, bool recursive);
    virtual const Ogre::Vector3& GetWorldPosition() const = 0;
    virtual const Ogre::Vector3& GetPosition() const = 0;
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const { return m_Visible; }

    // Advances the local time; the progress through the played range in [0, 1].
    float AdvanceTime();
    void AddTimedCallback(float time, const Callback& callback);

    bool GetStartAnimationFromParent() const { return m_StartFromParent; }
    float GetAnimationSpeed() const { return m_Speed; }
    double GetLocalTime() const { return m_LocalTime; }
    uint32_t GetAnimationStart() const { return m_AnimationStart; }
    uint32_t GetAnimationEnd() const { return m_AnimationEnd; }
    // Seconds per animation frame, for callers that count in frames.
    float GetFrameDuration() const { return m_FrameDuration; }
    void SetFrameDuration(float seconds) { m_FrameDuration = seconds; }

    // Expires when the object is deleted.
    std::weak_ptr<const void> GetLifetime() const { return m_Lifetime; }

protected:
    // Adds the engine time since the last sample, times the speed, to the local time.
    void AdvanceClock();
    // Takes the engine clock's current total as the last sample.
    void TakeGlobalSample();
    // The position in the animation for the local time, by the played-range
    // rule; stops the animation when its loops are used up.
    float PlayedPosition();
    // Sets the fields every start shares.
    void BeginPlaying(uint32_t startMs, float length, float offsetMs, float speed, int32_t loops, bool rewindOnFinish);
    // Fires the callbacks the step to position passed. False when a callback
    // deleted this object; the caller must then return at once.
    bool RunTimedCallbacks(float position);

    Ogre::SceneManager* m_SceneManager;
    Ogre::Vector3 m_BlendStartScale = Ogre::Vector3::UNIT_SCALE;
    Ogre::Vector3 m_BlendStartPosition = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_BlendStartOrientation = Ogre::Quaternion::IDENTITY;
    bool m_Started = false;
    int32_t m_LoopCount = 0;
    float m_Length = 0.0f;
    float m_Start = 0.0f;
    bool m_RewindOnFinish = false;
    // Times on the engine clock are kept in double precision, like the clock
    // itself, so that a wallpaper running for weeks still advances.
    double m_LastAppliedTime = 0.0;
    double m_LastGlobalTime = 0.0;
    double m_LocalTime = 0.0;
    float m_Speed = 1.0f;
    bool m_HasGlobalSample = false;
    bool m_StartFromParent = true;
    bool m_Blending = false;
    float m_BlendDuration = 0.0f;
    float m_FrameDuration = 1.0f / 30.0f;
    float m_LastCallbackPosition = 0.0f;
    // Set by a start: the first callback check may fire a callback at the
    // position it stands on; later checks only when the position moved.
    bool m_FirstCallbackCheck = false;
    uint32_t m_AnimationStart = 0;
    uint32_t m_AnimationEnd = 0;
    std::vector<TimedCallback> m_TimedCallbacks;
    bool m_Visible = true;

private:
    friend class ObjectManager;

    std::shared_ptr<const char> m_Lifetime = std::make_shared<const char>();
    // Where ObjectManager filed the object (one of the two; both null for an
    // object it does not own), and the order in which it was filed.
    Ogre::SceneNode* m_FiledNode = nullptr;
    Ogre::MovableObject* m_FiledEntity = nullptr;
    uint64_t m_FiledNumber = 0;
};
