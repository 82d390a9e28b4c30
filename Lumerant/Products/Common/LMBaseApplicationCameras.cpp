// LMBaseApplication: the scene's cameras and their groups.
#include "Common/LMBaseApplication.h"

#include "Common/Camera/CCameraControl.h"
#include "Common/TextFiles/EntityListFile.h"

#include <EngineLog.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <Rand15.h>
#include <StartsWith.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreCamera.h>
#include <OgreKeyFrame.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <optional>
#include <regex>
#include <typeinfo>

namespace
{
const char* const kCameraGroupsFile = "CameraGroups.txt";
// Groups are counted from 1, each one a list entry: a name or line with a
// larger number is a slip, not a scene with that many groups.
const int kMaxCameraGroup = 1000;

// Every maximal run of decimal digits, in order; empty when a run does not fit an int.
std::optional<std::vector<int>> ParseNumbers(const std::string& text)
{
    std::vector<int> numbers;
    for (size_t i = 0; i < text.size();)
    {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
        {
            ++i;
            continue;
        }
        long long value = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        {
            value = value * 10 + (text[i] - '0');
            if (value > INT_MAX)
                return std::nullopt;
        }
        numbers.push_back(static_cast<int>(value));
    }
    return numbers;
}

// The length of the camera node's flight: the distances between the key
// frames of the first track of "<node>_anim", in the space of the node's parent.
float FlightPathLength(Ogre::SceneManager* manager, Ogre::SceneNode* node)
{
    if (!node || !manager->hasAnimation(node->getName() + "_anim"))
        return 0.0f;
    const Ogre::Animation::NodeTrackList& tracks = manager->getAnimation(node->getName() + "_anim")->_getNodeTrackList();
    if (tracks.empty())
        return 0.0f;
    const Ogre::NodeAnimationTrack* track = tracks.begin()->second;
    const Ogre::Affine3 parent = node->getParent() ? node->getParent()->_getFullTransform() : Ogre::Affine3::IDENTITY;
    float length = 0.0f;
    Ogre::Vector3 previous = Ogre::Vector3::ZERO;
    for (unsigned short i = 0; i < track->getNumKeyFrames(); ++i)
    {
        const Ogre::Vector3 position = parent * track->getNodeKeyFrame(i)->getTranslate();
        if (i > 0)
            length += position.distance(previous);
        previous = position;
    }
    return length;
}

// The field-of-view range that the scene file gives the camera, when it does.
std::optional<std::pair<float, float>> FovFromMetadata(Ogre::Camera* camera)
{
    const Ogre::Any& any = camera->Ogre::MovableObject::getUserObjectBindings().getUserAny("Metadata");
    if (!any.has_value() || any.type() != typeid(nlohmann::json))
        return std::nullopt;
    const nlohmann::json metadata = Ogre::any_cast<nlohmann::json>(any);
    if (!metadata.is_object())
        return std::nullopt;
    const auto start = metadata.find("camera_fov_start");
    const auto end = metadata.find("camera_fov_end");
    if (start == metadata.end() || end == metadata.end() || !start->is_number() || !end->is_number())
        return std::nullopt;
    return std::make_pair(start->get<float>(), end->get<float>());
}
}

