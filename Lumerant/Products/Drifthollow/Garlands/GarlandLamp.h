#pragma once

#include <OgrePrerequisites.h>

namespace Drifthollow3D
{
class Garland;

// One lamp of a garland: a scene entity whose sub-entities' materials are
// remade from "Lamp" under their own names, so each lamp needs a material
// name of its own to be lit on its own. Lit from creation.
class GarlandLamp
{
public:
    // A null entity makes a lamp the lighting rules can run on without a scene.
    explicit GarlandLamp(Ogre::Entity* entity);

    // The lamp's grey levels on the first pass of each sub-entity's material:
    // lit, self-illumination at the garland's lit ambient and ambient 1;
    // unlit, both at the unlit ambient.
    void ApplyColour(const Garland& garland) const;

    Ogre::Entity* entity = nullptr;
    bool lit = true;
};
}
