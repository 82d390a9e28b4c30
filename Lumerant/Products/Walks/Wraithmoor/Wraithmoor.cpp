#include "Walks/Wraithmoor/Wraithmoor.h"

#include "Walks/Shared/WalkMaterials.h"
#include "Walks/Shared/WalkOptions.h"
#include "Walks/Shared/WalkUnits.h"

#include "Common/Figures/ScriptedNodes.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <cstdio>

namespace
{
using Wraithmoor3D::TBabySpiderInfo;
using Wraithmoor3D::TSkeletonInfo;

const ScriptedNodesSetUp kWitches = {"Unit_(Little_)?(witch|imp)\\d\\d", "DiffuseLightmapSkin",
                                     "Unit_(Little_)?(witch|imp)\\d\\d_Bip01", "Animation.txt"};
constexpr uint32_t kSkeletonIdleEnd = 80;
constexpr uint32_t kSkeletonRiseEnds[] = {160, 180, 200};
constexpr uint32_t kBigSpiderLoopEnds[] = {100, 70, 120};
constexpr int kBabySpiders = 3;
constexpr uint32_t kLegLoopEnd = 24;
constexpr uint32_t kWalkPathEnd = 200;
constexpr Ogre::uint8 kWebQueue = 54;

// The camera of the previous frame, one for the process.
Ogre::Camera*& RememberedCamera()
{
    static Ogre::Camera* camera = nullptr;
    return camera;
}

std::string Numbered(const char* format, int number)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

// A frame of an object's animation in whole milliseconds.
uint32_t FrameTime(const Object* object, uint32_t frame)
{
    return static_cast<uint32_t>(static_cast<double>(frame) * object->GetFrameDuration() * 1000.0);
}

// Plays frames first to last of the object's animation.
void PlayFrames(Object* object, uint32_t first, uint32_t last, float speed, int32_t loops, bool cascade,
                bool rewind = false)
{
    object->StartAnimation(FrameTime(object, first), FrameTime(object, last), 0.0f, speed, loops, cascade, rewind);
}

void DressFirst(Ogre::Entity* entity, const std::string& templateName)
{
    if (entity->getNumSubEntities() > 0)
        CloneMaterial(templateName, entity->getSubEntity(0)->getMaterialName(), Ogre::RGN_DEFAULT);
}

NodeObject* ObjectOfNode(Ogre::SceneManager* sceneManager, const std::string& name)
{
    return sceneManager->hasSceneNode(name) ? ObjectManager::getSingleton().GetNodeObject(sceneManager->getSceneNode(name))
                                            : nullptr;
}

void Reparent(Ogre::SceneNode* node, Ogre::SceneNode* parent)
{
    if (node->getParentSceneNode() == parent)
        return;
    if (node->getParent())
        node->getParent()->removeChild(node);
    parent->addChild(node);
}
}

Wraithmoor::Wraithmoor()
{
    m_skeletons.reserve(std::size(kSkeletonRiseEnds));
}

Wraithmoor::~Wraithmoor()
{
    // The script's destroy entry still sees the scene.
    m_unitController.reset();
}

void Wraithmoor::ForgetRememberedCamera()
{
    RememberedCamera() = nullptr;
}

bool Wraithmoor::createScene()
{
    m_enableUnits = Walks::OptionOn(options, "EnableUnits");
    m_SunRaysEnabled = Walks::OptionOn(options, "EnableSunRays");
    if (!LMBaseApplication::createScene())
        return false;
    Walks::ExcludePanoramasFromFog(sceneManager);
    // The webs add their light by alpha.
    for (Ogre::Entity* web : FindEntities("Web01_Elements.*", sceneManager))
    {
        web->setRenderQueueGroup(kWebQueue);
        const Ogre::MaterialPtr& material = web->getSubEntity(0)->getMaterial();
        if (material && material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0)
            material->getTechnique(0)->getPass(0)->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    }
    return true;
}

