#include "Drifthollow/Materials/ReflectiveMaterials.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

namespace Drifthollow3D
{
const char* const ReflectiveMaterials::kPrefixes[4] = {"Window", "Silver", "Gold", "Paint"};
const char* const ReflectiveMaterials::kGlasses[5] = {"Lamp_glass 01", "Lamp_glass 02", "Lamp_glass 03",
                                                      "Glass_glass 01", "Lighthouse_glass 01"};

namespace
{
const char* const kGlassTemplate = "XRGlass";
}

ReflectiveMaterials::ReflectiveMaterials(TuningControl* tuning)
    : CTuningControlListener(tuning)
{
}

void ReflectiveMaterials::Create(Ogre::SceneManager* sceneManager)
{
    CollectByPrefix();
    for (const auto& [prefix, materials] : m_Materials)
    {
        const std::string stem = "EnvSpecMaterials." + prefix;
        const std::string key = prefix;
        AddParameterLink(stem + ".EnvironmentFactor",
                         [this, key](float value) { SetParameter("environmentFactor", key, value); });
        AddParameterLink(stem + ".SpecularFactor", [this, key](float value) { SetParameter("specularFactor", key, value); });
    }
    GetParameter("LampGlass.FresnelPow", 3.0f);
    GetParameter("LampGlass.MinReflect", 0.5f);
    GetParameter("LampGlass.ReflectFactor", 0.9f);
    if (!Ogre::MaterialManager::getSingleton().resourceExists(kGlassTemplate, Ogre::RGN_AUTODETECT))
    {
        LogEngineMessage("Drifthollow: no material XRGlass; the glasses keep their own materials.");
        return;
    }
    for (const char* glass : kGlasses)
        CreateGlass(sceneManager, glass);
}

void ReflectiveMaterials::CollectByPrefix()
{
    Ogre::ResourceManager::ResourceMapIterator resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        const Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(resources.getNext());
        for (const char* prefix : kPrefixes)
        {
            if (material->getName().rfind(prefix, 0) == 0)
            {
                m_Materials[prefix].insert(material);
                break;
            }
        }
    }
}

void ReflectiveMaterials::SetParameter(const std::string& constant, const std::string& prefix, float value) const
{
    const auto found = m_Materials.find(prefix);
    if (found == m_Materials.end())
        return;
    for (const Ogre::MaterialPtr& material : found->second)
    {
        Ogre::Pass* pass = FindFirstPass(material);
        if (pass && pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), constant, value);
    }
}

void ReflectiveMaterials::CreateGlass(Ogre::SceneManager* sceneManager, const std::string& name)
{
    CloneMaterial(kGlassTemplate, name, "General");
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass)
        return;
    if (name.rfind("Lamp", 0) == 0)
    {
        pass->setDepthWriteEnabled(false);
        pass->setSceneBlending(Ogre::SBT_ADD);
    }
    else
    {
        pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    }
    for (Ogre::Entity* entity : FindEntities(".*", sceneManager))
    {
        if (entity->getNumSubEntities() > 0 && entity->getSubEntity(0)->getMaterialName() == name)
            entity->setRenderQueueGroup(60);
    }
    AddParameterLink("LampGlass.FresnelPow", "LampGlass.MinReflect", "LampGlass.ReflectFactor",
                     [pass](float power, float minimum, float factor) {
                         if (pass->hasFragmentProgram())
                             SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "fresnelParams",
                                                      Ogre::Vector4(power, minimum, factor, 0.0f));
                     });
}
}
