#pragma once

#include <OgrePixelFormat.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

// Per-axis extremes of the entity's mesh in world space; ±3.4028235e38 when
// it has no parent node or no vertices.
Ogre::Vector3 GetMeshWorldMin(Ogre::Entity* entity);
Ogre::Vector3 GetMeshWorldMax(Ogre::Entity* entity);

// Nearest hit of the ray on the entity's triangles (both sides), with the
// parent node's own transform.
bool RaycastMovableObject(Ogre::Entity* entity, const Ogre::Ray& ray, Ogre::Vector3& hit);

// The viewport pixels that the object's bounding box covers. A mesh box made
// here is cached in the object's "BoundingBox" property.
void GetScreenRect(Ogre::MovableObject* object, Ogre::Viewport* viewport, float& left, float& top, float& right,
                   float& bottom);

// A render-target texture named prefix + unique number that renders the
// camera; null for a missing camera or a refused size.
Ogre::TexturePtr CreateRenderTexture(unsigned width, unsigned height, Ogre::Camera* camera, Ogre::PixelFormat format,
                                     const std::string& namePrefix, bool allowNonPowerOfTwo, bool autoUpdate);
