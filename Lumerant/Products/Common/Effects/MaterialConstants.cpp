#include "Common/Effects/MaterialConstants.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreLight.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>

Ogre::GpuProgramParametersSharedPtr FirstPassFragmentParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass || !pass->hasFragmentProgram())
        return Ogre::GpuProgramParametersSharedPtr();
    return pass->getFragmentProgramParameters();
}

Ogre::GpuProgramParametersSharedPtr FirstPassVertexParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass || !pass->hasVertexProgram())
        return Ogre::GpuProgramParametersSharedPtr();
    return pass->getVertexProgramParameters();
}

void SetLightConstants(const Ogre::MaterialPtr& material, const Ogre::Light& light, float colourFactor)
{
    const Ogre::GpuProgramParametersSharedPtr fragment = FirstPassFragmentParameters(material);
    const Ogre::SceneNode* node = light.getParentSceneNode();
    SetNamedConstantIfExists(fragment, "lightPosition", node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO);
    SetNamedConstantIfExists(fragment, "lightColor", light.getDiffuseColour() * colourFactor);
}

void SetMaterialProgramParameter(const Ogre::MaterialPtr& material, const std::string& name,
                                 const Ogre::Vector4& value, bool vertex)
{
    const Ogre::GpuProgramParametersSharedPtr parameters =
        vertex ? FirstPassVertexParameters(material) : FirstPassFragmentParameters(material);
    if (parameters && !SetNamedConstantIfExists(parameters, name, value))
        LogEngineMessage(FormatString(vertex ? "Can't set vertex program parameter %s."
                                             : "Can't set fragment program parameter %s.",
                                      name.c_str()));
}
