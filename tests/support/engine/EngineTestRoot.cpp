#include "EngineTestRoot.h"

#include <OgreResourceGroupManager.h>

EngineTestRoot::EngineTestRoot()
    : m_LogManager(new Ogre::LogManager())
{
    m_LogManager->createLog("EngineTests.log", true, false, true);
    m_Root.reset(new Ogre::Root("", "", ""));
}

EngineTestRoot::~EngineTestRoot()
{
    m_Root.reset();
    m_LogManager.reset();
}

void EngineTestRoot::AddFolder(const std::string& folder, const std::string& group)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(folder, "FileSystem", group);
    groups.initialiseResourceGroup(group);
}
