#include "Walks/Wraithmoor/Wraithmoor.h"

#include "Walks/Wraithmoor/AdvancedGlow.h"

#include "Walks/Shared/WalkMaterials.h"
#include "Walks/Shared/WalkOptions.h"
#include "Walks/Shared/WalkUnits.h"

#include "Common/Effects/Fireflies/FireflyAreas.h"
#include "Common/Effects/FlipbookFlames.h"
#include "Common/Effects/Steam/CauldronSteam.h"
#include "Common/Figures/ScriptedNodes.h"
#include "Common/TextFiles/EntityListFile.h"

#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EntityObject.h>
#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <ProgramDefines.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <cmath>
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
constexpr uint32_t kSkeletonVoiceFrame = 81;
constexpr uint32_t kTakeOffFrame = 200;
constexpr int kSkeletonVoices = 8;
constexpr float kSoundFarDistance = 1000000.0f;
constexpr float kJustAfterStart = 0.0001f;
const char* const kSkeletonVoiceNodes[] = {"Unit_skeleton01_Bip01", "Unit_skeleton02_Head", "Unit_skeleton03_Bip01"};

// The lines of a list the scene cannot do without: a missing file raises
// the engine's not-found exception and ends the set-up.
EntityListFile RequiredList(const std::string& name)
{
    EntityListFile list(name);
    if (!list.Exists())
        LoadStringsFromFile(name);
    return list;
}

void PlayOnce(OgreBASS::CSound* sound)
{
    if (sound)
        sound->Play(false);
}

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
uint32_t WraithmoorFrameTime(const Object* object, uint32_t frame)
{
    return static_cast<uint32_t>(static_cast<double>(frame) * object->GetFrameDuration() * 1000.0);
}

