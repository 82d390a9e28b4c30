#include "FuzzSceneEngine.h"

#include <CSkeletonManager.h>
#include <MaterialMetadataStorage.h>

#include <OgreAnimation.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <vector>

// Textures are created as a GPU-less engine creates them; loading an image
// into one only records the texture, as there is nowhere to put the pixels.
class FuzzTextureManager : public Ogre::DefaultTextureManager
{
public:
    Ogre::TexturePtr loadImage(const Ogre::String& name, const Ogre::String& group, const Ogre::Image&,
                               Ogre::TextureType, int, Ogre::Real, bool, Ogre::PixelFormat, bool) override
    {
        return Ogre::static_pointer_cast<Ogre::Texture>(createOrRetrieve(name, group).first);
    }
};

FuzzSceneEngine& FuzzSceneEngine::Instance()
{
    static FuzzSceneEngine* const engine = new FuzzSceneEngine();
    return *engine;
}

FuzzSceneEngine::FuzzSceneEngine()
    : m_Textures(std::make_unique<FuzzTextureManager>())
    , m_Skeletons(std::make_unique<CSkeletonManager>())
    , m_Folder("scene")
{
    AddTemplate("Diffuse", {"Diffuse"});
    AddTemplate("DiffuseAlpha", {"DiffuseAlpha"});
    AddTemplate("Diffuse-Lightmap", {"Diffuse", "Lightmap"});
    AddTemplate("Diffuse-Bump", {"Diffuse", "Bump"});
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
        m_KeptMaterials.insert(materials.getNext()->getName());
    // Scene files are read from disk only inside a resource location.
    m_Folder.AddAsResourceLocation("FuzzFiles");
}

FuzzSceneEngine::~FuzzSceneEngine() = default;

void FuzzSceneEngine::AddTemplate(const std::string& name, std::initializer_list<const char*> units)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    for (const char* unit : units)
        pass->createTextureUnitState()->setName(unit);
}

void FuzzSceneEngine::Animate()
{
    Ogre::SceneManager* scene = GetSceneManager();
    for (const auto& [name, animation] : scene->getAnimations())
    {
        for (float share : {0.0f, 0.5f, 1.0f})
            animation->apply(animation->getLength() * share);
    }
    scene->getRootSceneNode()->_update(true, false);
    for (const auto& [name, object] : scene->getMovableObjects("Entity"))
        object->getWorldBoundingBox(true);
}

void FuzzSceneEngine::Clear()
{
    Ogre::SceneManager* scene = GetSceneManager();
    scene->clearScene();
    scene->destroyAllCameras();
    Ogre::MeshManager::getSingleton().removeAll();
    Ogre::SkeletonManager::getSingleton().removeAll();
    Ogre::TextureManager::getSingleton().removeAll();
    std::vector<Ogre::ResourcePtr> added;
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        Ogre::ResourcePtr material = materials.getNext();
        if (!m_KeptMaterials.count(material->getName()))
            added.push_back(material);
    }
    for (const Ogre::ResourcePtr& material : added)
        Ogre::MaterialManager::getSingleton().remove(material);
    MaterialMetadataStorage::Instance().Entries().clear();
    m_Skeletons.reset();
    m_Skeletons = std::make_unique<CSkeletonManager>();
}
