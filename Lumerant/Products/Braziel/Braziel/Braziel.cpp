// The fireside's scene, surround styles, camera, ambient flicker and sounds.
#include "Braziel/Braziel/Braziel.h"

#include "Braziel/AirRefraction/AirRefractionMesh.h"
#include "Braziel/Particles/ParticleSystem.h"
#include "Braziel/Particles/Smoke.h"

#include <CSceneLoader.h>
#include <Common/Sound/SetSoundPlaying.h>
#include <Common/WideScreen/WideScreenFix.h>
#include <GlowVisibilityMask.h>
#include <MaterialCloning.h>
#include <PerlinNoise.h>
#include <SceneGraphUtil.h>
#include <SpanModeCameraControl.h>
#include <TextureMixer.h>
#include <util.h>

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <StartsWith.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTimer.h>
#include <OgreViewport.h>

#include <algorithm>
#include <limits>

namespace
{
// The scene's templates take the place of the engine's for its packs.
const std::pair<const char*, const char*> kTemplates[] = {
    {"BrazielDiffuse", "Diffuse"}, {"BrazielDiffuseAlpha", "DiffuseAlpha"}, {"BrazielDiffuse-Alpha", "Diffuse-Alpha"}};
const char* const kSurroundPattern = "(Arc|Back|Grid).+";
const char* const kFlickerPattern = "(Carbons[0-9]{2}|Log[0-9]{2}|Back|Arc|Grid).+";
const Ogre::uint8 kSurroundQueue = 50;
const int kCrackleSounds = 9;
const float kAudible = std::numeric_limits<float>::epsilon();

OgreBASS::CSound* SoundOf(CBASSSoundManager* manager, const std::string& name)
{
    return manager ? manager->GetSound(name) : nullptr;
}
}

Braziel::Braziel()
    : BaseApplication("en")
    , m_VisibilityBit(TakeGlowVisibilityFlag())
{
    // The scene fades in from black over its first second.
    transitionBrightness = 0.0f;
}

Braziel::~Braziel()
{
    ReleaseGlowVisibilityFlags(m_VisibilityBit);
    m_WideScreenFix.reset();
    m_LavaMixer.reset();
    m_AirRefractionMesh.reset();
    if (Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr())
    {
        for (Ogre::TexturePtr* texture : {&m_LavaTexture, &m_AirRefractionTexture})
        {
            if (*texture)
                textures->remove(*texture);
            texture->reset();
        }
    }
    for (auto& spark : m_Sparks)
        spark.reset();
    for (auto& crack : m_Cracks)
        crack.reset();
    m_Fire.reset();
    m_SceneLoader.reset();
}

bool Braziel::createScene()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const auto& [source, replaced] : kTemplates)
    {
        if (materials.resourceExists(replaced, Ogre::RGN_AUTODETECT))
            materials.remove(replaced, Ogre::RGN_AUTODETECT);
    }
    for (const auto& [source, replaced] : kTemplates)
        CloneMaterialDefaultGroup(source, replaced);

    m_SceneLoader = std::make_unique<CSceneLoader>();
    m_SceneLoader->Load(m_MainPackName.c_str(), sceneManager);
    m_Flickering = FindEntities(kFlickerPattern, sceneManager);
    SetStyle(m_Style);
    SetUpCamera();
    SetUpSceneNodes();
    sceneManager->setAmbientLight(Ogre::ColourValue::White);
    now = static_cast<float>(timer->getMilliseconds()) * 0.001f;

    InitParticles();
    InitFlames();
    InitAirRefraction();
    InitLava();
    const auto sounds = options.find("EnableSounds");
    if (sounds != options.end() && sounds->second == "True")
        initSoundManager();
    timeMark = static_cast<float>(timer->getMilliseconds()) * 0.001f;
    return true;
}

void Braziel::SetStyle(int style)
{
    m_Style = style;
    if (!m_SceneLoader || style <= 0)
        return;
    for (Ogre::Entity* part : FindEntities(kSurroundPattern, sceneManager))
        part->setVisible(false);

    const std::string arc = FormatString("Arc%.2i", style);
    const std::string grid = FormatString("Grid%.2i", style);
    const std::string back = FormatString("Back%.2i", style);
    if (!sceneManager->hasEntity(arc))
    {
        m_SceneLoader->Load(FormatString("braziel_parts%.2i.SSS", style).c_str(), sceneManager);
        // The style's surround flickers with the rest.
        m_Flickering = FindEntities(kFlickerPattern, sceneManager);
        Ogre::Entity* wall = sceneManager->getEntity(back);
        wall->setRenderQueueGroup(Ogre::RENDER_QUEUE_BACKGROUND);
        // The heat haze sees the back wall through its camera.
        if (m_Refraction)
            wall->setVisibilityFlags(Ogre::MovableObject::getDefaultVisibilityFlags() | m_VisibilityBit);
    }
    if (sceneManager->hasEntity(arc))
    {
        Ogre::Entity* part = sceneManager->getEntity(arc);
        part->setVisible(m_ShowArcs);
        part->setRenderQueueGroup(kSurroundQueue);
    }
    if (sceneManager->hasEntity(grid))
    {
        Ogre::Entity* part = sceneManager->getEntity(grid);
        part->setVisible(m_ShowGrids);
        part->setRenderQueueGroup(kSurroundQueue);
    }
    if (sceneManager->hasEntity(back))
        sceneManager->getEntity(back)->setVisible(true);
}

