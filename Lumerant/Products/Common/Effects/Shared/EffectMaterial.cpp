#include "Common/Effects/Shared/EffectMaterial.h"

#include <EngineLog.h>
#include <EngineLookups.h>

#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

Ogre::Pass* EffectFirstPass(const Ogre::MaterialPtr& material, const std::string& owner)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass && material)
        LogEngineMessage(owner + " error: material " + material->getName() + " has no technique or pass.");
    return pass;
}

Ogre::TextureUnitState* EffectFirstUnit(const Ogre::MaterialPtr& material, const std::string& owner)
{
    Ogre::Pass* pass = EffectFirstPass(material, owner);
    if (!pass)
        return nullptr;
    if (pass->getNumTextureUnitStates() == 0)
    {
        LogEngineMessage(owner + " error: material " + material->getName() + " has no texture unit.");
        return nullptr;
    }
    return pass->getTextureUnitState(0);
}

Ogre::GpuProgramParametersSharedPtr EffectVertexParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass || !pass->hasVertexProgram())
        return Ogre::GpuProgramParametersSharedPtr();
    return pass->getVertexProgramParameters();
}

Ogre::GpuProgramParametersSharedPtr EffectFragmentParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass || !pass->hasFragmentProgram())
        return Ogre::GpuProgramParametersSharedPtr();
    return pass->getFragmentProgramParameters();
}
