#pragma once

#include <OgrePrerequisites.h>

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Object;
struct AnimationStartParameters;

// The named animations of a script object or a unit. Each entry names a frame
// range of one scene object's own animation: a node's transform track, an
// entity's vertex animation or a skeleton's bone node (with its children).
// The controller turns frames into the object's milliseconds, starts, freezes
// and re-speeds entries by name and remembers the one it started last; the
// scene objects (owned by ObjectManager) do the playing. Lookups take the
// first entry of a name. Keeps a clock of its own, advanced from the engine
// clock whenever it is read. Used on the thread that runs the scene's scripts.
class AnimationController
{
public:
    enum AnimationKind : int32_t
    {
        MatrixAnimation = 1,
        MeshAnimation = 2,
        SkeletalAnimation = 3,
    };

    // Frames that stand for the object's own animation range (the one its
    // scene file gave it); not for mesh animations.
    static constexpr int32_t kObjectStartFrame = -10000000;
    static constexpr int32_t kObjectEndFrame = -10000001;

    struct Animation
    {
        std::string Name;
        Object* SceneObject = nullptr;
        int32_t StartFrame = 0;
        int32_t EndFrame = 0;
        float Speed = 1.0f;
        AnimationKind Kind = MatrixAnimation;
    };

    AnimationController();
    ~AnimationController();
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;

    void AddAnimation(const Animation& animation);
    // Script form for the node of a script object: name, start frame, end frame.
    void AddAnimation(lua_State* L, Ogre::SceneNode* node);
    // A skeletal entry for the scene manager's node of that name; logged and
    // left out when there is no such node.
    void AddAnimation(const std::string& name, int32_t startFrame, int32_t endFrame, Ogre::SceneManager* sceneManager,
                      const std::string& nodeName);

    // Offset in seconds; false (logged) for an unknown name.
    bool Start(const std::string& name, int32_t loops, float offset, bool children, bool rewind);
    // Script form: name, loops, children, rewind.
    void Start(lua_State* L);
    // Blended with a blend time, else plain; writes the start time back.
    bool Start(AnimationStartParameters& parameters);
    // A node entry only: the node blends from its current pose over blendTime seconds.
    bool StartBlended(const std::string& name, int32_t loops, float blendTime, float offset, bool children,
                      bool rewind);

    // Freezes the entry's object (and its descendants) where it stands.
    void Stop(const std::string& name);
    // Script form: name and a boolean that must be there but is not used.
    void Stop(lua_State* L);

    // Stored for the next start; a running current entry also changes at once.
    void SetAnimationSpeed(const std::string& name, float speed);
    // Seconds at the entry's speed; 0 (logged) for an unknown name.
    float GetAnimationLength(const std::string& name) const;
    // Whether the entry's object plays (the object, not the entry); false
    // before anything was started.
    bool IsAnimationStarted(const std::string& name) const;
    // The object's position in its range in [0, 1]; 0 when it does not play.
    float GetAnimationProgress(const std::string& name) const;

    // Whether an animation was started and the object of any entry plays.
    bool IsAnyAnimationPlaying() const;
    // The first entry of the name; null when there is none.
    const Animation* FindAnimation(const std::string& name) const { return Find(name); }
    // Advances the local time by the engine clock's progress; the new local time.
    float ReadClock();

    const Animation* GetCurrentAnimation() const { return m_Current; }
    float GetStartTime() const { return m_StartTime; }
    float GetDuration() const { return m_Duration; }

private:
    Animation* Find(const std::string& name) const;

    Animation* m_Current = nullptr;
    std::vector<std::unique_ptr<Animation>> m_Animations;
    double m_LastClockReading = 0.0;
    double m_LocalTime = 0.0;
    float m_ClockSpeed = 1.0f;
    bool m_HasClockReading = false;
    float m_StartTime = 0.0f;
    float m_Duration = 0.0f;
};
