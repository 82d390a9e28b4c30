// Scene scripts, run as a scene runs its script for one frame: whatever the
// text, the set-up ends (with the controller initialised or not), the frame
// runs, the state holds no more memory than its limit and closes, and the
// budget stops what would run on.
#include "FuzzSceneEngine.h"

#include <CGlobalTimer.h>
#include <LuaSandbox.h>
#include <ObjectManager.h>
#include <TuningControl.h>
#include <UnitController.h>
#include <UnitNameCounts.h>

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
// The script's folder among the resources, the base scripts and the engine
// clock, made once.
const FuzzFolder& ScriptFolder()
{
    static const FuzzFolder* const folder = [] {
        FuzzSceneEngine::Instance();
        auto* made = new FuzzFolder("script");
        made->Write("Fuzz.lua", "");
        made->AddAsResourceLocation("FuzzScripts");
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(LUMERANT_BASE_SCRIPTS, "FileSystem", "Base");
        groups.initialiseResourceGroup("Base");
        new CGlobalTimer(Ogre::Root::getSingleton().getTimer());
        return made;
    }();
    return *folder;
}

// What scripts find in the scene: a unit dummy with its body, and a post.
void AddSceneObjects(Ogre::SceneManager* scene)
{
    Ogre::MeshManager::getSingleton().createPlane("BodyMesh", Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Z, 0),
                                                  2, 2);
    Ogre::SceneNode* root = scene->getRootSceneNode();
    root->createChildSceneNode("Dummy", {5, 5, 0})
        ->createChildSceneNode("BodyNode")
        ->attachObject(scene->createEntity("Body", "BodyMesh"));
    root->createChildSceneNode("Post", {1, 2, 0});
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder& folder = ScriptFolder();
    FuzzSceneEngine& engine = FuzzSceneEngine::Instance();
    folder.Write("Fuzz.lua", data, size);
    // Each input is a scene of its own.
    UnitNameCounts.clear();
    AddSceneObjects(engine.GetSceneManager());
    ObjectManager::CreateInstance();
    ObjectManager::getSingleton().SetSceneManager(engine.GetSceneManager());
    ObjectManager::getSingleton().SetClock([] { return std::optional<double>(CGlobalTimer::getSingleton().total); });
    {
        TuningControl tuning;
        UnitController controller;
        controller.SetBuildSurface(false);
        controller.InitLuaState(engine.GetSceneManager(), &tuning, "Fuzz.lua", "UnitSurface.bin");
        CGlobalTimer::getSingleton().total += 1.0 / 30.0;
        ObjectManager::getSingleton().UpdateObjects();
        controller.Update();
        lua_State* L = controller.GetLuaState();
        if (L && ScriptMemoryPeak(L) > GetScriptMemoryLimit())
        {
            std::fprintf(stderr, "the script state held %zu bytes\n", ScriptMemoryPeak(L));
            std::abort();
        }
    }
    ObjectManager::DestroyInstance();
    engine.Clear();
    return 0;
}
