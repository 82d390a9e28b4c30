#pragma once

#include <OgreLogManager.h>
#include <OgreRoot.h>

#include <memory>
#include <string>

// A 3D-engine root without a render system, for tests of code that needs the
// resource groups, the managers or the log manager but draws nothing.
class EngineTestRoot
{
public:
    EngineTestRoot();
    ~EngineTestRoot();

    // Adds a folder as a resource location of group and initialises the group.
    void AddFolder(const std::string& folder, const std::string& group = "General");

private:
    std::unique_ptr<Ogre::LogManager> m_LogManager;
    std::unique_ptr<Ogre::Root> m_Root;
};
