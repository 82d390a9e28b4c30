#include "MaterialFog.h"

#include "ProgramDefines.h"

#include <EngineException.h>
#include <util.h>

#include <OgreGpuProgram.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

#include <map>
#include <utility>

namespace
{
std::map<Ogre::Pass*, std::pair<Ogre::GpuProgramPtr, Ogre::GpuProgramPtr>>& FogBasePrograms()
{
    // Never destroyed: entries left at exit must not outlive the engine's managers.
    static auto* registry = new std::map<Ogre::Pass*, std::pair<Ogre::GpuProgramPtr, Ogre::GpuProgramPtr>>();
    return *registry;
}

const char* FogDefine(Ogre::FogMode fogMode)
{
    switch (fogMode)
    {
    case Ogre::FOG_NONE:
        return "FOG_MODE=FOG_NONE";
    case Ogre::FOG_EXP:
        return "FOG_MODE=FOG_EXP";
    case Ogre::FOG_EXP2:
        return "FOG_MODE=FOG_EXP2";
    case Ogre::FOG_LINEAR:
        return "FOG_MODE=FOG_LINEAR";
    }
    ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, "Unknown fog mode", "SetPassFogMode");
}

void UseFogCopy(Ogre::Pass* pass, const Ogre::GpuProgramPtr& base, const char* define, const std::string& suffix)
{
    Ogre::GpuProgramPtr copy = CloneProgramWithDefines(base, define, "FOG_MODE.*", suffix);
    if (copy)
        SetPassProgram(pass, copy);
}
}

void SetPassFogMode(Ogre::Pass* pass, Ogre::FogMode fogMode)
{
    auto& registry = FogBasePrograms();
    auto recorded = registry.find(pass);
    if (recorded == registry.end())
        recorded = registry.emplace(pass, std::make_pair(pass->getVertexProgram(), pass->getFragmentProgram())).first;
    const char* define = FogDefine(fogMode);
    const std::string suffix = FormatString("_f%i", int(fogMode));
    // Copy the programs first: replacing one slot must not touch the other's record.
    const auto [vertex, fragment] = recorded->second;
    UseFogCopy(pass, vertex, define, suffix);
    UseFogCopy(pass, fragment, define, suffix);
}

void ApplyFogToPass(Ogre::Pass* pass)
{
    if (!pass->getVertexProgramParameters()->_findNamedConstantDefinition("fogParams", false))
        return;
    Ogre::FogMode fogMode = pass->getFogOverride() ? pass->getFogMode() : Ogre::FOG_NONE;
    if (!pass->getFogOverride())
    {
        const auto& managers = Ogre::Root::getSingleton().getSceneManagers();
        if (managers.empty())
            ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No scene manager for the fog mode", "ApplyFogToPass");
        fogMode = managers.begin()->second->getFogMode();
    }
    SetPassFogMode(pass, fogMode);
}

void ApplyFogToAllMaterials()
{
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        auto material = Ogre::static_pointer_cast<Ogre::Material>(resources.getNext());
        if (material->getNumTechniques() == 0)
            ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                          FormatString("Material %s has no techniques", material->getName().c_str()),
                          "ApplyFogToAllMaterials");
        for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
        {
            if (pass->hasVertexProgram() && pass->hasFragmentProgram())
                ApplyFogToPass(pass);
        }
    }
}

void ClearFogBasePrograms()
{
    FogBasePrograms().clear();
}
