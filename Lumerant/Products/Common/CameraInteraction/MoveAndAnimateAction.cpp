#include "MoveAndAnimateAction.h"

#include "InteractionHooks.h"
#include "JsonValues.h"

#include <CGlobalTimer.h>
#include <EntityObject.h>
#include <NodeObject.h>
#include <util.h>

#include <OgreSceneNode.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace CameraInteractionSystem
{
namespace
{
constexpr float kTiny = 1.1920929e-7f;
}

bool MoveAndAnimateAction::Segment::Moves() const
{
    return std::fabs(startDistance - endDistance) >= kTiny;
}

MoveAndAnimateAction::MoveAndAnimateAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
{
    ReadSceneNodes(object, "path", sceneManager, m_Path);
    float total = 0.0f;
    for (size_t i = 0; i < m_Path.size(); ++i)
    {
        const Ogre::Vector3& point = m_Path[i]->_getDerivedPosition();
        if (i > 0)
            total += point.distance(m_Path[i - 1]->_getDerivedPosition());
        m_PathDistances.push_back(total);
        m_Spline.AddPoint(point, false);
    }
    Ogre::Vector3 first;
    m_Spline.GetPoint(0.0f, first);

    std::string name;
    if (ReadString(object, "object", name))
        m_Object = FindNodeObject(sceneManager, name);
    if (ReadString(object, "dummy", name))
        m_Dummy = FindSceneNode(sceneManager, name);
    if (!m_Dummy && m_Object)
        m_Dummy = m_Object->GetNode();
    if (ReadString(object, "mesh", name))
        m_Mesh = FindEntityObject(sceneManager, name);

    const auto segments = object.find("segments");
    if (segments == object.end() || !segments->is_array())
        return;
    for (const nlohmann::json& element : *segments)
    {
        Segment segment;
        segment.startDistance = m_Segments.empty() ? 0.0f : m_Segments.back().endDistance;
        if (ReadString(element, "start", name))
            PathDistance(name, segment.startDistance);
        segment.endDistance = segment.startDistance;
        if (ReadString(element, "end", name))
            PathDistance(name, segment.endDistance);
        ReadFloat(element, "speed", segment.speed);
        ReadFloat(element, "anim_speed", segment.animationSpeed);
        ReadInt(element, "animation_start", segment.animationStart);
        ReadInt(element, "animation_end", segment.animationEnd);
        ReadFloat(element, "blend_time", segment.blendTime);
        m_Segments.push_back(segment);
    }
}

bool MoveAndAnimateAction::PathDistance(const std::string& name, float& distance) const
{
    for (size_t i = 0; i < m_Path.size(); ++i)
    {
        if (m_Path[i]->getName() == name)
        {
            distance = m_PathDistances[i];
            return true;
        }
    }
    return false;
}

void MoveAndAnimateAction::Place(float distance)
{
    Ogre::Vector3 point;
    if (!m_Dummy || !m_Spline.GetPoint(distance, point))
        return;
    const Ogre::Vector3 forward = m_Spline.GetDirection().normalisedCopy();
    Ogre::Vector3 up = forward.crossProduct(Ogre::Vector3::UNIT_Z).crossProduct(forward);
    up.normalise();
    m_Dummy->setPosition(point);
    m_Dummy->setOrientation(Ogre::Quaternion(forward.crossProduct(up), forward, up));
}

void MoveAndAnimateAction::StartSegmentAnimation(size_t index)
{
    if (index >= m_Segments.size() || !m_Object || m_Segments[index].animationStarted)
        return;
    Segment& segment = m_Segments[index];
    const float frame = m_Object->GetFrameDuration();
    const uint32_t start = FrameToMilliseconds(segment.animationStart, frame);
    const uint32_t end = FrameToMilliseconds(segment.animationEnd, frame);
    const float speed = segment.animationSpeed * segment.speed;
    const int32_t loops = segment.Moves() ? -1 : 1;
    const float blend = index > 0 ? m_Segments[index - 1].blendTime : 0.0f;
    if (blend > kTiny)
        m_Object->StartAnimationBlended(start, end, 0.0f, speed, blend, loops, true, false);
    else
        m_Object->StartAnimation(start, end, 0.0f, speed, loops, true, false);
    segment.animationStarted = true;
}

bool MoveAndAnimateAction::GoTo(size_t index)
{
    m_Current = index;
    if (index >= m_Segments.size())
    {
        Reset(nullptr);
        return false;
    }
    Segment& segment = m_Segments[index];
    Place(segment.startDistance);
    segment.currentDistance = segment.startDistance;
    if (m_Object && segment.animationEnd != segment.animationStart)
        StartSegmentAnimation(index);
    if (m_Mesh)
        SetVisibleFunction(m_Mesh, true);
    return true;
}

bool MoveAndAnimateAction::Start(bool active)
{
    return active && GoTo(0);
}

bool MoveAndAnimateAction::Update(bool)
{
    if (m_Current >= m_Segments.size())
        return false;
    Segment& segment = m_Segments[m_Current];
    const float previous = segment.currentDistance;
    if (segment.Moves())
    {
        const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
        segment.currentDistance += (timer ? timer->delta : 0.0f) * m_Ramp.speed * segment.speed;
        if (segment.endDistance <= segment.currentDistance)
            return GoTo(m_Current + 1);
        Place(segment.currentDistance);
    }
    else if (!m_Object || !m_Object->IsAnimationStarted(true))
    {
        return GoTo(m_Current + 1);
    }
    const float remaining = RemainingTime(segment, previous);
    if (segment.blendTime > kTiny && remaining <= segment.blendTime && m_Current + 1 < m_Segments.size())
    {
        StartSegmentAnimation(m_Current + 1);
        if (!segment.Moves())
            return GoTo(m_Current + 1);
    }
    return true;
}

float MoveAndAnimateAction::RemainingTime(Segment& segment, float previousDistance) const
{
    if (segment.Moves())
    {
        // A segment that does not advance never arrives.
        if (segment.speed <= kTiny)
            return FLT_MAX;
        return std::max((segment.endDistance - previousDistance) / segment.speed, 0.0f);
    }
    const float position = m_Object->AdvanceTime();
    const float rate = segment.animationSpeed * segment.speed;
    if (std::fabs(rate) <= kTiny)
        return FLT_MAX;
    const float frames = static_cast<float>(segment.animationEnd - segment.animationStart);
    return frames * m_Object->GetFrameDuration() / rate * (1.0f - position);
}

void MoveAndAnimateAction::Reset(Ogre::Camera*)
{
    m_Current = 0;
    for (Segment& segment : m_Segments)
        segment.animationStarted = false;
}

void MoveAndAnimateAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    for (size_t i = 0; i < m_Segments.size(); ++i)
    {
        const std::string stem = FormatString("%s.%02lu", prefix.c_str(), static_cast<unsigned long>(i));
        Segment& segment = m_Segments[i];
        GetParameter(stem + ".Speed", segment.speed);
        GetParameter(stem + ".AnimationSpeed", segment.animationSpeed);
        GetParameter(stem + ".BlendTime", segment.blendTime);
        AddParameterLink(stem + ".Speed", stem + ".AnimationSpeed", stem + ".BlendTime",
                         [this, i](float speed, float animationSpeed, float blendTime) {
                             m_Segments[i].speed = speed;
                             m_Segments[i].animationSpeed = animationSpeed;
                             m_Segments[i].blendTime = blendTime;
                         });
    }
}
}
