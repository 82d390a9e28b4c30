#pragma once

#include <OgrePrerequisites.h>

#include <string>

// Reaching into an effect's material: scene data may lack any of it, so each
// lookup answers null and logs one line "<owner> error: <reason>" rather than
// throwing.

// Pass 0 of technique 0, or null (logged) when the material is empty or lacks either.
Ogre::Pass* EffectFirstPass(const Ogre::MaterialPtr& material, const std::string& owner);

// Texture unit 0 of that pass, or null (logged).
Ogre::TextureUnitState* EffectFirstUnit(const Ogre::MaterialPtr& material, const std::string& owner);

// The vertex program's parameters of that pass, or empty (not logged: a pass
// may go without a program) when there is no pass or no vertex program.
Ogre::GpuProgramParametersSharedPtr EffectVertexParameters(const Ogre::MaterialPtr& material);
Ogre::GpuProgramParametersSharedPtr EffectFragmentParameters(const Ogre::MaterialPtr& material);
