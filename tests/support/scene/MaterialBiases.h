#pragma once

#include <OgrePrerequisites.h>

#include <vector>

// Every texture unit's mip-map bias of the entity's sub-entity materials, in
// sub-entity, technique, pass and unit order.
std::vector<float> MipmapBiasesOf(Ogre::Entity* entity);
