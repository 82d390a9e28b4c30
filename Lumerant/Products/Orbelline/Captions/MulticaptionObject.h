#pragma once

#include <OgreVector.h>

#include <cstdint>
#include <vector>

namespace Orbelline3D
{
// A layer that labels one object of the objects database with several texts
// laid along curves (an ocean current named at two places of its course).
// Code that holds such a layer asks it where an object's captions lie.
class CMulticaptionObject
{
public:
    virtual ~CMulticaptionObject() = default;

    // The world anchor of each caption of the object, in the layer's caption
    // order; empty when the layer does not label it.
    virtual std::vector<Ogre::Vector3> GetCaptionPoints(int32_t objectId) const = 0;
};
}
