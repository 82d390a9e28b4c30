#include "Finnavar/Finnavar/Finnavar.h"

#include <CSceneLoader.h>
#include <GrassController.h>
#include <LeafController.h>
#include <EngineLog.h>
#include <ManualTextureLoader.h>
#include <util.h>

#include <OgreAnimation.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace Finnavar3D
{
namespace
{
const char* const kBottom = "Bottom";
const char* const kSpecies = "Finnavar";
const char* const kFieldSeparators = "[\t ]+";
// Textures that every alternative shares: they stay loaded across exchanges.
const char* const kSharedTextures[] = {"bright_texture", "caustic_texture", "Projection"};
// The species' materials; an exchange removes them with their textures.
const char* const kSpeciesMaterials[] = {"Shark 01", "Shark 01_shader", "Eyes 01", "Eyes 01_shader",
                                         "Shark 01eye_shader"};
constexpr int kWarmUpSteps = 200;
constexpr float kWarmUpStep = 0.03f;

int IntOption(const std::string& text)
{
    return Ogre::StringConverter::parseInt(text, 0);
}

bool SharedTexture(const std::string& name)
{
    return std::any_of(std::begin(kSharedTextures), std::end(kSharedTextures),
                       [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; });
}

bool HasVertexConstant(const Ogre::Pass* pass, const std::string& name)
{
    return pass->hasVertexProgram() && pass->getVertexProgramParameters()->_findNamedConstantDefinition(name);
}
}

void CFinnavar::InitReloadableScenes()
{
    m_CameraControl.m_EventCallback = [this](int, const std::string& setName) { ReloadSceneSet(setName); };
    SceneSet& bottom = m_SceneSets[kBottom];
    SceneSet& species = m_SceneSets[kSpecies];
    bottom.name = kBottom;
    species.name = kSpecies;
    bottom.rows = LoadTableFromFile("BottomSSS.txt", kFieldSeparators, 4);
    species.rows = LoadTableFromFile("SharkSSS.txt", kFieldSeparators, 2);
    const std::vector<std::string> causticLists = LoadStringsFromFile("CausticObjects.txt");
    if (causticLists.size() == bottom.rows.size())
    {
        bottom.causticObjects.resize(causticLists.size());
        // A row without a list has no caustic objects.
        for (size_t i = 0; i < causticLists.size(); ++i)
        {
            if (!causticLists[i].empty())
                bottom.causticObjects[i] = LoadStringsFromFile(causticLists[i]);
        }
    }
    ChangeSceneSet(IntOption(options["PondNumber"]), kBottom);
    ChangeSceneSet(IntOption(options["SharkNumber"]), kSpecies);
    CollectSceneTimeMaterials();
    GetParameter("ChangeSSS.BlackScreenTime", 2.0f);
}

void CFinnavar::ChangeSceneSet(int number, const std::string& setName)
{
    SceneSet& set = m_SceneSets[setName];
    set.name = setName;
    const int row = set.RowFor(number);
    if (row < 0 || row == set.current)
        return;
    set.current = row;
    if (set.firstLoad)
    {
        ReplaceSetScene(set);
        LoadSetValues(set);
        ApplySetOceanTextures(set);
        set.loaded = set.current;
        set.firstLoad = false;
        return;
    }
    const float duration = std::max(GetParameter("ChangeSSS.BlackScreenTime", 2.0f), 0.1f);
    Marivelle3D::MechFishCameraControl& cover = m_CameraControl;
    if (cover.m_BlackScreenEvents.empty())
    {
        cover.m_EventFadeDuration = duration;
        cover.m_EventFadeTime = -duration;
    }
    else if (cover.m_EventFadeTime > 0.0f)
    {
        // The picture was clearing after an earlier exchange: the cover
        // returns from where it is.
        cover.m_EventFadeTime = -cover.m_EventFadeTime;
    }
    cover.m_BlackScreenEvents[setName] = row;
}

void CFinnavar::ReloadSceneSet(const std::string& setName)
{
    SceneSet& set = m_SceneSets[setName];
    const bool bottom = setName == kBottom;
    if (bottom)
        ReleaseBottomSet(set);
    else
        ReleaseSpeciesSet();
    ReplaceSetScene(set);
    LoadSetValues(set);
    ApplySetOceanTextures(set);
    set.loaded = set.current;
    set.firstLoad = false;
    if (bottom)
    {
        InitBottomSet();
    }
    else
    {
        m_Units.LoadParameters(0);
        InitUnitClones();
        RegisterUnitNodes(set);
        m_Units.LoadParameters(0);
        m_CameraControl.SelectRandomTarget(&m_Units);
        InitSchoolObstacles();
        JoinCompanions();
    }
    ApplySceneParameters();
    ApplyBumpParameters();
    LoadSchoolParameters();
    m_Units.LoadParameters(0);
    // The new content is in motion when the cover lifts, its companions
    // already with their new sharks.
    for (int step = 0; step < kWarmUpSteps; ++step)
    {
        m_Units.Update(kWarmUpStep, 0.0f, nullptr);
        m_Remoras.Update(kWarmUpStep);
        m_PilotFish.Update(kWarmUpStep);
    }
    InitCameraList();
    CollectSceneTimeMaterials();
}

void CFinnavar::ReplaceSetScene(SceneSet& set)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    for (const std::string& name : set.nodeNames)
    {
        if (!sceneManager->hasSceneNode(name))
            continue;
        Ogre::SceneNode* node = sceneManager->getSceneNode(name);
        while (node->numAttachedObjects() > 0)
        {
            Ogre::MovableObject* object = node->getAttachedObject(0);
            if (object->getMovableType() == "Entity")
            {
                auto* entity = static_cast<Ogre::Entity*>(object);
                for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
                {
                    const Ogre::MaterialPtr material = entity->getSubEntity(i)->getMaterial();
                    if (!material)
                        continue;
                    ReleaseMaterialTextures(material);
                    if (material->getName() != "BaseWhite" &&
                        materials.resourceExists(material->getName(), material->getGroup()))
                        materials.remove(material);
                }
                const Ogre::MeshPtr& mesh = entity->getMesh();
                if (mesh && meshes.resourceExists(mesh->getName(), mesh->getGroup()))
                    meshes.remove(mesh);
            }
            node->detachObject(object);
            sceneManager->destroyMovableObject(object);
        }
        if (sceneManager->hasAnimation(name + "_anim"))
            sceneManager->destroyAnimation(name + "_anim");
        sceneManager->destroySceneNode(node);
    }

    CSceneLoader loader;
    if (halfTextures)
    {
        if (ManualTextureLoader* textures = ManualTextureLoader::getSingletonPtr())
            textures->SetMipMapsToSkip(".*", 1);
    }
    loader.Load(set.rows[static_cast<size_t>(set.current)][0].c_str(), sceneManager);
    set.nodeNames.clear();
    for (const auto& [name, node] : loader.nodes)
    {
        if (node)
            set.nodeNames.push_back(name);
    }
}

