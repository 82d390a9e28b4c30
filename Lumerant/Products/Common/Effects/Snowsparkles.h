#pragma once

#include <OgreMaterial.h>

#include <cstdint>

class CTuningControlListener;

// Ties the specular constants of a sparkling material named "Bump_<key>..."
// ("specularLevel", "specularPower", "specLightDamping", "bumpTile") to the
// parameters "BumpMaterials.<key>." + "SpecularLevel", "SpecularPower" (or
// "SpecularPowerNear" and "...Far"), "SpecLightmapDamping" and "BumpTile";
// a material of another name is left alone.
void LinkSnowSparkleConstants(CTuningControlListener& listener, const Ogre::MaterialPtr& material,
                              bool singleSpecularPower);

// Makes the snow of a scene glitter: prepares every material whose name
// contains "SnowSparkles" once (light mask, wrapping bump and environment
// units) and ties the specular constants of those named "Bump_<key>..." to
// the tuning parameters "BumpMaterials.<key>.", so that each group of
// sparkling materials is tuned by name. A base of the snow scenes, which set
// the two fields in their constructors and call InitSnowSparkles while they
// build the scene. Load thread.
class Snowsparkles
{
public:
    virtual ~Snowsparkles();

    // The listener (the scene itself, its tuning control set) receives the
    // links; without one the materials are only prepared.
    void InitSnowSparkles(CTuningControlListener* listener);

    // Not 0: the light mask of every snow-sparkle material's first pass.
    uint32_t m_LightMask = 0;
    // True: one "SpecularPower" per group; false: "SpecularPowerNear" and "SpecularPowerFar".
    bool m_SingleSpecularPower = false;
};
