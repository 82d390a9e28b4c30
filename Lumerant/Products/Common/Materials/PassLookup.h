#pragma once

#include <OgrePrerequisites.h>

#include <set>
#include <string>

// Per-frame material look-ups of the scene effects, which must not throw on
// the render thread: a material without technique, pass or unit is reported
// to the caller as null.

// Pass 0 of technique 0, or null when the material is null or lacks either.
Ogre::Pass* FindFirstPass(const Ogre::Material* material);

// Writes each distinct message to the engine log the first time only, so that
// a fault met every frame is logged once. One per effect object.
class LogOnce
{
public:
    void operator()(const std::string& message);

private:
    std::set<std::string> m_Logged;
};
