#include "Lotavane/Fish/CKoiFish.h"

#include "Lotavane/Fish/CAquaVolume.h"
#include "Lotavane/Fish/CFishGoalSelector.h"
#include "Lotavane/Fish/CFishObjectControl.h"
#include "Lotavane/Fish/CFishPathPlanner.h"
#include "Lotavane/Fish/CFishSpeedControl.h"
#include "Lotavane/Fish/CFishWaveEmitter.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>

#include <OgreCamera.h>

#include <algorithm>

namespace Lotavane3D
{
namespace
{
constexpr int kPlanningStepsPerFrame = 10;
}

CKoiFish::CKoiFish(CAquaVolume* volume, CFishGoalSelector* goalSelector, const Ogre::Vector3& size,
                   unsigned int fishIndex, Ogre::SceneManager* sceneManager, CAquaSystem* skinPool,
                   TFishWaveSource* waveSources)
    : m_Planner(std::make_unique<CFishPathPlanner>(m_Goals, size, fishIndex))
    , m_GoalSelector(goalSelector)
    , m_Size(size)
    , m_FishIndex(fishIndex)
{
    m_Planner->volume = volume;
    m_Planner->Reset();
    m_SpeedControl = std::make_unique<CFishSpeedControl>(*m_Planner, size.x * 0.5f);
    m_Object = std::make_unique<CFishObjectControl>(sceneManager, fishIndex, *m_Planner, *m_SpeedControl, skinPool);
    m_WaveEmitter = std::make_unique<CFishWaveEmitter>(sceneManager, fishIndex, waveSources, *m_Planner, *m_Object);
    m_Planner->MarkPath(false);
    ChooseNextGoal();
    m_SwimDistance = 0.0f;
    m_Planner->Reset();
    m_Object->NewPath();
}

CKoiFish::~CKoiFish() = default;

void CKoiFish::ChooseNextGoal()
{
    m_Goals.clear();
    m_Goals.push_back(m_GoalSelector->DrawGoal());
}

void CKoiFish::StartOver()
{
    m_Planner->MarkPath(false);
    ChooseNextGoal();
    m_SwimDistance = 0.0f;
    m_Planner->Reset();
    m_Object->NewPath();
}

void CKoiFish::Activate(CAquaVolume* volume, Ogre::Camera* camera)
{
    m_Planner->volume = volume;
    StartOver();
    m_Planner->camera = camera;
    m_Object->camera = camera;
}

bool CKoiFish::IsSwimming() const
{
    return m_Planner->IsReady() && m_Object->HasSkin();
}

void CKoiFish::AcceptPath()
{
    CFishPath& path = m_Planner->Path();
    std::vector<float> samples;
    path.GetSampleDistances(samples);
    float visible = 0.0f, invisible = 0.0f, previous = 0.0f;
    for (float s : samples)
    {
        const TFishPose pose = path.GetPointAt(s);
        if (m_Planner->volume->IsBoxBlocked(MakeFishBox(pose, m_Size, m_Planner->Pivot()), false))
        {
            m_Planner->Reset();
            return;
        }
        const bool seen = !m_Planner->camera || m_Planner->camera->isVisible(pose.position);
        (seen ? visible : invisible) += s - previous;
        previous = s;
    }
    if (invisible > 3.0f * visible)
    {
        m_Planner->Reset();
        return;
    }
    m_Planner->MarkPath(true);
}

void CKoiFish::Update()
{
    CFishPath& path = m_Planner->Path();
    if (path.Empty())
        ChooseNextGoal();
    if (!m_Planner->IsReady())
    {
        m_Object->SetVisible(false);
        for (int step = 0; step < kPlanningStepsPerFrame && !m_Planner->IsReady(); ++step)
        {
            if (path.Empty())
            {
                Ogre::Vector3 start;
                if (!m_Planner->FindStartPoint(start))
                    LogEngineMessage("GetUnvisible should not fail!");
                else
                    path.Start(start);
            }
            else
            {
                m_Planner->ExtendPath();
            }
        }
        if (m_Planner->IsReady())
            AcceptPath();
    }
    if (m_Planner->IsReady() && !m_Object->HasSkin())
        m_Object->NewPath();
    if (m_Planner->IsReady() && m_Object->HasSkin())
    {
        CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
        m_SwimDistance += m_SpeedControl->GetSpeed(m_SwimDistance) * (timer ? timer->delta : 0.0f);
        if (m_SwimDistance + 10.0f > path.Length())
        {
            m_Object->SetVisible(false);
            StartOver();
        }
        else
        {
            m_Head = m_Planner->GetPathPoint(m_SwimDistance, true);
            const float tail = std::max(m_SwimDistance - m_Size.x, 0.0001f);
            const float left = path.SegmentStartAt(tail);
            m_Planner->volume->MarkBox(MakeFishBox(m_Planner->GetPathPoint(left, false), m_Size, m_Planner->Pivot()),
                                       false, false, m_FishIndex);
            m_Object->Update(m_SwimDistance);
            m_Object->SetVisible(true);
        }
    }
    m_WaveEmitter->Update();
}
}
