#include "ObjectsAnimationScriptParser.h"

#include "AnimationScriptScanner.h"
#include "CAnimationCommandWait.h"
#include "CChanceCommand.h"
#include "CGotoCommand.h"
#include "CMatrixAnimationCommand.h"
#include "CObjectAnimation.h"

#include <EngineLog.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <util.h>

#include <OgreSceneManager.h>

#include <exception>

namespace
{
const char* const kExpectedCommandOrTag = "Error: Expected command or object tag";
}

ObjectsAnimationScriptParser::ObjectsAnimationScriptParser() = default;

ObjectsAnimationScriptParser::ObjectsAnimationScriptParser(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}
ObjectsAnimationScriptParser::~ObjectsAnimationScriptParser() = default;

bool ObjectsAnimationScriptParser::Parse(const char* name, const char* text, int length, ObjectMap& objects)
{
    m_Objects = &objects;
    AnimationScriptScanner scanner(text, length > 0 ? static_cast<size_t>(length) : 0);
    int blocks = 0;
    for (;;)
    {
        const size_t mark = scanner.Mark();
        if (!ReadBlock(scanner))
        {
            scanner.Reset(mark);
            break;
        }
        ++blocks;
    }
    m_Objects = nullptr;
    if (blocks == 0)
        return false;
    scanner.SkipSpace();
    if (scanner.AtEnd())
        return true;
    unsigned line = 0;
    unsigned column = 0;
    scanner.LineAndColumn(scanner.Mark(), line, column);
    LogEngineMessage(
        FormatString("%s : %s [Line: %u; Column: %u]", name ? name : "", kExpectedCommandOrTag, line, column));
    return false;
}

bool ObjectsAnimationScriptParser::ReadBlock(AnimationScriptScanner& scanner)
{
    int headers = 0;
    for (;;)
    {
        const size_t mark = scanner.Mark();
        if (!ReadHeader(scanner))
        {
            scanner.Reset(mark);
            break;
        }
        ++headers;
    }
    if (headers == 0)
        return false;
    int items = 0;
    for (;;)
    {
        const size_t mark = scanner.Mark();
        if (!ReadItem(scanner))
        {
            scanner.Reset(mark);
            break;
        }
        ++items;
    }
    if (items == 0)
        return false;
    EndBlock();
    return true;
}

bool ObjectsAnimationScriptParser::ReadHeader(AnimationScriptScanner& scanner)
{
    std::string objectName;
    if (!scanner.ReadChar('[') || !scanner.ReadUpToClosingBracket(objectName) || !scanner.ReadChar(']'))
        return false;
    const auto found = m_Objects->find(objectName);
    if (found != m_Objects->end() && found->second)
        m_BlockObjects.push_back(found->second);
    return true;
}

bool ObjectsAnimationScriptParser::ReadItem(AnimationScriptScanner& scanner)
{
    const size_t mark = scanner.Mark();
    if (ReadLabel(scanner))
        return true;
    scanner.Reset(mark);
    if (ReadCommand(scanner))
    {
        AppendToBlockObjects();
        return true;
    }
    scanner.Reset(mark);
    if (ReadChanceSelection(scanner))
    {
        AppendToBlockObjects();
        return true;
    }
    return false;
}

bool ObjectsAnimationScriptParser::ReadLabel(AnimationScriptScanner& scanner)
{
    std::string label;
    if (!scanner.ReadLabel(label))
        return false;
    DefineLabel(label);
    return true;
}

bool ObjectsAnimationScriptParser::ReadCommand(AnimationScriptScanner& scanner)
{
    const size_t mark = scanner.Mark();
    if (ReadAnimation(scanner))
        return true;
    scanner.Reset(mark);
    if (ReadWait(scanner))
        return true;
    scanner.Reset(mark);
    return ReadGoto(scanner);
}

bool ObjectsAnimationScriptParser::ReadAnimation(AnimationScriptScanner& scanner)
{
    if (!scanner.ReadKeyword("animation"))
        return false;
    m_Speed = 0.25f;
    m_SecondObject = nullptr;
    if (!scanner.ReadInteger(m_FirstOperand) || !scanner.ReadChar(',') || !scanner.ReadInteger(m_SecondOperand))
        return false;
    ReadAnimationOptions(scanner);
    m_CurrentCommand =
        std::make_shared<CMatrixAnimationCommand>(m_FirstOperand, m_SecondOperand, m_Speed, m_SecondObject);
    return true;
}

