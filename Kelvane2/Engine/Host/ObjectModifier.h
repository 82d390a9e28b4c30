#pragma once

#include <OgrePrerequisites.h>

#include <string>

// A per-frame modifier of one scene node (noise motion, rotation, ...).
class ObjectModifier
{
public:
    virtual ~ObjectModifier() = default;

    virtual void Modify(Ogre::Node* node) = 0;
    virtual std::string GetName() { return "Undefined"; }
};
