#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <vector>

// Whether the material of any sub-entity has a transparent technique.
bool IsTransparentEntity(Ogre::Entity* entity);

// Orders the objects of a reflection for drawing: the opaque ones first (in
// no particular order), then the transparent ones from far to near by their
// parent node's distance from the eye, and last the transparent ones without a
// parent node (which have no distance).
void SortForReflection(std::vector<Ogre::Entity*>& entities, const Ogre::Vector3& eye);
