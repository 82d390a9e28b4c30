#pragma once

#include "FuzzFolder.h"

#include <HeadlessSceneRoot.h>

#include <memory>
#include <set>
#include <string>

class CSkeletonManager;
class FuzzTextureManager;

// The engine as scene files meet it, without a GPU: a root with a
// system-memory buffer manager, a texture manager whose textures hold no
// pixels, template materials with the texture units the loader fills, a
// skeleton manager and one scene manager, plus a folder in the resources for
// the files of one input. Made once per process and never destroyed (the
// engine's own teardown is not under test); Clear takes away what one input
// made.
class FuzzSceneEngine
{
public:
    static FuzzSceneEngine& Instance();

    Ogre::SceneManager* GetSceneManager() const { return m_Root.GetSceneManager(); }
    const FuzzFolder& GetFolder() const { return m_Folder; }

    // What the frames of a scene do with it: every node animation applied at
    // its start, middle and end, the node tree updated and the bounds of
    // every entity asked for.
    void Animate();
    // Removes every node, object, animation, mesh, skeleton, texture and
    // material the input made; the templates stay.
    void Clear();

private:
    FuzzSceneEngine();
    ~FuzzSceneEngine();
    void AddTemplate(const std::string& name, std::initializer_list<const char*> units);

    HeadlessSceneRoot m_Root;
    std::unique_ptr<FuzzTextureManager> m_Textures;
    std::unique_ptr<CSkeletonManager> m_Skeletons;
    std::set<std::string> m_KeptMaterials;
    FuzzFolder m_Folder;
};