// Plays frames first to last of the object's animation.
void PlayFrames(Object* object, uint32_t first, uint32_t last, float speed, int32_t loops, bool cascade,
                bool rewind = false)
{
    object->StartAnimation(WraithmoorFrameTime(object, first), WraithmoorFrameTime(object, last), 0.0f, speed, loops, cascade, rewind);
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
    : m_liquid(nodeModifiers)
{
    m_skeletons.reserve(std::size(kSkeletonRiseEnds));
}

Wraithmoor::~Wraithmoor()
{
    // The script's destroy entry still sees the scene.
    m_unitController.reset();
    m_glow.reset();
    m_raven.reset();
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
    // The raven's materials draw without a second texture coordinate.
    AddProgramDefinesToMaterials("Raven 01.*", "", "USE_TEXCOORD1.*", "");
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
    // The haunted walk's units are in its own pack.
    m_unitController = Walks::SetUpWoodlandUnits(sceneManager, tuning, m_enableUnits, nullptr);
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
    if (IsGlowReady())
    {
        Ogre::RenderTarget* target = m_glow->GetTexture()->getBuffer()->getRenderTarget();
        if (target->getNumViewports() > 0)
            target->getViewport(0)->setCamera(m_CurrentCamera);
    }
    return true;
}

bool Wraithmoor::IsGlowReady() const
{
    return m_enableGlow && m_glow && m_glow->IsInitialised();
}

void Wraithmoor::postUpdateRenderTextures()
{
    // Without a current window the window it drew for has just gone.
    if (IsGlowReady() && currentWindow)
        m_glow->Update();
}

void Wraithmoor::OnCameraChanged(Ogre::Camera* camera)
{
    if (m_raven)
        m_raven->OnCameraChanged(camera);
}

void Wraithmoor::UpdateScene(const Ogre::FrameEvent& event)
{
    m_leafFalls.Update(event.timeSinceLastFrame);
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
    UpdateRaven();
    for (CObjectAnimation& animation : m_witchAnimations)
        animation.Update();
    UpdateHeadModifiers(m_headModifiers, m_CurrentCamera);
    UpdateSkeletons();
    UpdateBabySpiders();
    if (GetParameter("Physics.Disable", 0.0f) < 0.5f)
        m_physics.Update();
    if (m_enableFireflies)
        m_fireflies.Update(m_CurrentCamera);
    m_steam.renderer.camera = m_CurrentCamera;
    m_steam.Update(m_steam.timeFactor * (CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f));
    m_steam.renderer.UpdateShaderParameters();
}

void Wraithmoor::UpdateRaven()
{
    if (!m_raven || !m_raven->HasEntity())
        return;
    if (m_raven->GetState() == rsPerched)
    {
        const std::string& idle = m_raven->GetCurrentIdle();
        if (idle.empty() || !m_raven->GetAnimations().IsAnimationStarted(idle))
            m_raven->PlayRandomIdle();
    }
    else if (m_raven->GetState() == rsFlying)
    {
        m_raven->Update();
    }
}

void Wraithmoor::InitLeafFalls()
{
    m_leafFalls.Create(sceneManager, &tuning);
}

void Wraithmoor::InitGlow()
{
    auto glow = std::make_unique<Wraithmoor3D::AdvancedGlow>();
    Wraithmoor3D::AdvancedGlow& advanced = *glow;
    m_glow = std::move(glow);
    const auto size = [this](const char* name) { return GetParameter(name, 1024.0f); };
    if (!m_glow->Init(sceneManager, camera, static_cast<unsigned int>(size("Glow.Width")),
                      static_cast<unsigned int>(size("Glow.Height")), static_cast<int32_t>(size("Glow.BlurSize"))))
        return;
    RequiredList("glow_objects.txt").ForEachEntity(sceneManager, [this](Ogre::Entity* entity, const std::string&) {
        m_glow->AddGlowObject(entity);
    });
    // Billboards never hide the glow; the glow itself skips its own objects.
    RequiredList("glow_occluders.txt").ForEachEntity(sceneManager, [this](Ogre::Entity* entity, const std::string&) {
        if (entity->getName().rfind("bb", 0) != 0)
            m_glow->AddOccluder(entity);
    });
    m_glow->AddToTuningControl(&tuning, "Glow");
    advanced.UseAdvancedSettings();
}

void Wraithmoor::InitFireflies()
{
    if (m_enableFireflies)
        SetUpFireflyAreas(m_fireflies, sceneManager, &tuning, false);
}

void Wraithmoor::InitLiquid()
{
    m_liquid.Create(sceneManager, &tuning);
}

void Wraithmoor::InitSteam()
{
    if (m_enableSteam)
        Wraithmoor3D::SetUpCauldronSteam(m_steam, m_steamTexture, sceneManager, &tuning, 1.0f);
}

void Wraithmoor::InitFlames()
{
    FlipbookFlames(sceneManager, *this, FlipbookFlames::Torches());
}

void Wraithmoor::InitRaven()
{
    m_raven = std::make_unique<CRaven>(sceneManager, "Raven01");
    for (const auto& [name, camera] : sceneManager->getCameras())
        m_raven->m_cameras.push_back(camera);
    m_raven->m_perches = FindSceneNodes("Dummy_raven.*", nullptr, sceneManager);
    InitRavenParameters();
}

void Wraithmoor::InitRavenParameters()
{
    CRaven& raven = *m_raven;
    const auto read = [this](const char* name) { return GetParameter(std::string("Raven.") + name, 0.0f); };
    raven.m_maxSpeed = read("MaxSpeed");
    raven.m_initialSpeed = read("InitialSpeed");
    raven.m_upSpeed = read("UpSpeed");
    raven.m_upAcceleration = read("UpAcceleration");
    raven.m_frontAcceleration = read("FrontAcceleration");
    raven.m_jumpHeight = read("JumpHeight");
    raven.m_jumpDistance = read("JumpDistance");
    const float maxWingWaveSpeed = read("MaxWingWaveSpeed");
    raven.m_maxWingWaveSpeed = maxWingWaveSpeed >= 1.0f ? maxWingWaveSpeed : 1.0f;
    const float wingWaveAcceleration = read("WingWaveSpeedAcceleration");
    raven.m_wingWaveSpeedAcceleration = wingWaveAcceleration >= 0.0f ? wingWaveAcceleration : 0.0f;
    raven.m_takeOffDownSpeed = read("TakeOffDownSpeed");
    // The curve needs five waves at least; below that (negative and NaN too) it has five.
    const float waves = std::trunc(read("NumWingWavesBeforeFlight"));
    raven.m_numWingWaves = waves >= 5.0f && waves < 1.0e9f ? static_cast<uint64_t>(waves) : 5u;
    const float waitMax = std::trunc(read("NumCamerasWaitAfterFlightMax"));
    if (waitMax >= 0.0f && waitMax < 2.0e9f && static_cast<int32_t>(waitMax) > raven.m_minWaitCameras)
        raven.m_maxWaitCameras = static_cast<int32_t>(waitMax);
    const float waitMin = std::trunc(read("NumCamerasWaitAfterFlightMin"));
    if (waitMin >= 0.0f && waitMin < 2.0e9f && static_cast<int32_t>(waitMin) < raven.m_maxWaitCameras)
        raven.m_minWaitCameras = static_cast<int32_t>(waitMin);
    GetParameter("Raven.Scale", 1.0f);
    raven.m_scale = read("Scale");
}

void Wraithmoor::InitSounds()
{
    if (!initSoundManager())
        return;
    music = LoadSound("music", "music01.ogg", true, false);
    if (OgreBASS::CSound* ambient = LoadSound("ambient", "ambient01.ogg", true, false))
    {
        ambient->SetMasterVolume(GetParameter("Sounds.Ambient.MaxVolume", 100.0f) * 0.01f);
        sounds.push_back(ambient);
    }
    m_crowSound = LoadSound("crow", "crow.ogg", false, true);
    m_crowFlyAwaySound = LoadSound("crow_flying_away_1", "crow_flying_away_1.ogg", false, true);
    if (sceneManager->hasEntity("Raven01"))
    {
        EntityObject* raven = ObjectManager::getSingleton().GetEntityObject(sceneManager->getEntity("Raven01"));
        // An animation that starts at a callback's time has not passed it:
        // the caw waits a tenth of a millisecond, still within frame 0.
        raven->AddTimedCallback(kJustAfterStart, [this](void*, Object*, float) {
            if (soundsEnabled)
                PlayOnce(m_crowSound);
        });
        raven->AddTimedCallback(kTakeOffFrame * raven->GetFrameDuration(), [this](void*, Object*, float) {
            if (soundsEnabled)
                PlayOnce(m_crowFlyAwaySound);
        });
    }
    const struct
    {
        const char* node;
        const char* sound;
        const char* nearParameter;
    } loops[] = {{"Dummy_cauldron01", "cauldron01", "Sounds.Cauldron.MinDistance"},
                 {"Torch01", "torch01", "Sounds.Torch.MinDistance"}};
    for (const auto& loop : loops)
    {
        if (!sceneManager->hasSceneNode(loop.node))
            continue;
        OgreBASS::CSound* sound = LoadSound(loop.sound, std::string(loop.sound) + ".ogg", true, true);
        if (!sound)
            continue;
        const float nearDistance = GetParameter(loop.nearParameter, 0.0f);
        sound->Set3DPositionAndRange(sceneManager->getSceneNode(loop.node)->_getDerivedPosition(), nearDistance,
                                     kSoundFarDistance);
        sound->Set3DRange(nearDistance, kSoundFarDistance);
        sounds.push_back(sound);
    }
    for (const char* name : kSkeletonVoiceNodes)
        if (NodeObject* skeleton = ObjectOfNode(sceneManager, name))
            AddSkeletonVoice(skeleton);
    for (int voice = 1; voice <= kSkeletonVoices; ++voice)
    {
        const std::string name = Numbered("skeleton%.2i", voice);
        // A missing voice stays in the list as null (the draws stay as they are) and is skipped when used.
        m_skeletonSounds.Add(LoadSound(name, name + ".ogg", false, true));
    }
    InitSoundRanges();
}

void Wraithmoor::AddSkeletonVoice(NodeObject* skeleton)
{
    skeleton->AddTimedCallback(kSkeletonVoiceFrame * skeleton->GetFrameDuration(), [this](void*, Object* owner, float) {
        if (!soundsEnabled)
            return;
        const int index = m_skeletonSounds.NextIndex();
        if (index < 0 || index >= static_cast<int>(m_skeletonSounds.m_Items.size()))
            return;
        OgreBASS::CSound* voice = m_skeletonSounds.m_Items[index];
        if (!voice)
            return;
        voice->Set3DPosition(owner->GetWorldPosition());
        voice->Play(false);
    });
}

void Wraithmoor::InitSoundRanges()
{
    const float crowNear = GetParameter("Sounds.Crow.MinDistance", 0.0f);
    for (OgreBASS::CSound* crow : {m_crowSound, m_crowFlyAwaySound})
        if (crow)
            crow->Set3DRange(crowNear, kSoundFarDistance);
    const float skeletonNear = GetParameter("Sounds.Skeletons.MinDistance", 0.0f);
    for (size_t i = 0; i < m_skeletonSounds.m_Items.size(); ++i)
    {
        // Read by index: the last one read counts as the last choice.
        m_skeletonSounds.m_LastIndex = static_cast<int>(i);
        if (OgreBASS::CSound* voice = m_skeletonSounds.m_Items[i])
            voice->Set3DRange(skeletonNear, kSoundFarDistance);
    }
}

void Wraithmoor::updateSoundGroups()
{
    if (!soundManager || !m_CurrentCamera)
        return;
    soundManager->PlaceListener(m_CurrentCamera->getDerivedPosition(), m_CurrentCamera->getDerivedDirection(),
                                m_CurrentCamera->getDerivedUp());
}

void Wraithmoor::setSoundsVolume(float volume)
{
    LMBaseApplication::setSoundsVolume(volume);
    for (OgreBASS::CSound* crow : {m_crowSound, m_crowFlyAwaySound})
        if (crow)
            crow->SetVolume(volume);
    for (size_t i = 0; i < m_skeletonSounds.m_Items.size(); ++i)
    {
        m_skeletonSounds.m_LastIndex = static_cast<int>(i);
        if (OgreBASS::CSound* voice = m_skeletonSounds.m_Items[i])
            voice->SetVolume(volume);
    }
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