bool Wraithmoor::LoadScene()
{
    CSceneLoader().Load("wraithmoor.SSS", sceneManager);
    return true;
}

bool Wraithmoor::InitScene()
{
    InitUnits();
    InitLeafFalls();
    InitGlow();
    InitFireflies();
    InitLiquid();
    InitSteam();
    InitRaven();
    InitFlames();
    InitWitches();
    InitSpiders();
    InitWindowsGlow();
    InitSkeletonAnimations();
    InitPhysics();
    return true;
}

void Wraithmoor::InitUnits()
{
    m_unitController = Walks::SetUpWoodlandUnits(sceneManager, tuning, m_enableUnits);
}

void Wraithmoor::InitPhysics()
{
    m_physics.AddToTuning(&tuning);
    m_physics.Init(sceneManager);
}

bool Wraithmoor::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (m_unitController)
        m_unitController->OnCameraChanged();
    return true;
}

void Wraithmoor::UpdateScene(const Ogre::FrameEvent&)
{
    m_windowsGlow.UpdateGhosts();
    m_windowsGlow.UpdateWindows();
    if (m_enableUnits && m_unitController)
        m_unitController->Update();
    Ogre::Camera*& remembered = RememberedCamera();
    if (!remembered)
        remembered = m_CurrentCamera;
    if (m_CurrentCamera != remembered)
    {
        OnCameraChanged(m_CurrentCamera);
        remembered = m_CurrentCamera;
    }
    for (CObjectAnimation& animation : m_witchAnimations)
        animation.Update();
    UpdateHeadModifiers(m_headModifiers, m_CurrentCamera);
    UpdateSkeletons();
    UpdateBabySpiders();
    if (GetParameter("Physics.Disable", 0.0f) < 0.5f)
        m_physics.Update();
}

void Wraithmoor::InitWitches()
{
    SetUpScriptedNodes(m_witchAnimations, sceneManager, kWitches);
    AddHeadModifiers(m_headModifiers, sceneManager, &tuning, "Unit_(Little_)?(witch|imp)0\\d_Bip01 Head",
                     Ogre::Vector3::UNIT_Y, Ogre::Vector3::UNIT_Z, "WitchHeads");
}

void Wraithmoor::InitSkeletonAnimations()
{
    for (int n = 1; n <= static_cast<int>(std::size(kSkeletonRiseEnds)); ++n)
    {
        const std::string name = Numbered("Unit_skeleton%02i", n);
        if (!sceneManager->hasEntity(name))
            continue;
        NodeObject* skeleton = ObjectOfNode(sceneManager, name + "_Bip01");
        if (!skeleton)
            continue;
        DressFirst(sceneManager->getEntity(name), "DiffuseLightmapSkin");
        TSkeletonInfo info;
        info.skeleton = skeleton;
        info.companion = n == 3 ? ObjectOfNode(sceneManager, "Tombstone004") : nullptr;
        info.riseEnd = kSkeletonRiseEnds[n - 1];
        m_skeletons.push_back(info);
        // The link reaches the entry just appended, whichever skeletons the scene lacks.
        const size_t entry = m_skeletons.size() - 1;
        const std::string parameter = "Skeletons." + name + ".TrigDistance";
        GetParameter(parameter, 5000.0f);
        AddParameterLink(parameter, [this, entry](float value) { m_skeletons[entry].triggerDistance = value; });
    }
    AddHeadModifiers(m_headModifiers, sceneManager, &tuning, "Unit_skeleton0\\d_ ?Head", Ogre::Vector3::UNIT_Y,
                     Ogre::Vector3::UNIT_Z, "SkeletonHeads");
}

