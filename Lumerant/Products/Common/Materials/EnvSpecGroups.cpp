#include "Common/Materials/EnvSpecGroups.h"

#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

void EnvSpecGroups::Init(TuningControl* tuning, Ogre::SceneManager* sceneManager, const Settings& settings)
{
    SetTuningControl(tuning);
    Ogre::MaterialManager& manager = Ogre::MaterialManager::getSingleton();
    std::vector<std::string> taken;
    auto resources = manager.getResourceIterator();
    while (resources.hasMoreElements())
    {
        const std::string name = resources.getNext()->getName();
        for (const std::string& prefix : settings.prefixes)
        {
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            {
                m_Groups[prefix].insert(name);
                taken.push_back(name);
                break;
            }
        }
    }
    for (const std::string& name : taken)
    {
        if (!settings.glassTemplate.empty())
            CloneMaterialDefaultGroup(settings.glassTemplate, name);
        Ogre::Pass* pass = FindFirstPass(manager.getByName(name, Ogre::RGN_AUTODETECT));
        if (!pass)
            continue;
        if (settings.alphaBlending)
            pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        if (settings.noDepthWrite)
            pass->setDepthWriteEnabled(false);
    }
    for (const auto& [group, materials] : m_Groups)
    {
        const std::string prefix = "EnvSpecMaterials." + group + ".";
        const std::string name = group;
        AddParameterLink(prefix + "EnvironmentFactor",
                         [this, name](float value) { SetConstant(name, "environmentFactor", value); });
        AddParameterLink(prefix + "SpecularFactor",
                         [this, name](float value) { SetConstant(name, "specularFactor", value); });
        if (settings.linkBumpFactor)
            AddParameterLink(prefix + "BumpFactor", [this, name](float value) { SetConstant(name, "bumpFactor", value); });
        if (settings.linkFresnel)
            AddParameterLink(prefix + "FresnelPow", prefix + "MinReflect", prefix + "ReflectFactor",
                             [this, name](float power, float least, float factor) {
                                 SetConstant(name, "fresnelParams", Ogre::Vector3(power, least, factor));
                             });
    }
    if (!settings.queueByGroup)
        return;
    for (size_t index = 0; index < settings.prefixes.size(); ++index)
    {
        const auto group = m_Groups.find(settings.prefixes[index]);
        if (group == m_Groups.end())
            continue;
        for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        {
            auto* entity = static_cast<Ogre::Entity*>(object);
            if (entity->getNumSubEntities() > 0 && group->second.count(entity->getSubEntity(0)->getMaterialName()))
                entity->setRenderQueueGroupAndPriority(60, static_cast<Ogre::ushort>(index));
        }
    }
}

template <typename Value>
void EnvSpecGroups::SetConstant(const std::string& group, const std::string& constant, const Value& value) const
{
    const auto found = m_Groups.find(group);
    if (found == m_Groups.end())
        return;
    for (const std::string& name : found->second)
    {
        Ogre::Pass* pass = FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT));
        if (pass && pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), constant, value);
    }
}
