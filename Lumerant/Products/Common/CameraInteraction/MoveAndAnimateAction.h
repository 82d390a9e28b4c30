#pragma once

#include "Action.h"

#include <CSpline.h>
#include <LocalClock.h>

#include <nlohmann/json_fwd.hpp>

#include <vector>

class EntityObject;
class NodeObject;

// Moves a node along a spline through the "path" nodes while the object plays
// animation segments ("MoveAndAnimate"). Each segment runs from one path node
// to another at its speed, looping its animation frames, or, without
// movement, plays its frames once; a segment's "blend_time" starts the next
// segment's animation that long before the hand-over and blends into it.
namespace CameraInteractionSystem
{
class MoveAndAnimateAction : public Action
{
public:
    struct Segment
    {
        float startDistance = 0.0f;
        float endDistance = 0.0f;
        float speed = 1.0f;
        float animationSpeed = 1.0f;
        int32_t animationStart = 0;
        int32_t animationEnd = 0;
        float currentDistance = 0.0f;
        float blendTime = 0.0f;
        bool animationStarted = false;

        bool Moves() const;
    };

    MoveAndAnimateAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);

    bool Start(bool active) override;
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    // "<prefix>.<segment>.Speed", ".AnimationSpeed" and ".BlendTime" per segment.
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

    const std::vector<Segment>& GetSegments() const { return m_Segments; }
    size_t GetCurrentSegment() const { return m_Current; }

private:
    // The cumulative path distance of the path node of that name, if it is one.
    bool PathDistance(const std::string& name, float& distance) const;
    void Place(float distance);
    void StartSegmentAnimation(size_t index);
    bool GoTo(size_t index);
    // Seconds the current segment still needs.
    float RemainingTime(Segment& segment, float previousDistance) const;

    std::vector<Ogre::SceneNode*> m_Path;
    std::vector<float> m_PathDistances;
    NodeObject* m_Object = nullptr;
    Ogre::SceneNode* m_Dummy = nullptr;
    EntityObject* m_Mesh = nullptr;
    // Its speed is a factor on every segment's speed.
    LocalClock m_Ramp;
    CSpline m_Spline{10};
    std::vector<Segment> m_Segments;
    size_t m_Current = 0;
};
}
