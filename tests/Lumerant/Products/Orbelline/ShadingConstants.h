#pragma once

#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <limits>
#include <string>
#include <vector>

// The values a program's named constant holds now: its floats (or ints, or
// a sampler's unit), empty when the program lacks it.
inline std::vector<float> ConstantOf(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition* definition =
        parameters ? parameters->_findNamedConstantDefinition(name, false) : nullptr;
    if (!definition)
        return {};
    const size_t size = definition->elementSize * definition->arraySize;
    if (definition->isInt() || definition->isSampler())
    {
        const int* values = parameters->getIntPointer(definition->physicalIndex);
        return std::vector<float>(values, values + size);
    }
    const float* values = parameters->getFloatPointer(definition->physicalIndex);
    return std::vector<float>(values, values + size);
}

inline Ogre::GpuProgramParametersSharedPtr VertexOf(const Ogre::MaterialPtr& material, unsigned short pass = 0)
{
    Ogre::Pass* p = material->getTechnique(0)->getPass(pass);
    return p->hasVertexProgram() ? p->getVertexProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

inline Ogre::GpuProgramParametersSharedPtr FragmentOf(const Ogre::MaterialPtr& material, unsigned short pass = 0)
{
    Ogre::Pass* p = material->getTechnique(0)->getPass(pass);
    return p->hasFragmentProgram() ? p->getFragmentProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

// The first n values of a constant, for comparing with an expected vector.
inline std::vector<float> First(const std::vector<float>& values, size_t n)
{
    return std::vector<float>(values.begin(), values.begin() + std::min(n, values.size()));
}

// The constant's first value; NaN (failing any comparison) when the program lacks it.
inline float ScalarOf(const std::vector<float>& values)
{
    return values.empty() ? std::numeric_limits<float>::quiet_NaN() : values.front();
}
