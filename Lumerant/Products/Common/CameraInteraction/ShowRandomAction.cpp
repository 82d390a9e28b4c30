#include "ShowRandomAction.h"

#include "InteractionHooks.h"
#include "JsonValues.h"

#include <NodeObject.h>
#include <RandomGenerators.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <random>

namespace CameraInteractionSystem
{
ShowRandomAction::ShowRandomAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
{
    const auto objects = object.find("objects");
    if (objects != object.end() && objects->is_array())
    {
        for (const nlohmann::json& element : *objects)
        {
            std::vector<NodeObject*> group;
            if (element.is_string())
            {
                if (NodeObject* member = FindNodeObject(sceneManager, element.get<std::string>()))
                    group.push_back(member);
            }
            else
            {
                ReadObjectList(element, sceneManager, group);
            }
            if (!group.empty())
                m_Groups.push_back(std::move(group));
        }
    }
    ReadSize(object, "count_min", m_CountMin);
    ReadSize(object, "count_max", m_CountMax);
    ReadBool(object, "visible_by_default", m_VisibleByDefault);
    m_CountMin = std::min<uint64_t>(m_CountMin, m_Groups.size());
    m_CountMax = std::min<uint64_t>(m_CountMax, m_Groups.size());
    m_UpperBound = m_CountMin;
}

bool ShowRandomAction::Start(bool active)
{
    SharedRandomEngine& random = CameraInteractionRandom();
    std::vector<size_t> order(m_Groups.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::shuffle(order.begin(), order.end(), random);
    uint64_t shown = 0;
    if (active)
    {
        const bool grown = m_UpperBound > m_CountMin;
        shown =
            std::uniform_int_distribution<uint64_t>(grown ? m_CountMin : 0, grown ? m_UpperBound : m_CountMin)(random);
        if (shown == m_UpperBound && m_UpperBound < m_CountMax)
            ++m_UpperBound;
    }
    for (size_t i = 0; i < order.size(); ++i)
        for (NodeObject* member : m_Groups[order[i]])
            SetVisibleFunction(member, active && i < shown);
    return active;
}

bool ShowRandomAction::Update(bool)
{
    return true;
}

void ShowRandomAction::Reset(Ogre::Camera*)
{
    for (const std::vector<NodeObject*>& group : m_Groups)
        for (NodeObject* member : group)
            SetVisibleFunction(member, m_VisibleByDefault);
}

void ShowRandomAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".MinCount", static_cast<float>(m_CountMin));
    GetParameter(prefix + ".MaxCount", static_cast<float>(m_CountMax));
    AddParameterLink(prefix + ".MinCount", prefix + ".MaxCount", [this](float low, float high) {
        m_CountMin = ClampedCount(low, m_Groups.size());
        m_CountMax = ClampedCount(high, m_Groups.size());
    });
}

}
