#include "ScriptTestScene.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <LuaSandbox.h>
#include <ObjectManager.h>
#include <SceneFileBuilder.h>
#include <TestMesh.h>
#include <TestPaths.h>
#include <UnitController.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

const char* const kEmptyEntryPoints = "function Proxy:Init() end\nfunction Manager:Init() end\n";

namespace
{
const char* const kScriptGroup = "Scripts";
}

ScriptTestScene::ScriptTestScene(bool withBaseScripts)
    : m_Folder(TestPaths::MakeTempDir("scripts"))
{
    m_Clock = std::make_unique<CGlobalTimer>(Ogre::Root::getSingleton().getTimer());
    m_Clock->SetTime(100.0);
    ObjectManager::CreateInstance();
    ObjectManager::getSingleton().SetSceneManager(GetSceneManager());
    ObjectManager::getSingleton().SetClock([] { return std::optional<double>(CGlobalTimer::getSingleton().total); });
    if (withBaseScripts)
        m_Root.AddFolder(TestPaths::SourceDir() + "/resources/Base", "Base");
    m_Root.AddFolder(m_Folder, kScriptGroup);
}

ScriptTestScene::~ScriptTestScene()
{
    ObjectManager::DestroyInstance();
}

void ScriptTestScene::WriteScript(const std::string& name, const std::string& text)
{
    std::ofstream(m_Folder + "/" + name, std::ios::binary) << text;
    // The group indexes its folder when the folder is added: added again, it
    // sees the new file.
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.removeResourceLocation(m_Folder, kScriptGroup);
    groups.addResourceLocation(m_Folder, "FileSystem", kScriptGroup);
}

std::unique_ptr<UnitController> ScriptTestScene::Start(const std::string& scriptName, bool withTuning)
{
    auto controller = std::make_unique<UnitController>();
    controller->SetBuildSurface(false);
    controller->InitLuaState(GetSceneManager(), withTuning ? &m_Tuning : nullptr, scriptName, "UnitSurface.bin");
    return controller;
}

std::unique_ptr<UnitController> ScriptTestScene::StartWith(const std::string& body)
{
    WriteScript("Scene.lua", std::string(kEmptyEntryPoints) + body);
    return Start("Scene.lua");
}

void ScriptTestScene::Frame(UnitController& controller, double seconds)
{
    m_Clock->total += seconds;
    m_Clock->delta = static_cast<float>(seconds);
    ObjectManager::getSingleton().UpdateObjects();
    controller.Update();
}

void ScriptTestScene::LoadScene(const SceneFileBuilder& builder)
{
    const std::string path = m_Folder + "/Test.SSS";
    ASSERT_TRUE(builder.Write(path));
    CSceneLoader loader;
    loader.Load(path.c_str(), GetSceneManager());
}

Ogre::Entity* ScriptTestScene::AddGeometry(const std::string& name, const std::vector<std::string>& materials)
{
    std::vector<TestMeshPart> parts;
    for (size_t i = 0; i < materials.size(); ++i)
        parts.push_back(TestMeshPart{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2}});
    Ogre::Entity* entity = GetSceneManager()->createEntity(name, MakeTestMesh(name + "Mesh", {}, parts));
    for (size_t i = 0; i < materials.size(); ++i)
    {
        Ogre::MaterialManager& manager = Ogre::MaterialManager::getSingleton();
        if (!manager.resourceExists(materials[i]))
            manager.create(materials[i], Ogre::RGN_DEFAULT);
        entity->getSubEntity(i)->setMaterialName(materials[i]);
    }
    GetSceneManager()->getRootSceneNode()->createChildSceneNode(name)->attachObject(entity);
    return entity;
}

std::string ScriptTestScene::Run(UnitController& controller, const std::string& code)
{
    lua_State* L = controller.GetLuaState();
    const int top = lua_gettop(L);
    ResetScriptBudget(L);
    std::string error;
    if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0)
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error)";
    lua_settop(L, top);
    return error;
}

double ScriptTestScene::Number(UnitController& controller, const std::string& global)
{
    lua_State* L = controller.GetLuaState();
    lua_getglobal(L, global.c_str());
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

std::string ScriptTestScene::String(UnitController& controller, const std::string& global)
{
    lua_State* L = controller.GetLuaState();
    lua_getglobal(L, global.c_str());
    const char* text = lua_tostring(L, -1);
    const std::string value = text ? text : "";
    lua_pop(L, 1);
    return value;
}

std::vector<std::string> ScriptTestScene::LinesSince(size_t mark) const
{
    const std::vector<std::string>& lines = m_Log.Lines();
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, lines.size())),
                                    lines.end());
}
