#pragma once

#include <OgrePrerequisites.h>

#include <string>

// Program copies compiled with changed preprocessor defines. defines is a
// comma-separated list ("NAME" or "NAME=VALUE"); removePattern is an
// ECMAScript expression that drops the existing items it matches whole.

// The copy named program name + suffix (an existing program of that name is
// returned unchanged); null when there is no program to copy.
Ogre::GpuProgramPtr CloneProgramWithDefines(Ogre::GpuProgramPtr program, const std::string& defines,
                                            const std::string& removePattern, const std::string& suffix);

// Replaces the vertex and fragment programs of every pass by such copies. An
// empty suffix becomes "_" and the next unique-name number.
void AddMaterialProgramDefines(Ogre::MaterialPtr material, const std::string& defines,
                               const std::string& removePattern, std::string suffix);

// AddMaterialProgramDefines for every material whose whole name matches namePattern.
void AddProgramDefinesToMaterials(const std::string& namePattern, const std::string& defines,
                                  const std::string& removePattern, std::string suffix);

// The preprocessor_defines value after dropping the items that removePattern
// matches whole and appending defines.
std::string RewriteDefines(const std::string& current, const std::string& defines, const std::string& removePattern);

// Gives the pass's slot of the program's type the program, rebuilding its parameters.
void SetPassProgram(Ogre::Pass* pass, const Ogre::GpuProgramPtr& program);