void Braziel::SetUpCamera()
{
    if (sceneManager->hasCamera("Camera01"))
    {
        Ogre::Camera* sceneCamera = sceneManager->getCamera("Camera01");
        for (WindowRecord* record : windows)
        {
            if (record->viewport)
                record->viewport->setCamera(sceneCamera);
        }
        sceneManager->destroyCamera(camera);
        camera = sceneCamera;
    }
    else if (Ogre::SceneNode* node = camera->getParentSceneNode())
    {
        // Z is up: the view looks down at the fire from the front and the right.
        node->setPosition(300.0f, -300.0f, 500.0f);
        node->setOrientation(Ogre::Quaternion::IDENTITY);
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        node->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
        camera->setNearClipDistance(10.0f);
        camera->setFarClipDistance(1000.0f);
        camera->setFOVy(Ogre::Radian(Ogre::Math::HALF_PI));
    }
    if (Ogre::SceneNode* node = camera->getParentSceneNode())
        node->setInitialState();
    m_WideScreenFix = std::make_unique<WideScreenFix>(&tuning, "Camera");
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
    {
        span->SetCamera(camera);
        span->SetFOVy(camera->getFOVy().valueRadians());
    }
}

void Braziel::SetUpSceneNodes()
{
    Ogre::SceneNode* cameraNode = camera->getParentSceneNode();
    for (size_t index = 0; index < m_SceneLoader->nodes.size(); ++index)
    {
        // Names the loader entered without a node (a parent's empty name) have none.
        Ogre::SceneNode* node = m_SceneLoader->GetNodeByIndex(index);
        if (!node)
            continue;
        const std::string& name = node->getName();
        if (cameraNode && name.size() >= 5 && (StartsWith(name, "bb_") || StartsWith(name, "bb2_")))
            node->setAutoTracking(true, cameraNode, Ogre::Vector3::UNIT_Y, Ogre::Vector3::ZERO);
        if (name.size() >= 9 && StartsWith(name, "Boundbox"))
            node->setVisible(false, true);
    }
}

void Braziel::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (m_WideScreenFix)
        m_WideScreenFix->Apply(camera, Ogre::Vector3::UNIT_Z);
    if (!firstWindowOfFrame)
        return;
    if (transitionBrightness >= 1.0f)
        transitionBrightness = 1.0f;
    else
        transitionBrightness += event.timeSinceLastFrame;
    UpdateAmbientLight();
    if (m_LavaMixer && m_LavaMixer->m_Dirty)
    {
        m_LavaMixer->Apply();
        m_LavaMixer->m_Dirty = false;
    }
    m_SmallFlames.Update(lastFrameTime);
    m_BigFlames.Update(lastFrameTime);
    UpdateParticles(lastFrameTime);
}

void Braziel::UpdateAmbientLight()
{
    struct Flicker
    {
        float frequency;
        float amplitude;
        float start;
    };
    // Read once per process: later values files and scenes keep the first values.
    static const Flicker flicker = {GetParameter("Ambient.NoiseFreq", 0.0f), GetParameter("Ambient.NoiseAmp", 0.0f),
                                    GetParameter("Ambient.NoiseStart", 0.0f)};
    const float noise = static_cast<float>(PerlinNoise(0.0, 0.0, flicker.frequency * now));
    const float level = std::clamp(noise * flicker.amplitude + flicker.start, 0.0f, 1.0f);
    for (Ogre::Entity* entity : m_Flickering)
    {
        if (entity->getNumSubEntities() == 0)
            continue;
        const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
        for (Ogre::Technique* technique : material->getTechniques())
        {
            for (Ogre::Pass* pass : technique->getPasses())
                pass->setAmbient(level, level, level);
        }
    }
}

bool Braziel::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    LoadSound("Fire", "fire_loop01.ogg", true, false);
    for (int i = 1; i <= kCrackleSounds; ++i)
    {
        if (OgreBASS::CSound* crackle =
                LoadSound(FormatString("Crackles%i", i), FormatString("crackles-%i_01.ogg", i), false, false))
            m_Crackles.Add(crackle);
    }
    return true;
}

void Braziel::SetFireVolume(float volume)
{
    OgreBASS::CSound* fire = SoundOf(soundManager, "Fire");
    if (fire)
        fire->SetVolume(volume);
    m_FireSound = volume > kAudible;
    SetSoundPlaying(fire, m_FireSound);
}

void Braziel::SetCracklesVolume(float volume)
{
    m_CrackleSound = volume > kAudible;
    for (int i = 1; i <= kCrackleSounds; ++i)
    {
        OgreBASS::CSound* crackle = SoundOf(soundManager, FormatString("Crackles%i", i));
        if (!crackle)
            continue;
        crackle->SetVolume(volume);
        if (!m_CrackleSound && crackle->IsPlaying())
            crackle->Pause();
    }
}

void Braziel::PlayNextCrackle()
{
    if (OgreBASS::CSound* crackle = m_Crackles.Next())
        crackle->Play(true);
}
