#include "TheFobrique/Camera/FobriqueCameraControl.h"

#include <RandomGenerators.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace TheFobrique3D
{
namespace
{
constexpr float Epsilon = 1.1920929e-7f;
constexpr float RadiansToDegrees = 57.29578f;
constexpr float DegreesToRadians = 0.017453292f;
}

void FobriqueCameraControl::SetUp(Ogre::SceneManager* sceneManager)
{
    m_Camera = sceneManager->hasCamera("MainCamera01") ? sceneManager->getCamera("MainCamera01") : nullptr;
    m_FieldOfView.Jump(1.0f, 1.0f);
    for (int group = 1;; ++group)
    {
        int index = 1;
        for (;; ++index)
        {
            const std::string camera = FormatString("Camera%02i_%02i", group, index);
            const std::string target = FormatString("Camera_dummy%02i_%02i", group, index);
            if (!sceneManager->hasCamera(camera) || !sceneManager->hasSceneNode(target))
                break;
            Ogre::Camera* viewpoint = sceneManager->getCamera(camera);
            m_Selector.Add({viewpoint, sceneManager->getSceneNode(target)});
            const float fov = (m_Camera ? m_Camera : viewpoint)->getFOVy().valueRadians();
            m_FieldOfViewRanges[viewpoint] = {fov, fov};
        }
        if (index == 1)
            break;
    }
}

void FobriqueCameraControl::UpdateParameters(TuningControl* tuning)
{
    SetTuningControl(tuning);
    m_InterpolationSpeed = std::max(GetParameter("Camera.InterpolationSpeed", 10.0f), 1.0f);
    m_WaitMinimum = std::max(GetParameter("Camera.WaitInPositionMin", 5.0f), 0.1f);
    m_WaitMaximum = std::max(GetParameter("Camera.WaitInPositionMax", 10.0f), 0.2f);
    // Kept for the values files; the scene reads neither.
    GetParameter("Camera.Test.OutpuCameraNames", 0.0f);
    m_ShowDebugInfo = GetParameter("Camera.ShowDebugInfo", m_ShowDebugInfo ? 1.0f : 0.0f) > 0.5f;
    for (auto& [camera, range] : m_FieldOfViewRanges)
    {
        const std::string name = "Camera." + camera->getName() + ".Fov";
        GetParameter(name + "Min", range.first * RadiansToDegrees);
        GetParameter(name + "Max", range.second * RadiansToDegrees);
        std::pair<float, float>& kept = range;
        AddParameterLink(name + "Min", name + "Max", [&kept](float minimum, float maximum) {
            if (minimum > Epsilon && minimum <= maximum)
                kept = {minimum * DegreesToRadians, maximum * DegreesToRadians};
        });
    }
}

FobriqueCameraControl::Viewpoint FobriqueCameraControl::Pick()
{
    const int index = m_Selector.PickIndex();
    if (index < 0 || index >= static_cast<int>(m_Selector.m_Items.size()))
        return {nullptr, nullptr};
    ++m_Selector.m_UseCounts[index];
    return m_Selector.m_Items[index];
}

void FobriqueCameraControl::Update(float dt)
{
    if (m_WaitRemaining > 0.0f)
    {
        m_WaitRemaining -= dt;
        if (m_Camera && m_Camera->getParentSceneNode())
            m_Camera->getParentSceneNode()->resetToInitialState();
        return;
    }
    m_LookAt.Update(dt);
    m_Position.Update(dt);
    m_FieldOfView.Update(dt);
    const bool first = !m_Current.first && !m_Next.first;
    if (first)
        m_Current = Pick();
    if (first || (m_LookAt.current == m_LookAt.target && m_Position.current == m_Position.target))
    {
        if (!first)
            m_Current = m_Next;
        m_Next = Pick();
        if (m_Current.first && m_Next.first)
            StartTransition();
        m_WaitRemaining = m_WaitMinimum + (m_WaitMaximum - m_WaitMinimum) * RandomFloat(0.0f, 1.0f);
    }
    Apply();
}

void FobriqueCameraControl::StartTransition()
{
    const Ogre::Vector3 cameraFrom = m_Current.first->getDerivedPosition();
    const Ogre::Vector3 cameraTo = m_Next.first->getDerivedPosition();
    const Ogre::Vector3 targetFrom = m_Current.second->_getDerivedPosition();
    const Ogre::Vector3 targetTo = m_Next.second->_getDerivedPosition();
    const float seconds =
        std::max(std::max(cameraFrom.distance(cameraTo), targetFrom.distance(targetTo)) / m_InterpolationSpeed, 1.0f);
    m_Position.Jump(cameraFrom, seconds);
    m_Position.MoveTo(cameraTo);
    m_LookAt.Jump(targetFrom, seconds);
    m_LookAt.MoveTo(targetTo);

    const auto [minimum, maximum] = m_FieldOfViewRanges.at(m_Next.first);
    const float fov = minimum + (maximum - minimum) * RandomFloat(0.0f, 1.0f);
    m_Next.first->setFOVy(Ogre::Radian(fov));
    m_FieldOfView.Jump(m_Current.first->getFOVy().valueRadians(), seconds);
    m_FieldOfView.to = fov;
    if (m_FieldOfView.to != m_FieldOfView.from)
    {
        m_FieldOfView.start = m_FieldOfView.current;
        m_FieldOfView.target = m_FieldOfView.to;
        m_FieldOfView.elapsed = 0.0f;
    }
}

void FobriqueCameraControl::Apply()
{
    if (!m_Camera || !m_Camera->getParentSceneNode())
        return;
    Ogre::SceneNode* node = m_Camera->getParentSceneNode();
    node->setPosition(m_Position.current);
    if (m_LookAt.current != m_Position.current)
        node->lookAt(m_LookAt.current, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    node->setInitialState();
    m_Camera->setFOVy(Ogre::Radian(m_FieldOfView.current));
}
}
