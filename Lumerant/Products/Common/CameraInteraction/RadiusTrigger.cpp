#include "RadiusTrigger.h"

#include "JsonValues.h"

#include <NodeObject.h>

#include <OgreCamera.h>

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
RadiusTrigger::RadiusTrigger(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
    : Trigger(object)
{
    std::string name;
    if (ReadString(object, "object", name))
        m_Object = FindNodeObject(sceneManager, name);
    ReadFloat(object, "radius", m_Radius);
}

bool RadiusTrigger::Check(Ogre::Camera* camera, bool)
{
    if (!m_Object || !camera)
        return false;
    return camera->getDerivedPosition().squaredDistance(m_Object->GetWorldPosition()) <= m_Radius * m_Radius;
}

void RadiusTrigger::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    Trigger::AddToTuning(tuning, prefix);
    GetParameter(prefix + ".Radius", m_Radius);
    AddParameterLink(prefix + ".Radius", [this](float radius) { m_Radius = radius; });
}
}
