#pragma once

#include <BaseApplication.h>
#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The kit the build writes for the Pellucine desk's faces.
inline std::string PellucineKitFolder()
{
    return TestPaths::BinDir() + "/Resources/Pellucine";
}

// Face files of the kit under the harness, in the main scene over black,
// seen from the front by the engine camera; set-up and every frame run the
// test's own hooks.
class FacesScene : public BaseApplication
{
public:
    explicit FacesScene(std::vector<std::string> files)
        : BaseApplication("en")
        , m_Files(std::move(files))
    {
    }

    ~FacesScene() override
    {
        if (onDestroyed)
            onDestroyed();
    }

    bool createScene() override
    {
        CSceneLoader loader;
        for (const std::string& file : m_Files)
            loader.Load(file.c_str(), sceneManager);
        Ogre::SceneNode* eye = camera->getParentSceneNode();
        eye->setPosition(0.0f, -cameraDistance, 0.0f);
        eye->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_X));
        camera->setNearClipDistance(10.0f);
        camera->setFarClipDistance(3000.0f);
        if (onCreated)
            onCreated();
        return true;
    }

    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent&) override
    {
        if (firstWindowOfFrame && everyFrame)
            everyFrame();
    }

    Ogre::SceneNode* Node(const std::string& name) const { return sceneManager->getSceneNode(name); }

    float cameraDistance = 560.0f;
    std::function<void()> onCreated;
    std::function<void()> everyFrame;
    // Runs as the scene goes, while its engine still stands.
    std::function<void()> onDestroyed;


private:
    std::vector<std::string> m_Files;
};

// A scene of the kit (the faces or the desk) under the harness in a fresh
// working folder, local time in UTC.
inline std::unique_ptr<SceneHarness> LoadFaces(BaseApplication* scene, SceneHarnessOptions options = SceneHarnessOptions())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(PellucineKitFolder());
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// The first texture unit of pass 0 of technique 0 of the node's first entity.
inline Ogre::TextureUnitState* DigitUnit(Ogre::SceneNode* node)
{
    auto* entity = static_cast<Ogre::Entity*>(node->getAttachedObject(0));
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0);
}

inline float ScrollOf(Ogre::SceneNode* node)
{
    return DigitUnit(node)->getTextureUScroll();
}

inline std::string MaterialOf(Ogre::SceneNode* node)
{
    return static_cast<Ogre::Entity*>(node->getAttachedObject(0))->getSubEntity(0)->getMaterialName();
}

inline Ogre::ColourValue DiffuseOf(Ogre::SceneNode* node)
{
    auto* entity = static_cast<Ogre::Entity*>(node->getAttachedObject(0));
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getDiffuse();
}

// What the harness's dump says of an entity: the horizontal scroll of the
// first texture unit of its material, and whether it is shown.
inline float DumpedScroll(const nlohmann::json& dump, const std::string& entity)
{
    const std::string material = dump["entities"][entity]["materials"][0];
    return dump["materials"][material][0]["passes"][0]["textureUnits"][0]["scroll"][0];
}

inline bool DumpedVisible(const nlohmann::json& dump, const std::string& entity)
{
    return dump["entities"][entity]["visible"];
}
