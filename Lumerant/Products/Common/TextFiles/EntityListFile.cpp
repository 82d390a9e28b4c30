#include "Common/TextFiles/EntityListFile.h"

#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubEntity.h>

#include <regex>

EntityListFile::EntityListFile(const std::string& fileName, Missing missing)
    : m_FileName(fileName)
{
    m_Exists = missing == Missing::Raises || Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(fileName);
    if (m_Exists)
        m_Lines = LoadStringsFromFile(fileName);
}

void EntityListFile::ForEachEntity(Ogre::SceneManager* manager,
                                   const std::function<void(Ogre::Entity*, const std::string&)>& action) const
{
    for (size_t i = 0; i < m_Lines.size(); ++i)
    {
        std::vector<Ogre::Entity*> entities;
        try
        {
            entities = FindEntities(m_Lines[i], manager);
        }
        catch (const std::regex_error& error)
        {
            LogSkippedLine(m_FileName, i, "not a valid expression", m_Lines[i], error.what());
            continue;
        }
        for (Ogre::Entity* entity : entities)
            action(entity, m_Lines[i]);
    }
}

void EntityListFile::ForEachMaterial(Ogre::SceneManager* manager,
                                     const std::function<void(const Ogre::MaterialPtr&)>& action) const
{
    ForEachEntity(manager, [&action](Ogre::Entity* entity, const std::string&) {
        for (unsigned int sub = 0; sub < entity->getNumSubEntities(); ++sub)
            action(entity->getSubEntity(sub)->getMaterial());
    });
}

void EntityListFile::LogSkippedLine(const std::string& fileName, size_t lineIndex, const std::string& reason,
                                    const std::string& text, const std::string& detail)
{
    std::string message = fileName + ":" + std::to_string(lineIndex + 1) + ": " + reason + ", skipped: \"" + text + "\"";
    if (!detail.empty())
        message += " (" + detail + ")";
    LogEngineMessage(message);
}
