#pragma once

#include <OgrePrerequisites.h>

#include <functional>
#include <string>
#include <vector>

// A scene text file that lists entities by name: one ECMAScript expression a
// line, matched against whole entity names. A file that no resource group
// holds lists nothing, or raises the engine's error of LoadStringsFromFile
// where the scene cannot do without it.
class EntityListFile
{
public:
    enum class Missing
    {
        ListsNothing,
        Raises
    };

    explicit EntityListFile(const std::string& fileName, Missing missing = Missing::ListsNothing);

    bool Exists() const { return m_Exists; }
    const std::vector<std::string>& Lines() const { return m_Lines; }

    // The action gets every entity a line matches with the line: lines in
    // file order. A line that is no valid expression is logged with the file
    // name and line number and skipped, so one bad line does not stop the
    // scene. A null manager is the engine's first scene manager.
    void ForEachEntity(Ogre::SceneManager* manager,
                       const std::function<void(Ogre::Entity*, const std::string& line)>& action) const;
    // The same for the material of every sub-entity, in order.
    void ForEachMaterial(Ogre::SceneManager* manager, const std::function<void(const Ogre::MaterialPtr&)>& action) const;

    // "<file>:<line>: <reason>, skipped: "<text>" (<detail>)" in the engine
    // log; the line index counts from 0.
    static void LogSkippedLine(const std::string& fileName, size_t lineIndex, const std::string& reason,
                               const std::string& text, const std::string& detail = std::string());

private:
    std::string m_FileName;
    bool m_Exists = false;
    std::vector<std::string> m_Lines;
};
