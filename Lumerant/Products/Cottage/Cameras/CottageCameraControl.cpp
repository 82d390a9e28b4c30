#include "Cottage/Cameras/CottageCameraControl.h"

#include <CTuningControlListener.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace
{
constexpr float kPi = 3.1415927f;
// Moves are told apart by the first ten letters of the camera names: "Camera_dGG".
constexpr size_t kGroupPrefix = 10;

std::string Format(const char* format, int a, int b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string GroupPrefix(int group)
{
    return Format("Camera_d%02i", group);
}

// The flight's length in milliseconds, from the scene object of the camera's node.
uint32_t FlightEnd(Ogre::Camera* camera)
{
    Ogre::SceneNode* node = camera->getParentSceneNode();
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    NodeObject* object = node && objects ? objects->GetNodeObject(node) : nullptr;
    return object ? object->GetAnimationEnd() : 0;
}

Ogre::Vector3 NodePosition(Ogre::Node* node)
{
    return node ? node->getPosition() : Ogre::Vector3::ZERO;
}
}

namespace Cottage
{
CottageCameraControl::CottageCameraControl()
{
    m_eyeTransition.Jump(Ogre::Vector3::ZERO, 15.0f);
    m_targetTransition.Jump(Ogre::Vector3::ZERO, 15.0f);
    m_kinds.Add(0);
    m_kinds.Add(1);
    m_kinds.m_LastIndex = 0;
    m_fadeCountdown = RandomInt(3, 5);
}

void CottageCameraControl::CollectCameras(Ogre::SceneManager* sceneManager)
{
    std::vector<std::string> cameraNames;
    for (const auto& entry : sceneManager->getCameras())
        cameraNames.push_back(entry.first);
    std::sort(cameraNames.begin(), cameraNames.end());

    for (int g = 1;; ++g)
    {
        bool groupFound = false;
        for (int n = 1;; ++n)
        {
            const std::string camera = Format("Camera_d%02i_%02i", g, n);
            const std::string lookAt = Format("Camera_dummy%02i_%02i", g, n);
            if (!sceneManager->hasCamera(camera) || !sceneManager->hasSceneNode(lookAt))
                break;
            AddCamera(sceneManager->getCamera(camera), sceneManager->getSceneNode(lookAt));
            groupFound = true;
        }
        for (int n = 1;; ++n)
        {
            const std::regex animated(Format("Camera_t%02i_(.*)_%02i", g, n));
            bool found = false;
            for (const std::string& name : cameraNames)
            {
                if (!std::regex_match(name, animated))
                    continue;
                AddCamera(sceneManager->getCamera(name), nullptr);
                found = true;
            }
            if (!found)
                break;
            groupFound = true;
        }
        if (!groupFound)
            break;
    }

    m_mainCamera = sceneManager->getCamera("MainCamera01");
    m_currentCamera = m_mainCamera;
    ForbidMove(1, 4);
    ForbidMove(2, 4);
    ForbidMove(2, 6);
}

void CottageCameraControl::AddCamera(Ogre::Camera* camera, Ogre::SceneNode* lookAt)
{
    const std::string kind = camera->getName().substr(0, 8);
    if (kind == "Camera_d")
    {
        m_positions.Add({camera, lookAt});
        return;
    }
    if (kind != "Camera_t")
        return;
    // "Camera_tGG_<seconds>_NN": the flight plays in that many seconds.
    static const std::regex kTimed("Camera_t\\d+_(\\d+)_\\d+");
    std::smatch match;
    float speed = 1.0f;
    const std::string& name = camera->getName();
    if (std::regex_match(name, match, kTimed))
    {
        const float seconds = std::stof(match[1].str());
        const float end = static_cast<float>(FlightEnd(camera));
        if (seconds > 0.0f && end > 0.0f)
            speed = end * 0.001f / seconds;
    }
    m_animatedCameras.Add({camera, speed});
}

void CottageCameraControl::ForbidMove(int groupA, int groupB)
{
    m_forbiddenMoves.emplace_back(GroupPrefix(groupA), GroupPrefix(groupB));
}

void CottageCameraControl::LoadParameters(const CTuningControlListener& tuning)
{
    m_interpolationSpeed = std::max(1.0f, tuning.GetParameter("Camera.InterpolationSpeed", 10.0f));
    m_waitMin = tuning.GetParameter("Camera.WaitInPositionMin", 5.0f);
    if (m_waitMin <= 0.1f)
        m_waitMin = 0.1f;
    m_waitMax = tuning.GetParameter("Camera.WaitInPositionMax", 10.0f);
    if (m_waitMax <= 0.2f)
        m_waitMax = 0.2f;
    m_blackTime = tuning.GetParameter("Camera.BlackTime", 1.5f);
    m_staticInRowMin = static_cast<int>(tuning.GetParameter("Camera.StaticCamerasInRowMin", 3.0f));
    m_staticInRowMax = static_cast<int>(tuning.GetParameter("Camera.StaticCamerasInRowMax", 3.0f));
}

void CottageCameraControl::Start()
{
    m_from = m_positions.Next();
    m_to = PickNextPosition(m_from.first);
    StartMove();
    WaitAtPosition();
    m_previousKind = m_currentKind = m_nextKind = 0;
    m_positionsInRowLimit = RandomInt(m_staticInRowMin, m_staticInRowMax);
    m_positionsInRow = 1;
}

bool CottageCameraControl::IsForbidden(Ogre::Camera* from, Ogre::Camera* to) const
{
    const std::string a = from->getName().substr(0, kGroupPrefix);
    const std::string b = to->getName().substr(0, kGroupPrefix);
    for (const auto& move : m_forbiddenMoves)
    {
        if ((move.first == a && move.second == b) || (move.first == b && move.second == a))
            return true;
    }
    return false;
}

CottageCameraControl::Position CottageCameraControl::PickNextPosition(Ogre::Camera* from)
{
    const size_t tries = m_positions.m_Items.size();
    for (size_t i = 0; i < tries; ++i)
    {
        const Position picked = m_positions.Next();
        if (!from || !picked.first || !IsForbidden(from, picked.first))
            return picked;
    }
    return m_positions.Next();
}

void CottageCameraControl::StartMove()
{
    // A scene without positions has nothing to glide between.
    if (!m_from.first || !m_to.first)
        return;
    const Ogre::Vector3 fromEye = NodePosition(m_from.first->getParentNode());
    const Ogre::Vector3 toEye = NodePosition(m_to.first->getParentNode());
    const Ogre::Vector3 fromTarget = NodePosition(m_from.second);
    const Ogre::Vector3 toTarget = NodePosition(m_to.second);
    const float distance = std::max(fromEye.distance(toEye), fromTarget.distance(toTarget));
    const float duration = std::max(1.0f, distance / m_interpolationSpeed);
    m_eyeTransition.Jump(fromEye, duration);
    m_eyeTransition.MoveTo(toEye);
    m_targetTransition.Jump(fromTarget, duration);
    m_targetTransition.MoveTo(toTarget);
}

void CottageCameraControl::ApplyCamera(const Ogre::Vector3& eye, const Ogre::Vector3& target)
{
    // The engine's cameras take their place and turn from their node only: a
    // main camera without a node stays where it is.
    Ogre::SceneNode* node = m_mainCamera ? m_mainCamera->getParentSceneNode() : nullptr;
    if (!node)
        return;
    node->setPosition(eye);
    // The scene files stand on the ground of x and y, z up.
    const Ogre::Vector3 z = (eye - target).normalisedCopy();
    const Ogre::Vector3 x = Ogre::Vector3::UNIT_Z.crossProduct(z).normalisedCopy();
    const Ogre::Vector3 y = z.crossProduct(x).normalisedCopy();
    node->setOrientation(Ogre::Quaternion(x, y, z));
    // The camera's rocking swings about this pose.
    node->setInitialState();
}

void CottageCameraControl::Update(float dt)
{
    if (m_waitLeft > 0.0f)
    {
        m_waitLeft -= dt;
        m_viewTime += dt;
        return;
    }
    m_fadeDecided = false;
    if (m_nextKind == 1)
    {
        StartAnimatedCamera();
        return;
    }
    m_eyeTransition.Update(dt);
    m_targetTransition.Update(dt);
    const bool moving = m_eyeTransition.current != m_eyeTransition.target ||
                        m_targetTransition.current != m_targetTransition.target;
    if (moving && m_currentCamera == m_mainCamera)
    {
        ApplyCamera(m_eyeTransition.current, m_targetTransition.current);
        return;
    }
    Arrive();
}

void CottageCameraControl::StartAnimatedCamera()
{
    const Animated animated = m_animatedCameras.Next();
    if (!animated.first)
    {
        // No recorded camera: the positions go on.
        m_nextKind = 0;
        return;
    }
    m_previousKind = m_currentKind;
    m_currentKind = 1;
    m_currentCamera = animated.first;
    const uint32_t end = FlightEnd(animated.first);
    Ogre::SceneNode* node = animated.first->getParentSceneNode();
    if (node && ObjectManager::getSingletonPtr())
        ObjectManager::getSingleton().GetNodeObject(node)->StartAnimation(0, end, 0.0f, animated.second, 1, true,
                                                                           false);
    m_viewTime = 0.0f;
    m_waitLeft = static_cast<float>(end) * 0.001f / animated.second;
    m_nextKind = m_kinds.Next();
}

void CottageCameraControl::Arrive()
{
    m_from = m_to;
    m_previousKind = m_currentKind;
    m_currentKind = m_nextKind;
    if (++m_positionsInRow >= m_positionsInRowLimit)
    {
        m_nextKind = m_kinds.Next();
        m_positionsInRowLimit = RandomInt(m_staticInRowMin, m_staticInRowMax);
        m_positionsInRow = 0;
    }
    if (m_nextKind == 0)
    {
        if (m_currentCamera != m_mainCamera)
            m_from = m_positions.Next();
        m_to = PickNextPosition(m_from.first);
        StartMove();
    }
    WaitAtPosition();
}

void CottageCameraControl::WaitAtPosition()
{
    m_waitLeft = RandomFloat(m_waitMin, m_waitMax);
    m_viewTime = 0.0f;
    m_currentCamera = m_mainCamera;
    ApplyCamera(m_eyeTransition.current, m_targetTransition.current);
}

float CottageCameraControl::Eased(float t, float duration)
{
    return (std::cos((1.0f - t / duration) * -kPi) + 1.0f) * 0.5f;
}

float CottageCameraControl::Brightness()
{
    if (m_transitionType == 2 && m_viewTime > m_blackTime && !m_fadeDecided)
    {
        if (--m_fadeCountdown > 0)
            m_fadeEnabled = false;
        else
        {
            m_fadeEnabled = true;
            m_fadeCountdown = RandomInt(3, 5);
        }
        m_fadeDecided = true;
    }
    if (m_blackTime <= 0.0f || !m_fadeEnabled)
        return 1.0f;
    if (m_viewTime < m_blackTime && (m_previousKind != 0 || m_currentKind != 0))
        return Eased(m_viewTime, m_blackTime);
    if (m_waitLeft < m_blackTime && (m_currentKind != 0 || m_nextKind != 0))
        return Eased(std::max(0.0f, m_waitLeft), m_blackTime);
    return 1.0f;
}

void CottageCameraControl::SetTransitionType(int type)
{
    m_transitionType = type;
    m_fadeEnabled = type == 0;
}
}
