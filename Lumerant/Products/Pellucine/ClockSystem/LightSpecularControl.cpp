#include "Pellucine/ClockSystem/LightSpecularControl.h"

#include <OgreLight.h>
#include <OgreLogManager.h>

#include <algorithm>

namespace Pellucine3D
{
LightSpecularControl::LightSpecularControl()
{
    m_Lights.reserve(18);
}

void LightSpecularControl::AddToTuningControl(TuningControl& tuning, const std::string& prefix)
{
    SetTuningControl(&tuning);
    GetParameter(prefix + ".BottomZ", -220.0f);
    GetParameter(prefix + ".TopZ", -20.0f);
    GetParameter(prefix + ".Range", 30.0f);
    AddParameterLink(prefix + ".BottomZ", [this](float value) { m_BottomZ = value; });
    AddParameterLink(prefix + ".TopZ", [this](float value) { m_TopZ = value; });
    AddParameterLink(prefix + ".Range", [this](float value) { m_Range = value; });
}

void LightSpecularControl::AddLight(Ogre::Light* light)
{
    m_Lights.push_back({light, light ? light->getSpecularColour() : Ogre::ColourValue::White, false});
}

std::vector<Ogre::Light*> LightSpecularControl::Lights() const
{
    std::vector<Ogre::Light*> lights;
    for (const Entry& entry : m_Lights)
        lights.push_back(entry.light);
    return lights;
}

void LightSpecularControl::AddDisabledObject(Ogre::MovableObject* object)
{
    if (m_DisabledCount >= kMaxDisabledObjects)
    {
        if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
            logs->logMessage("ERROR: Too much specular disabled objects", Ogre::LML_WARNING);
        return;
    }
    m_DisabledObjects[m_DisabledCount++] = object;
}

bool LightSpecularControl::IsDisabled(const Ogre::MovableObject* object) const
{
    return std::find(m_DisabledObjects, m_DisabledObjects + m_DisabledCount, object) !=
           m_DisabledObjects + m_DisabledCount;
}

const Ogre::LightList* LightSpecularControl::objectQueryLights(const Ogre::MovableObject* object)
{
    const bool disabled = IsDisabled(object);
    for (int index : m_ActiveLights)
    {
        if (index < 0 || index >= static_cast<int>(m_Lights.size()) || !m_Lights[static_cast<size_t>(index)].light)
            continue;
        Entry& entry = m_Lights[static_cast<size_t>(index)];
        if (disabled)
        {
            const float z = entry.light->getDerivedPosition().z;
            float share = 1.0f;
            if (z < m_BottomZ || z > m_TopZ)
            {
                const float outside = z < m_BottomZ ? m_BottomZ - z : z - m_TopZ;
                share = 1.0f - std::clamp(outside / m_Range, 0.0f, 1.0f);
                if (!entry.modified)
                    entry.savedSpecular = entry.light->getSpecularColour();
                entry.modified = true;
            }
            else
            {
                entry.modified = false;
            }
            entry.light->setSpecularColour(entry.savedSpecular * share);
        }
        else if (entry.modified)
        {
            entry.light->setSpecularColour(entry.savedSpecular);
            entry.modified = false;
        }
    }
    return nullptr;
}
}
