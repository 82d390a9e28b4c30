#pragma once

#include <OgrePrerequisites.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class AnimationScriptScanner;
class CAnimationCommand;
class CChanceCommand;
class CGotoCommand;
class CObjectAnimation;
class NodeObject;

// Turns an animation-command script into the command lists of the scene's
// objects. The language: blocks of one or more headers "[Object]" followed by
// items: labels "name:", and the commands "animation first, last[, speed[,
// Node]]", "wait min, max", "goto label:" and "chance_select" with items
// "weight, command". Keywords in any letter case; white space between tokens.
// Commands are built as each construct is recognised, so a script that breaks
// off keeps what came before the break.
//
// Made for one Parse on the load thread: construct, SetSceneManager, Parse,
// destroy. The commands live on in the entries' lists.
class ObjectsAnimationScriptParser
{
public:
    using ObjectMap = std::map<std::string, CObjectAnimation*>;

    ObjectsAnimationScriptParser();
    explicit ObjectsAnimationScriptParser(Ogre::SceneManager* sceneManager);
    ~ObjectsAnimationScriptParser();
    ObjectsAnimationScriptParser(const ObjectsAnimationScriptParser&) = delete;
    ObjectsAnimationScriptParser& operator=(const ObjectsAnimationScriptParser&) = delete;

    // Where the nodes that animations name as their second object are found.
    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }

    // Reads length bytes of text and appends commands to the entries of
    // objects that the headers name (names not in the map are skipped). True
    // when the whole text was read. Text after the last complete block logs
    // "<name> : Error: Expected command or object tag [Line: l; Column: c]"
    // at the point where reading stopped; a text that does not begin with a
    // complete block answers false without a line. Any bytes are safe.
    bool Parse(const char* name, const char* text, int length, ObjectMap& objects);

private:
    bool ReadBlock(AnimationScriptScanner& scanner);
    bool ReadHeader(AnimationScriptScanner& scanner);
    // An item of a block's body: a label, a command or a chance selection.
    bool ReadItem(AnimationScriptScanner& scanner);
    bool ReadLabel(AnimationScriptScanner& scanner);
    bool ReadCommand(AnimationScriptScanner& scanner);
    bool ReadAnimation(AnimationScriptScanner& scanner);
    bool ReadWait(AnimationScriptScanner& scanner);
    bool ReadGoto(AnimationScriptScanner& scanner);
    bool ReadChanceSelection(AnimationScriptScanner& scanner);
    // Optional parts: the position goes back when they are incomplete.
    void ReadAnimationOptions(AnimationScriptScanner& scanner);
    void ReadSecondObject(AnimationScriptScanner& scanner);

    void AppendToBlockObjects();
    void DefineLabel(const std::string& label);
    void FindSecondObject(const std::string& nodeName);
    void EndBlock();

    int m_FirstOperand = 0;
    int m_SecondOperand = 0;
    float m_Speed = 0.0f;
    std::shared_ptr<CAnimationCommand> m_CurrentCommand;
    std::shared_ptr<CChanceCommand> m_CurrentChanceCommand;
    int m_CurrentWeight = 0;
    std::string m_GotoLabel;
    ObjectMap* m_Objects = nullptr;
    std::vector<CObjectAnimation*> m_BlockObjects;
    int m_BlockCommandCount = 0;
    std::map<std::string, int> m_Labels;
    std::map<std::string, std::vector<std::shared_ptr<CGotoCommand>>> m_KeptGotos;
    Ogre::SceneManager* m_SceneManager = nullptr;
    NodeObject* m_SecondObject = nullptr;
};
