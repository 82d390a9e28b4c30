#pragma once

#include <OgreGpuProgramParams.h>

#include <string>

// Sets a GPU program's named constant only when the program declares it, so
// that one call serves programs with and without the constant. False, and
// nothing set, for empty parameters or an undeclared name; never throws for
// either. Made for float, int, Vector2, Vector3, Vector4, ColourValue and Matrix4
// values: a four-float value or a matrix fills the constant's element size at
// most.
template <typename T>
bool SetNamedConstantIfExists(Ogre::GpuProgramParametersSharedPtr parameters, const std::string& name,
                              const T& value);

// The float-array form: writes the constant's whole size (element size times
// array size) from values, which must hold that many floats.
bool SetNamedConstantArrayIfExists(Ogre::GpuProgramParametersSharedPtr parameters, const std::string& name,
                                   const float* values);