void LMBaseApplication::InitCameras()
{
    if (!m_CameraControl)
        m_CameraControl = std::make_unique<CCameraControl>();

    const float nearPlane = GetParameter("ControlledCamera.NearPlane", 0.0f);
    const float farPlane = GetParameter("ControlledCamera.FarPlane", 0.0f);
    const auto clip = [nearPlane, farPlane](Ogre::Camera* clipped) {
        if (0.0f < nearPlane && nearPlane < farPlane)
        {
            clipped->setNearClipDistance(nearPlane);
            clipped->setFarClipDistance(farPlane);
        }
    };
    if (camera)
        clip(camera);

    m_NumberedCameraGroups = LoadCameraGroups();
    const std::regex pattern = MakeTextRegex(m_NumberedCameraGroups ? "Camera_(\\d+)_(\\d+)"
                                                                     : "Camera(\\d+)(_[sr])?_(\\d+)(c(\\d+))?.*");
    for (const auto& [name, named] : sceneManager->getCameras())
    {
        std::smatch match;
        if (!std::regex_match(name, match, pattern))
            continue;
        clip(named);
        const std::optional<std::vector<int>> numbers = ParseNumbers(match[1].str() + " " + match[3].str() + " " +
                                                                     match[5].str());
        if (!numbers || numbers->front() > kMaxCameraGroup)
        {
            LogEngineMessage(FormatString("Camera %s: group number out of range; the camera is not shown.",
                                          name.c_str()));
            continue;
        }
        const int group = numbers->front();
        int kind = TCameraInfo::Normal;
        int shown = 0;
        int visit = 0;
        if (m_NumberedCameraGroups)
        {
            if (m_StaticGroups.count(group))
                kind = TCameraInfo::Static;
            else if (m_ReversiveGroups.count(group))
                kind = TCameraInfo::Reversive;
            else if (m_CycledGroups.count(group))
                kind = TCameraInfo::Cycled;
        }
        else
        {
            const int time = (*numbers)[1];
            const bool hasCycle = match[4].matched;
            if (match[2] == "_s")
                kind = TCameraInfo::Static;
            else if (match[2] == "_r")
                kind = TCameraInfo::Reversive;
            else if (hasCycle)
                kind = TCameraInfo::Cycled;
            shown = kind == TCameraInfo::Cycled ? (*numbers)[2] : time;
            visit = time;
        }
        AddNamedCamera(named, group, kind, shown, visit);
    }

    InitCameraGroup();

    if (m_NumberedCameraGroups)
    {
        const int groups = static_cast<int>(m_CameraControl->GetGroupSelector(1).m_Items.size());
        for (int group : m_StartGroups)
        {
            if (group > 0 && group <= groups)
                m_CameraControl->AddStartGroup(group - 1);
        }
        for (const std::vector<int>& line : m_GroupExclusionLines)
        {
            for (int a : line)
            {
                for (int b : line)
                {
                    if (a != b)
                        m_CameraControl->ExcludeAfter(a - 1, b - 1);
                }
            }
        }
    }
}

void LMBaseApplication::AddNamedCamera(Ogre::Camera* namedCamera, int group, int kind, int shownSeconds,
                                       int visitSeconds)
{
    TCameraInfo info;
    info.camera = namedCamera;
    info.group = group;
    info.kind = kind;
    info.forward = (Rand15() & 1) != 0;
    Ogre::SceneNode* node = namedCamera->getParentSceneNode();
    float flightSeconds = 0.0f;
    if (node && ObjectManager::getSingletonPtr())
    {
        try
        {
            info.nodeObject = ObjectManager::getSingleton().GetNodeObject(node);
        }
        catch (const std::bad_cast&)
        {
            LogEngineMessage(FormatString("Camera %s: its node has bad animation data; it does not fly.",
                                          namedCamera->getName().c_str()));
        }
        if (info.nodeObject)
            flightSeconds = (static_cast<float>(info.nodeObject->GetAnimationEnd()) -
                             static_cast<float>(info.nodeObject->GetAnimationStart())) * 0.001f;
    }

    std::shared_ptr<TCameraInfo> added;
    if (shownSeconds != 0)
    {
        info.speed = flightSeconds / static_cast<float>(shownSeconds);
        info.cycleTime = static_cast<float>(shownSeconds);
        added = m_CameraControl->AddCamera(info);
        if (added && kind == TCameraInfo::Cycled && static_cast<float>(visitSeconds) > 1.1920929e-7f)
            added->cycleTime = static_cast<float>(visitSeconds);
    }
    else
    {
        const float pathLength = FlightPathLength(sceneManager, node);
        const float speedFactor = GetParameter("CameraSelector.Speeds." + namedCamera->getName(), 1.0f);
        info.cycleTime = CCameraControl::CheckedCycleTime(namedCamera->getName(), pathLength / speedFactor,
                                                          CCameraControl::kDefaultCycleTime);
        info.speed = flightSeconds / info.cycleTime;
        added = m_CameraControl->AddCamera(info);
        if (added)
            LinkCameraTiming(added, pathLength, flightSeconds);
    }
    if (added)
        LinkCameraFov(namedCamera);
}

