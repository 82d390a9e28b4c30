#include "Common/Camera/CCameraControl.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <NodeObject.h>
#include <RandomGenerators.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreCamera.h>

#include <algorithm>
#include <cmath>

namespace
{
// Holds a flight in place without stopping it, so that it can go on later.
const float kHeldSpeed = 0.0001f;

bool IsValidIndex(int index, size_t size)
{
    return index >= 0 && index < static_cast<int>(size);
}
}

CCameraControl::CCameraControl()
    : m_GroupSelectors{std::make_shared<GroupSelector>(), std::make_shared<GroupSelector>()}
    , m_FadeCountdown(RandomInt(3, 5))
{
}

CCameraControl::~CCameraControl() = default;

float CCameraControl::CheckedCycleTime(const std::string& cameraName, float seconds, float fallback)
{
    if (std::isfinite(seconds) && seconds > 0.0f)
        return seconds;
    LogEngineMessage(FormatString("Camera %s: cycle time %g is no positive number of seconds; it is shown %g s.",
                                  cameraName.c_str(), seconds, fallback));
    return fallback;
}

std::shared_ptr<TCameraInfo> CCameraControl::AddCamera(const TCameraInfo& info)
{
    if (info.group < 1)
        return nullptr;
    GroupSelector& selector = *m_GroupSelectors[info.kind == TCameraInfo::Static ? 0 : 1];
    while (static_cast<int>(selector.m_Items.size()) < info.group)
        selector.Add(std::make_shared<CameraGroup>());
    auto added = std::make_shared<TCameraInfo>(info);
    added->cycleTime = CheckedCycleTime(added->camera ? added->camera->getName() : std::string(), added->cycleTime,
                                        kDefaultCycleTime);
    selector.m_Items[info.group - 1]->Add(added);
    selector.m_LastIndex = info.group - 1;
    m_Cameras.push_back(added);
    return added;
}

void CCameraControl::SetTransitionType(int type)
{
    m_TransitionType = type;
    m_FadeThisCamera = type == FadeEveryChange;
}

void CCameraControl::AddStartGroup(int groupIndex)
{
    m_StartGroups.Add(groupIndex);
}

void CCameraControl::ExcludeAfter(int groupIndex, int excludedIndex)
{
    m_GroupExclusions[groupIndex].insert(excludedIndex);
}

bool CCameraControl::HasCameras(const GroupSelector& selector)
{
    return std::any_of(selector.m_Items.begin(), selector.m_Items.end(),
                       [](const std::shared_ptr<CameraGroup>& group) { return !group->m_Items.empty(); });
}

std::shared_ptr<CCameraControl::GroupSelector> CCameraControl::GetNextCameraGroup()
{
    for (int i = 0; i < 2; ++i)
    {
        const std::shared_ptr<GroupSelector>& selector = m_GroupSelectors[(i + m_SelectorTurn) % 2];
        if (!HasCameras(*selector))
            continue;
        // The exclusions of its last choice, the last group and, never to be
        // chosen, the groups without a camera.
        const std::vector<int> history = selector->m_Exclusions;
        selector->m_Exclusions.push_back(selector->m_LastIndex);
        for (int group = 0; group < static_cast<int>(selector->m_Items.size()); ++group)
        {
            if (selector->m_Items[group]->m_Items.empty())
                selector->m_Exclusions.push_back(group);
        }
        const bool hasCandidate = !selector->GetLeastUsedIndices().empty();
        selector->m_Exclusions = history;
        const int last = selector->m_LastIndex;
        if (hasCandidate || (IsValidIndex(last, selector->m_Items.size()) && !selector->m_Items[last]->m_Items.empty()))
            return selector;
    }
    return nullptr;
}

int CCameraControl::PickGroupWithCameras(GroupSelector& selector)
{
    std::vector<int> withCameras;
    for (int group = 0; group < static_cast<int>(selector.m_Items.size()); ++group)
    {
        if (selector.m_Items[group]->m_Items.empty())
            selector.m_Exclusions.push_back(group);
        else
            withCameras.push_back(group);
    }
    int picked = selector.PickIndex();
    // With every group excluded the pick is uniform over all groups; one
    // without a camera is drawn again from those with one.
    if (!IsValidIndex(picked, selector.m_Items.size()) || selector.m_Items[picked]->m_Items.empty())
    {
        picked = withCameras[RandomInt(0, static_cast<int>(withCameras.size()) - 1)];
        selector.m_LastIndex = picked;
    }
    ++selector.m_UseCounts[picked];
    return picked;
}

