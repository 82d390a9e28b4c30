#include "Drifthollow/Cameras/DrifthollowCameraControl.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreAnimationState.h>
#include <OgreCamera.h>

#include <algorithm>

namespace Drifthollow3D
{
void DrifthollowCameraControl::AddCamera(const TXRCameraInfo& info)
{
    if (info.group == 1)
    {
        m_FireworkCameras.Add(info);
        return;
    }
    if (info.group <= 0)
    {
        LogEngineMessage(FormatString("Bad camera %s.\n", info.camera ? info.camera->getName().c_str() : ""));
        return;
    }
    while (static_cast<int>(m_Groups.m_Items.size()) < info.group - 1)
        m_Groups.Add(std::make_shared<XRGroup>());
    m_Groups.m_Items[info.group - 2]->Add(info);
}

TXRCameraInfo DrifthollowCameraControl::NextCamera()
{
    ++m_PickCount;
    if (m_PickCount % kFireworkPeriod == 0 && !m_FireworkCameras.m_Items.empty() && m_FireworkCamerasAllowed)
    {
        m_FireworkCamera = true;
        return m_FireworkCameras.Next();
    }
    const int groupCount = static_cast<int>(m_Groups.m_Items.size());
    if (++m_SequentialGroup >= groupCount)
        m_SequentialGroup = 0;
    m_FireworkCamera = false;
    int chosen = 0;
    if (m_TakeSequentialGroup)
    {
        m_TakeSequentialGroup = false;
        m_Groups.m_LastIndex = m_SequentialGroup;
        chosen = m_SequentialGroup;
    }
    else
    {
        chosen = m_Groups.NextIndex();
    }
    if (chosen < 0 || chosen >= groupCount)
        return TXRCameraInfo();
    return m_Groups.m_Items[chosen]->Next();
}

void DrifthollowCameraControl::SetInitialCameraGroup(int group)
{
    m_SequentialGroup = std::max(0, group - 3);
}

Ogre::Camera* DrifthollowCameraControl::Update()
{
    if (GetCameraTime() >= m_CurrentCycleTime)
    {
        if (m_Current.animation)
            m_Current.animation->setEnabled(false);
        ++m_ChangeCount;
        m_Clock.Restart();
        m_Current = NextCamera();
        m_FadeDecided = false;
        // A type set from the GUI thread while this thread decided a mixed
        // change may have lost its fade flag: fading every change, each new
        // camera fades.
        if (GetTransitionType() == FadeEveryChange)
            m_FadeThisCamera = true;
        m_CurrentCycleTime = m_Current.cycleTime;
        // The fades read the shown camera's record.
        m_CurrentCamera = std::make_shared<TXRCameraInfo>(m_Current);
        if (m_Current.animation)
        {
            m_Current.animation->setTimePosition(0.0f);
            m_Current.animation->setEnabled(true);
            m_Current.animation->setLoop(false);
        }
    }
    return m_Current.camera;
}

void DrifthollowCameraControl::AdvanceFlight(float dt)
{
    if (m_Current.animation)
        m_Current.animation->addTime(m_Current.speed * dt);
}
}