void ObjectsAnimationScriptParser::ReadAnimationOptions(AnimationScriptScanner& scanner)
{
    const size_t mark = scanner.Mark();
    double speed = 0.0;
    if (!scanner.ReadChar(',') || !scanner.ReadReal(speed))
    {
        scanner.Reset(mark);
        return;
    }
    m_Speed = static_cast<float>(speed);
    ReadSecondObject(scanner);
}

void ObjectsAnimationScriptParser::ReadSecondObject(AnimationScriptScanner& scanner)
{
    const size_t mark = scanner.Mark();
    std::string nodeName;
    if (!scanner.ReadChar(',') || !scanner.ReadName(nodeName))
    {
        scanner.Reset(mark);
        return;
    }
    FindSecondObject(nodeName);
}

bool ObjectsAnimationScriptParser::ReadWait(AnimationScriptScanner& scanner)
{
    if (!scanner.ReadKeyword("wait") || !scanner.ReadInteger(m_FirstOperand) || !scanner.ReadChar(',') ||
        !scanner.ReadInteger(m_SecondOperand))
        return false;
    m_CurrentCommand = std::make_shared<CAnimationCommandWait>(static_cast<float>(m_FirstOperand),
                                                               static_cast<float>(m_SecondOperand));
    return true;
}

bool ObjectsAnimationScriptParser::ReadGoto(AnimationScriptScanner& scanner)
{
    if (!scanner.ReadKeyword("goto") || !scanner.ReadLabel(m_GotoLabel))
        return false;
    const auto label = m_Labels.find(m_GotoLabel);
    auto command = std::make_shared<CGotoCommand>(label != m_Labels.end() ? label->second : 0);
    m_KeptGotos[m_GotoLabel].push_back(command);
    m_CurrentCommand = command;
    return true;
}

bool ObjectsAnimationScriptParser::ReadChanceSelection(AnimationScriptScanner& scanner)
{
    if (!scanner.ReadKeyword("chance_select"))
        return false;
    m_CurrentChanceCommand = std::make_shared<CChanceCommand>();
    int items = 0;
    for (;;)
    {
        const size_t mark = scanner.Mark();
        if (!scanner.ReadInteger(m_CurrentWeight) || !scanner.ReadChar(',') || !ReadCommand(scanner))
        {
            scanner.Reset(mark);
            break;
        }
        m_CurrentChanceCommand->AddItem(m_CurrentWeight, m_CurrentCommand);
        m_CurrentCommand = m_CurrentChanceCommand;
        ++items;
    }
    return items > 0;
}

void ObjectsAnimationScriptParser::AppendToBlockObjects()
{
    for (CObjectAnimation* object : m_BlockObjects)
        object->m_Commands.push_back(m_CurrentCommand);
    ++m_BlockCommandCount;
}

void ObjectsAnimationScriptParser::DefineLabel(const std::string& label)
{
    m_Labels[label] = m_BlockCommandCount;
    const auto kept = m_KeptGotos.find(label);
    if (kept == m_KeptGotos.end())
        return;
    for (const std::shared_ptr<CGotoCommand>& command : kept->second)
        command->SetTarget(m_BlockCommandCount);
}

void ObjectsAnimationScriptParser::FindSecondObject(const std::string& nodeName)
{
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    if (!m_SceneManager || !objects)
        return;
    Ogre::SceneNode* node = m_SceneManager->getSceneNode(nodeName, false);
    if (!node)
        return;
    // A node whose animation data is broken has no object to play.
    try
    {
        m_SecondObject = objects->GetNodeObject(node);
    }
    catch (const std::exception&)
    {
        m_SecondObject = nullptr;
    }
}

void ObjectsAnimationScriptParser::EndBlock()
{
    m_BlockObjects.clear();
    m_BlockCommandCount = 0;
    m_Labels.clear();
    m_KeptGotos.clear();
}