std::shared_ptr<CCameraControl::CameraGroup> CCameraControl::SelectCameraGroup()
{
    const std::shared_ptr<GroupSelector> selector = GetNextCameraGroup();
    if (!selector)
        return nullptr;
    selector->m_Exclusions.clear();
    if (m_LastGroup >= 0)
    {
        const std::set<int>& excluded = m_GroupExclusions[m_LastGroup];
        selector->m_Exclusions.assign(excluded.begin(), excluded.end());
    }

    int chosen = -1;
    if (!m_StartGroups.m_Items.empty())
    {
        const int pick = m_StartGroups.PickIndex();
        ++m_StartGroups.m_UseCounts[pick];
        const int group = m_StartGroups.m_Items[pick];
        m_StartGroups = CRandomSelector<int>();
        // A start group counts only where this selector has cameras in it.
        if (IsValidIndex(group, selector->m_Items.size()) && !selector->m_Items[group]->m_Items.empty())
        {
            chosen = group;
            selector->m_LastIndex = chosen;
            ++selector->m_UseCounts[chosen];
        }
    }
    if (chosen < 0)
        chosen = PickGroupWithCameras(*selector);

    m_LastGroup = chosen;
    selector->m_LastIndex = chosen;
    return selector->m_Items[chosen];
}

std::shared_ptr<TCameraInfo> CCameraControl::SelectNextCamera()
{
    const std::shared_ptr<CameraGroup> group = SelectCameraGroup();
    if (!group)
        return nullptr;
    m_SelectorTurn = (m_SelectorTurn + 1) % 2;
    const int index = group->PickIndex();
    ++group->m_UseCounts[index];
    const std::shared_ptr<TCameraInfo>& camera = group->m_Items[index];
    ++camera->useCount;
    return camera;
}

void CCameraControl::AddToTuning(TuningControl* tuning)
{
    SetTuningControl(tuning);
    SetInitialCameraGroup(TruncateToInt(GetParameter("CameraSelector.InitialCameraGroup", 0.0f)));
    GetParameter("CameraSelector.MaxConsecutiveForwards", 3.0f);
    GetParameter("CameraSelector.MaxConsecutiveBackwards", 2.0f);
    AddParameterLink("CameraSelector.MinConsecutiveForwards", "CameraSelector.MaxConsecutiveForwards",
                     "CameraSelector.MinConsecutiveBackwards", "CameraSelector.MaxConsecutiveBackwards",
                     [this](float minForwards, float maxForwards, float minBackwards, float maxBackwards) {
                         m_MinForwards = std::max(TruncateToInt(minForwards), 0);
                         m_MaxForwards = std::max(TruncateToInt(maxForwards), m_MinForwards);
                         m_MinBackwards = std::max(TruncateToInt(minBackwards), 0);
                         m_MaxBackwards = std::max(TruncateToInt(maxBackwards), m_MinBackwards);
                     });
}

void CCameraControl::SetInitialCameraGroup(int group)
{
    if (group <= 0 || group > static_cast<int>(m_GroupSelectors[1]->m_Items.size()))
        return;
    m_StartGroups = CRandomSelector<int>();
    AddStartGroup(group - 1);
}

float CCameraControl::GetCameraTime()
{
    m_Clock.Advance();
    return m_Clock.elapsed;
}

void CCameraControl::HoldCurrentFlight()
{
    if (m_CurrentCamera && m_CurrentCamera->nodeObject && m_CurrentCamera->nodeObject->IsAnimationStarted(true))
        m_CurrentCamera->nodeObject->SetAnimationSpeed(kHeldSpeed, true);
}

