#pragma once

#include <OgrePrerequisites.h>

#include <string>

// Copies source as newName into group (empty: the source's group). A material
// that already had newName keeps its look on the copy, and its entities move
// to the copy. The source's metadata goes with it. False when there is no source.
bool CloneMaterial(const std::string& sourceName, const std::string& newName, const std::string& group);
bool CloneMaterialDefaultGroup(const std::string& sourceName, const std::string& newName);

// CopyMaterialProperties between the materials of these names; a missing one is logged.
void ReapplyCloneProperties(const std::string& fromName, const std::string& toName);

// Copies pass states, texture units and shader constants technique by
// technique; the programs each pass uses stay.
void CopyMaterialProperties(const Ogre::MaterialPtr& from, const Ogre::MaterialPtr& to);

// Copies the values of the non-sampler named constants that both sets have.
void CopyProgramParameters(Ogre::GpuProgramParametersSharedPtr from, Ogre::GpuProgramParametersSharedPtr to);
