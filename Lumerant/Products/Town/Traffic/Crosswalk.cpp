#include "Town/Traffic/Crosswalk.h"

#include "Town/Traffic/SetObjectVisible.h"

#include <UnitController.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <regex>

namespace Town3D
{
namespace
{
Ogre::SceneNode* CrosswalkFindNode(Ogre::SceneManager* sceneManager, const std::string& name)
{
    return sceneManager ? sceneManager->getSceneNode(name, false) : nullptr;
}

// A script shows an in-node by its user value; a node without one counts as shown.
bool IsShownByScript(Ogre::SceneNode* node)
{
    if (!node)
        return false;
    const Ogre::Any& value = node->getUserObjectBindings().getUserAny("Visible");
    return value.has_value() ? Ogre::any_cast<bool>(value) : true;
}
}

Crosswalk::Crosswalk(Ogre::SceneManager* sceneManager, UnitController* controller, const std::string& name)
    : m_proxy(controller ? controller->GetLuaProxy() : nullptr)
{
    for (int line = 1;; ++line)
    {
        Ogre::SceneNode* in = CrosswalkFindNode(sceneManager, FormatString("%s_%02i_in", name.c_str(), line));
        Ogre::SceneNode* out = CrosswalkFindNode(sceneManager, FormatString("%s_%02i_out", name.c_str(), line));
        if (!in || !out)
            break;
        SetObjectVisible(in, false);
        SetObjectVisible(out, false);
        m_entries.push_back({in, out, false, false});
    }
    if (m_proxy)
    {
        m_proxyLifetime = m_proxy->GetLifetime();
        m_proxy->AddMessageListener(this);
    }
}

Crosswalk::~Crosswalk()
{
    // The scripts' "Destroy" may still send messages after the traffic has
    // gone; a state closed first has taken its listeners with it.
    if (m_proxy && !m_proxyLifetime.expired())
        m_proxy->RemoveMessageListener(this);
}

void Crosswalk::OnMessage(const std::string& message)
{
    static const std::regex pattern("Crosswalk (occupied|released): (.*)", std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_match(message, match, pattern))
        return;
    const bool occupied = match[1] == "occupied";
    const std::string name = match[2];
    for (CrossingEntry& entry : m_entries)
    {
        if (!entry.inNode || entry.inNode->getName() != name)
            continue;
        if (!occupied)
        {
            entry.occupied = false;
            entry.waiting = false;
        }
        else if (GetState() == kPedestriansTurn)
        {
            entry.occupied = true;
            entry.waiting = false;
        }
        else
        {
            entry.waiting = true;
        }
    }
}

bool Crosswalk::IsOccupied() const
{
    for (const CrossingEntry& entry : m_entries)
    {
        if (entry.occupied || (m_signal == kSignalNoLight && IsShownByScript(entry.inNode)))
            return true;
    }
    return false;
}

int Crosswalk::GetState() const
{
    switch (m_signal)
    {
    case kSignalCarsGreen:
        return IsOccupied() ? kClosed : kFreeForCars;
    case kSignalCarsRed:
        return kPedestriansTurn;
    case kSignalNoLight:
        return IsOccupied() ? kPedestriansTurn : kFreeForCars;
    default:
        return kClosed;
    }
}

void Crosswalk::UpdateSignals()
{
    for (CrossingEntry& entry : m_entries)
    {
        if (entry.waiting && IsPedestriansTurn())
        {
            entry.occupied = true;
            entry.waiting = false;
        }
        SetObjectVisible(entry.outNode, GetState() == kPedestriansTurn);
    }
}
}