void Wraithmoor::UpdateSkeletons()
{
    const Ogre::Vector3 camera = m_CurrentCamera ? m_CurrentCamera->getDerivedPosition() : Ogre::Vector3::ZERO;
    for (TSkeletonInfo& info : m_skeletons)
    {
        if (info.skeleton->IsAnimationStarted(true))
            continue;
        const float distance = info.skeleton->GetPosition().distance(camera);
        uint32_t from = 0;
        uint32_t to = kSkeletonIdleEnd;
        if (distance > info.triggerDistance)
            info.triggered = false;
        if (distance < info.triggerDistance && !info.triggered)
        {
            from = info.riseStart;
            to = info.riseEnd;
            info.triggered = true;
        }
        PlayFrames(info.skeleton, from, to, 1.0f, 1, true);
        if (info.companion)
            PlayFrames(info.companion, from, to, 1.0f, 1, true);
    }
}

void Wraithmoor::InitSpiders()
{
    for (int n = 1; n <= static_cast<int>(std::size(kBigSpiderLoopEnds)); ++n)
    {
        const std::string name = Numbered("Spider%02i", n);
        if (sceneManager->hasEntity(name))
            DressFirst(sceneManager->getEntity(name), "DiffuseLightmapSkin");
        if (NodeObject* hub = ObjectOfNode(sceneManager, name + "Hub"))
            PlayFrames(hub, 0, kBigSpiderLoopEnds[n - 1], 1.0f, -1, true);
    }
    if (sceneManager->hasSceneNode("Dummy_Spider_baby01"))
        for (int spider = 0; spider < kBabySpiders; ++spider)
            AddBabySpider();
    GetParameter("SpiderBaby.MoveSpeed", 0.2f);
    GetParameter("SpiderBaby.AnimSpeed", 1.0f);
    GetParameter("SpiderBaby.Scale", 1.0f);
    AddParameterLink("SpiderBaby.MoveSpeed", [this](float value) { m_babySpiderMoveSpeed = value; });
    AddParameterLink("SpiderBaby.AnimSpeed", [this](float value) {
        m_babySpiderAnimSpeed = value;
        StartLegLoops();
    });
    AddParameterLink("SpiderBaby.Scale", [this](float value) {
        m_babySpiderScale = value;
        for (const TBabySpiderInfo& spider : m_babySpiders)
            spider.group->setScale(Ogre::Vector3(value));
    });
    m_spiderTimer.Restart(0.0f);
    m_groupTimer.Restart(0.0f);
    m_spiderPathIndex = static_cast<int>(SharedRandom()() >> 31);
    m_spidersLeftInGroup = 0;
}

void Wraithmoor::AddBabySpider()
{
    const std::string suffix = Numbered("_%.02i", NextUniqueNameNumber());
    Ogre::SceneNode* source = sceneManager->getSceneNode("Dummy_Spider_baby01");
    if (!source->getParent())
        return;
    TBabySpiderInfo spider;
    spider.group = CloneSceneNode(source, source->getParent(), suffix, false);
    const std::string entity = "Spider_baby01" + suffix;
    if (sceneManager->hasEntity(entity))
    {
        spider.entity = sceneManager->getEntity(entity);
        DressFirst(spider.entity, "DiffuseSkin");
    }
    spider.hub = ObjectOfNode(sceneManager, "Spider_baby01Hub" + suffix);
    for (int path = 0; path < 2; ++path)
    {
        const std::string name = Numbered("Dummy_Walk_spiders%02i", path + 1);
        if (!sceneManager->hasSceneNode(name) || !sceneManager->getSceneNode(name)->getParent())
            continue;
        Ogre::SceneNode* walk = sceneManager->getSceneNode(name);
        Ogre::SceneNode* clone = CloneSceneNode(walk, walk->getParent(), suffix, false);
        spider.walkPaths[path] = ObjectManager::getSingleton().GetNodeObject(clone);
    }
    if (spider.group->getParent())
        spider.group->getParent()->removeChild(spider.group);
    spider.group->setPosition(Ogre::Vector3::ZERO);
    spider.group->setScale(Ogre::Vector3::UNIT_SCALE);
    spider.group->setOrientation(Ogre::Quaternion::IDENTITY);
    m_babySpiders.push_back(spider);
}

