#include "Cottage/Scene/MaterialProgramParameter.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgrePass.h>

namespace Cottage
{
void SetMaterialProgramParameter(const Ogre::MaterialPtr& material, const std::string& name,
                                 const Ogre::Vector4& value, bool vertex)
{
    Ogre::Pass* pass = material ? FindFirstPass(material) : nullptr;
    if (!pass || !(vertex ? pass->hasVertexProgram() : pass->hasFragmentProgram()))
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters =
        vertex ? pass->getVertexProgramParameters() : pass->getFragmentProgramParameters();
    if (!SetNamedConstantIfExists(parameters, name, value))
        LogEngineMessage(FormatString(vertex ? "Can't set vertex program parameter %s."
                                             : "Can't set fragment program parameter %s.",
                                      name.c_str()));
}
}