void CFinnavar::ReleaseMaterialTextures(const Ogre::MaterialPtr& material)
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    for (Ogre::Technique* technique : material->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
        {
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
            {
                for (unsigned int frame = 0; frame < unit->getNumFrames(); ++frame)
                {
                    const std::string& name = unit->getFrameTextureName(frame);
                    if (!SharedTexture(name) && textures.resourceExists(name, Ogre::RGN_AUTODETECT))
                        textures.remove(name, Ogre::RGN_AUTODETECT);
                }
            }
        }
    }
}

void CFinnavar::LoadSetValues(SceneSet& set)
{
    const std::vector<std::string>& row = set.rows[static_cast<size_t>(set.current)];
    if (row.size() < 2)
        return;
    if (set.name == kBottom)
    {
        tuning.Load(row[1]);
        tuning.SetParameter("ChangeSSS.BottomSSSNumber", static_cast<float>(set.current));
    }
    // The species' values come after the seabed's and win where both set a value.
    const SceneSet& species = m_SceneSets[kSpecies];
    if (species.current >= 0)
    {
        tuning.Load(species.rows[static_cast<size_t>(species.current)][1]);
        tuning.SetParameter("ChangeSSS.SharkSSSNumber", static_cast<float>(species.current));
    }
}

void CFinnavar::ApplySetOceanTextures(SceneSet& set)
{
    const std::vector<std::string>& row = set.rows[static_cast<size_t>(set.current)];
    if (row.size() < 4 || !sceneManager->hasEntity("Ocean01"))
        return;
    Ogre::Pass* pass = sceneManager->getEntity("Ocean01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    const std::pair<const char*, const std::string&> units[] = {{"Environment", row[2]}, {"Specular", row[3]}};
    for (const auto& [unitName, texture] : units)
    {
        Ogre::TextureUnitState* unit = pass->getTextureUnitState(unitName);
        if (!texture.empty() && unit)
            unit->setTextureName(texture);
    }
}

void CFinnavar::ReleaseBottomSet(SceneSet& set)
{
    m_Units.ClearObstacles();
    ClearSchoolObstacles();
    // Their patches and leaves stand on the seabed that goes.
    m_Grass.reset();
    m_Leaves.reset();
    m_BottomCausticMaterials.clear();
    if (set.loaded >= 0 && static_cast<size_t>(set.loaded) < set.causticObjects.size())
    {
        for (const std::string& name : set.causticObjects[static_cast<size_t>(set.loaded)])
        {
            if (sceneManager->hasEntity(name))
                sceneManager->getEntity(name)->setMaterialName("BaseWhite");
        }
    }
}

void CFinnavar::InitBottomSet()
{
    InitCameraCylinder();
    InitUnitObstacles();
    InitSchoolObstacles();
    InitBottomCaustics();
    InitLeaves();
    InitGrass();
}

void CFinnavar::ReleaseSpeciesSet()
{
    ReleaseCompanions();
    m_Units.DestroyUnits();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const char* name : kSpeciesMaterials)
    {
        if (const Ogre::MaterialPtr material = materials.getByName(name, Ogre::RGN_AUTODETECT))
        {
            ReleaseMaterialTextures(material);
            materials.remove(material);
        }
    }
    ClearSchoolObstacles();
    m_CameraControl.ClearTargets();
}

void CFinnavar::CollectSceneTimeMaterials()
{
    m_SceneTimeMaterials.clear();
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        const Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(resources.getNext());
        if (material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0 &&
            HasVertexConstant(material->getTechnique(0)->getPass(0), "ssTime"))
            m_SceneTimeMaterials.push_back(material);
    }
}

void CFinnavar::UpdateSceneTimeMaterials()
{
    for (const Ogre::MaterialPtr& material : m_SceneTimeMaterials)
    {
        for (Ogre::Technique* technique : material->getTechniques())
        {
            for (Ogre::Pass* pass : technique->getPasses())
            {
                if (HasVertexConstant(pass, "ssTime"))
                    pass->getVertexProgramParameters()->setNamedConstant("ssTime", m_SceneTime);
            }
        }
    }
}
}
