#pragma once

#include "Common/Logging/LogOnce.h"

#include <OgrePrerequisites.h>

// The pass an effect draws a scene object's sub-entity with: the first pass of
// its material, with its programs. Scene content may lack one: the first time
// a material of the owner is found without, "<owner> error: material <name>
// has no pass to draw with." is logged, and it is skipped (null) every time.
class DrawablePasses
{
public:
    explicit DrawablePasses(const char* owner) : m_Owner(owner) {}

    Ogre::Pass* Of(Ogre::SubEntity* subEntity);

private:
    const char* m_Owner;
    LogOnce m_LogOnce;
};