Ogre::Camera* CCameraControl::Update()
{
    if (m_CurrentCamera && GetCameraTime() < m_CurrentCycleTime)
        return m_CurrentCamera->camera;

    HoldCurrentFlight();
    ++m_ChangeCount;
    m_Clock.Restart();
    const std::shared_ptr<TCameraInfo> next = SelectNextCamera();
    if (!next)
        return nullptr;
    m_CurrentCamera = next;
    m_CurrentCycleTime = next->cycleTime;
    m_FadeDecided = false;
    StartFlight(*next);
    return next->camera;
}

void CCameraControl::StartFlight(TCameraInfo& info)
{
    const int runs = m_RunCount;
    const auto countForward = [this, runs]() { m_RunCount = runs > 0 ? runs + 1 : 1; };
    // A camera that does not fly leaves the runs of the reversive ones as they are.
    NodeObject* flight = info.nodeObject;
    if (!flight)
        return;
    const uint32_t start = flight->GetAnimationStart();
    const uint32_t end = flight->GetAnimationEnd();
    switch (info.kind)
    {
    case TCameraInfo::Reversive:
    {
        const bool proposed = info.forward;
        const bool flip = proposed ? ((runs < 0 && -runs < m_MinBackwards) || (runs >= 0 && runs >= m_MaxForwards))
                                   : ((runs < 0 && -runs >= m_MaxBackwards) || (runs >= 0 && runs < m_MinForwards));
        const bool forward = flip ? !proposed : proposed;
        if (!flip)
            info.forward = !proposed;
        if (forward)
        {
            countForward();
            flight->StartAnimation(start, end, static_cast<float>(start), info.speed, 1, true, false);
        }
        else
        {
            m_RunCount = runs <= 0 ? runs - 1 : -1;
            flight->StartAnimation(start, end, static_cast<float>(start) - 0.1f, -info.speed, 1, true, false);
        }
        break;
    }
    case TCameraInfo::Cycled:
        countForward();
        // Goes on where it was held.
        if (flight->IsAnimationStarted(true))
            flight->SetAnimationSpeed(info.speed, true);
        else
            flight->StartAnimation(start, end, start + RandomFloat(0.0f, 1.0f) * static_cast<float>(end - start),
                                   info.speed, -1, true, false);
        break;
    default:
        countForward();
        flight->StartAnimation(start, end, 0.0f, info.speed, 1, true, false);
        break;
    }
    flight->Update();
}

Ogre::Camera* CCameraControl::UpdateCycled()
{
    if (m_Cameras.empty())
        return nullptr;
    if (m_CurrentCamera && GetCameraTime() < m_CurrentCycleTime)
        return m_CurrentCamera->camera;

    HoldCurrentFlight();
    m_CurrentCamera = m_Cameras[m_ChangeCount % m_Cameras.size()];
    ++m_CurrentCamera->useCount;
    ++m_ChangeCount;
    m_Clock.Restart();
    m_CurrentCycleTime = m_CurrentCamera->cycleTime;
    if (NodeObject* flight = m_CurrentCamera->nodeObject)
        flight->StartAnimation(flight->GetAnimationStart(), flight->GetAnimationEnd(), 0.0f, m_CurrentCamera->speed,
                               1, true, false);
    return m_CurrentCamera->camera;
}

float CCameraControl::GetTransitionFade()
{
    if (m_TransitionType == Mixed && GetCameraTime() > m_FadeTime && !m_FadeDecided)
    {
        if (--m_FadeCountdown <= 0)
        {
            m_FadeThisCamera = true;
            m_FadeCountdown = RandomInt(3, 5);
        }
        else
        {
            m_FadeThisCamera = false;
        }
        m_FadeDecided = true;
    }

    // Without a camera there is no change to fade into or out of: only the
    // scene's start fades in.
    const bool fade = m_FadeThisCamera && m_CurrentCamera;
    float x = 0.0f;
    if (fade)
        x = GetCameraTime();
    else if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
        x = static_cast<float>(clock->total);
    float a = 1.0f;
    if (x <= m_FadeTime)
        a = x / m_FadeTime;
    else if (fade && x > m_CurrentCycleTime - m_FadeTime)
        a = (m_CurrentCycleTime - x) / m_FadeTime;
    a = std::clamp(a, 0.0f, 1.0f);
    return (std::sin(a * 3.1415927f - 1.5707964f) + 1.0f) * 0.5f;
}
