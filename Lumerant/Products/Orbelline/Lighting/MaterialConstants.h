#pragma once

#include <SetNamedConstantIfExists.h>

#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <string>

namespace Orbelline3D
{
// Writes a constant into every pass of technique 0 of a material, into the
// vertex or the fragment program, wherever the program declares it. The
// material must have a technique.
enum class ProgramKind
{
    Vertex,
    Fragment
};

inline Ogre::GpuProgramParametersSharedPtr ProgramParameters(Ogre::Pass* pass, ProgramKind kind)
{
    if (kind == ProgramKind::Vertex)
        return pass->hasVertexProgram() ? pass->getVertexProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
    return pass->hasFragmentProgram() ? pass->getFragmentProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

// The first pass of technique 0, or null for a material without one (a
// pack's material is not trusted to have it).
inline Ogre::Pass* FirstPassOrNull(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

template <typename T>
void WriteMaterialConstant(const Ogre::MaterialPtr& material, ProgramKind kind, const std::string& name,
                           const T& value)
{
    for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
        SetNamedConstantIfExists(ProgramParameters(pass, kind), name, value);
}
}
