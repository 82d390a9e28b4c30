#include "SetNamedConstantIfExists.h"

#include <OgreColourValue.h>
#include <OgreMatrix4.h>
#include <OgreVector.h>

namespace
{
const Ogre::GpuConstantDefinition* FindConstant(const Ogre::GpuProgramParametersSharedPtr& parameters,
                                                const std::string& name)
{
    if (!parameters)
        return nullptr;
    return parameters->_findNamedConstantDefinition(name, false);
}
}

template <typename T>
bool SetNamedConstantIfExists(Ogre::GpuProgramParametersSharedPtr parameters, const std::string& name,
                              const T& value)
{
    if (!FindConstant(parameters, name))
        return false;
    parameters->setNamedConstant(name, value);
    return true;
}

template bool SetNamedConstantIfExists<Ogre::Real>(Ogre::GpuProgramParametersSharedPtr, const std::string&,
                                                   const Ogre::Real&);
template bool SetNamedConstantIfExists<int>(Ogre::GpuProgramParametersSharedPtr, const std::string&, const int&);
template bool SetNamedConstantIfExists<Ogre::Vector2>(Ogre::GpuProgramParametersSharedPtr, const std::string&,
                                                      const Ogre::Vector2&);
template bool SetNamedConstantIfExists<Ogre::Vector3>(Ogre::GpuProgramParametersSharedPtr, const std::string&,
                                                      const Ogre::Vector3&);
template bool SetNamedConstantIfExists<Ogre::Vector4>(Ogre::GpuProgramParametersSharedPtr, const std::string&,
                                                      const Ogre::Vector4&);
template bool SetNamedConstantIfExists<Ogre::ColourValue>(Ogre::GpuProgramParametersSharedPtr, const std::string&,
                                                          const Ogre::ColourValue&);
template bool SetNamedConstantIfExists<Ogre::Matrix4>(Ogre::GpuProgramParametersSharedPtr, const std::string&,
                                                      const Ogre::Matrix4&);

bool SetNamedConstantArrayIfExists(Ogre::GpuProgramParametersSharedPtr parameters, const std::string& name,
                                   const float* values)
{
    const Ogre::GpuConstantDefinition* definition = FindConstant(parameters, name);
    if (!definition)
        return false;
    parameters->setNamedConstant(name, values, definition->elementSize * definition->arraySize, 1);
    return true;
}
