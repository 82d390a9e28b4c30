// The plane's navigation lights: a glow on the night side and red and white
// flashes in a fixed rhythm.
#include "Orbelline/Planes/NextNumberedName.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneMaterials.h"

#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <regex>

namespace Orbelline3D
{
namespace
{
const float kNightThreshold = 0.0039f;

void FadeLight(Ogre::Entity* light, float night)
{
    Ogre::Pass* pass = FirstPass(light);
    if (pass->hasFragmentProgram() &&
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "alpha", night))
        return;
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                                        1.0f, night);
}
}

void CPlane::InitLights()
{
    m_Timings = LightTimings();
    static const std::regex red("bb.*Red.*");
    static const std::regex white("bb.*White.*");
    static const std::regex light("bb.*Light.*");
    std::deque<Ogre::SceneNode*> queue{m_Node};
    while (!queue.empty())
    {
        Ogre::SceneNode* node = queue.front();
        queue.pop_front();
        for (Ogre::Node* child : node->getChildren())
        {
            auto* childNode = dynamic_cast<Ogre::SceneNode*>(child);
            if (!childNode)
                continue;
            queue.push_back(childNode);
            auto* entity = childNode->numAttachedObjects() > 0
                               ? dynamic_cast<Ogre::Entity*>(childNode->getAttachedObject(0))
                               : nullptr;
            if (!entity)
                continue;
            const std::string& name = childNode->getName();
            if (std::regex_match(name, red))
                m_RedLights.push_back(entity);
            else if (std::regex_match(name, white))
                m_WhiteLights.push_back(entity);
            if (std::regex_match(name, light))
                m_LightBillboards.push_back(entity);
        }
    }
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (Ogre::Entity* billboard : m_LightBillboards)
    {
        Ogre::SubEntity* sub = billboard->getSubEntity(0);
        std::string name = sub->getMaterialName();
        do
            name = NextNumberedName(name);
        while (materials.resourceExists(name, Ogre::RGN_AUTODETECT));
        const Ogre::MaterialPtr copy = sub->getMaterial()->clone(name);
        sub->setMaterial(copy);
    }
    m_SunNode = m_Node->getCreator()->getSceneNode("bb2_Sun01");
}

void CPlane::HideLightBillboards()
{
    for (Ogre::Entity* billboard : m_LightBillboards)
        billboard->setVisible(false);
}

void CPlane::SetLightsEnabled(bool enabled)
{
    m_bLightsEnabled = enabled;
    if (!enabled)
        HideLightBillboards();
}

void CPlane::UpdateLights()
{
    if (!m_bLightsEnabled)
        return;
    const Ogre::Vector3 n = m_Node->_getDerivedPosition().normalisedCopy();
    const Ogre::Vector3 s = m_SunNode->_getDerivedPosition().normalisedCopy();
    const float night = 1.0f - std::clamp((n.dotProduct(s) - m_fBorderStart) / m_fBorderWidth, 0.0f, 1.0f);
    const bool dark = night > kNightThreshold;
    for (Ogre::Entity* billboard : m_LightBillboards)
    {
        billboard->setVisible(dark);
        if (dark)
            FadeLight(billboard, night);
    }
    lightClock.Advance();
    const double t = std::fmod(lightClock.time, static_cast<double>(m_Timings.phase));
    for (Ogre::Entity* light : m_RedLights)
        light->setVisible(dark && t <= m_Timings.redOn);
    for (Ogre::Entity* light : m_WhiteLights)
        light->setVisible(dark && m_Timings.whiteOffset <= t && t <= m_Timings.whiteOffset + m_Timings.whiteOn);
}
}