void LMBaseApplication::LinkCameraTiming(const std::shared_ptr<TCameraInfo>& info, float pathLength,
                                         float flightSeconds)
{
    const std::string& name = info->camera->getName();
    AddParameterLink("CameraSelector.Speeds." + name, [this, info, name, pathLength, flightSeconds](float factor) {
        info->cycleTime =
            CCameraControl::CheckedCycleTime(name, pathLength / factor, CCameraControl::kDefaultCycleTime);
        info->speed = flightSeconds / info->cycleTime;
        FollowCurrentCameraTiming(*info);
    });
    if (info->kind != TCameraInfo::Cycled)
        return;
    // Without a time of its own the camera keeps the one its speed gives.
    AddParameterLink("CameraSelector.CycleTimes." + name, [this, info, name](float seconds) {
        info->cycleTime = CCameraControl::CheckedCycleTime(name, seconds, info->cycleTime);
        FollowCurrentCameraTiming(*info);
    });
}

void LMBaseApplication::FollowCurrentCameraTiming(const TCameraInfo& changed)
{
    const std::shared_ptr<TCameraInfo>& shown = m_CameraControl->GetCurrentCamera();
    if (changed.camera != m_CurrentCamera || !shown)
        return;
    m_CameraControl->SetCurrentCycleTime(shown->cycleTime);
    if (NodeObject* flight = shown->nodeObject)
    {
        // A backward flight stays backward.
        flight->SetAnimationSpeed(flight->GetAnimationSpeed() > 0.0f ? shown->speed : -shown->speed, true);
    }
}

void LMBaseApplication::LinkCameraFov(Ogre::Camera* namedCamera)
{
    if (const std::optional<std::pair<float, float>> range = FovFromMetadata(namedCamera))
    {
        m_CameraFovRanges[namedCamera] = *range;
        return;
    }
    const std::string base = "CameraSelector.FOVs." + namedCamera->getName();
    const float fovy = namedCamera->getFOVy().valueRadians();
    GetParameter(base + ".Start", fovy);
    GetParameter(base + ".End", fovy);
    AddParameterLink(base + ".Start", base + ".End", [this, namedCamera](float start, float end) {
        m_CameraFovRanges[namedCamera] = {start, end};
    });
}

void LMBaseApplication::InitCameraGroup()
{
    m_CameraControl->SetInitialCameraGroup(TruncateToInt(GetParameter("CameraSelector.InitialCameraGroup", 0.0f)));
}

bool LMBaseApplication::LoadCameraGroups()
{
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(kCameraGroupsFile))
        return false;
    const std::vector<std::string> lines = LoadStringsFromFile(kCameraGroupsFile);
    const std::pair<const char*, std::set<int>*> listed[] = {{"Start groups:", &m_StartGroups},
                                                             {"Reversive groups:", &m_ReversiveGroups},
                                                             {"Static groups:", &m_StaticGroups},
                                                             {"Cycled groups:", &m_CycledGroups}};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#')
            continue;
        const std::optional<std::vector<int>> numbers = ParseNumbers(line);
        if (!numbers)
        {
            EntityListFile::LogSkippedLine(kCameraGroupsFile, i, "a number out of range", line);
            continue;
        }
        bool taken = false;
        for (const auto& [prefix, groups] : listed)
        {
            if (StartsWith(line, prefix))
            {
                groups->insert(numbers->begin(), numbers->end());
                taken = true;
                break;
            }
        }
        if (taken || ParseCameraGroupLine(line, *numbers))
            continue;
        if (numbers->empty())
            EntityListFile::LogSkippedLine(kCameraGroupsFile, i, "no group numbers", line);
        else
            m_GroupExclusionLines.push_back(*numbers);
    }
    return true;
}