void Wraithmoor::StartLegLoops()
{
    for (const TBabySpiderInfo& spider : m_babySpiders)
        if (spider.hub)
            PlayFrames(spider.hub, 0, kLegLoopEnd, m_babySpiderAnimSpeed, -1, true);
}

void Wraithmoor::UpdateBabySpiders()
{
    for (const TBabySpiderInfo& spider : m_babySpiders)
    {
        const bool walking = (spider.walkPaths[0] && spider.walkPaths[0]->IsAnimationStarted(false)) ||
                             (spider.walkPaths[1] && spider.walkPaths[1]->IsAnimationStarted(false));
        if (!walking && spider.entity)
            spider.entity->setVisible(false);
    }
    if (m_spidersLeftInGroup > 0)
    {
        if (m_spiderTimer.Advance() >= 0.0f)
            return;
        --m_spidersLeftInGroup;
        SendBabySpider();
        m_spiderTimer.Restart(RandomFloat(GetParameter("SpiderBaby.TimeBetweenSpidersMin", 1.0f),
                                          GetParameter("SpiderBaby.TimeBetweenSpidersMax", 3.0f)));
        if (m_spidersLeftInGroup == 0)
        {
            m_groupTimer.Restart(RandomFloat(GetParameter("SpiderBaby.TimeBetweenGroupsMin", 5.0f),
                                             GetParameter("SpiderBaby.TimeBetweenGroupsMax", 15.0f)));
            m_spiderPathIndex = 1 - m_spiderPathIndex;
        }
        return;
    }
    if (m_groupTimer.Advance() >= 0.0f)
        return;
    const int count = RandomInt(static_cast<int>(GetParameter("SpiderBaby.NumSpidersInGroupMin", 3.0f)),
                                static_cast<int>(GetParameter("SpiderBaby.NumSpidersInGroupMax", 10.0f)));
    m_spidersLeftInGroup = count > 0 ? static_cast<uint32_t>(count) : 0;
}

void Wraithmoor::SendBabySpider()
{
    for (const TBabySpiderInfo& spider : m_babySpiders)
    {
        // A spider without its entity can never be seen: it is not sent.
        if (!spider.entity || spider.entity->getVisible())
            continue;
        NodeObject* path = spider.walkPaths[m_spiderPathIndex];
        if (!path)
            return;
        Ogre::SceneNode* pathNode = sceneManager->getSceneNode(path->GetName());
        Reparent(spider.group, pathNode);
        PlayFrames(path, 0, kWalkPathEnd, m_babySpiderMoveSpeed, 1, false);
        spider.entity->setVisible(true);
        return;
    }
}

void Wraithmoor::InitWindowsGlow()
{
    for (Ogre::Entity* window : FindEntities("Windows_glow(\\d\\d)_(\\d\\d)", sceneManager))
        m_windowsGlow.AddWindow(window);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (int k = 1;; ++k)
    {
        const Ogre::MaterialPtr ghost = materials.getByName(Numbered("Ghost %02i", k), Ogre::RGN_AUTODETECT);
        if (!ghost)
            break;
        Ogre::Technique* technique = ghost->getNumTechniques() > 0 ? ghost->getTechnique(0) : nullptr;
        Ogre::Pass* pass = technique && technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
        if (!pass || pass->getNumTextureUnitStates() == 0)
            continue;
        ghost->load();
        m_windowsGlow.AddGhostPicture(pass->getTextureUnitState(pass->getNumTextureUnitStates() - 1)->_getTexturePtr());
    }
    m_windowsGlow.AddToTuningControl(&tuning, "WindowsGlow");
    for (Ogre::Entity* plane : FindEntities("Ghost_plane.*", sceneManager))
        plane->setVisible(false);
}
