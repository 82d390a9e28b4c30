#include "TheChronelle/TheChronelle/TheChronelle.h"
#include "Common/Sound/SetSoundPlaying.h"

#include <BASSSoundManager.h>
#include <CNoiseRotation.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <GlowVisibilityMask.h>
#include <OgreBASSSound.h>
#include <ProgramDefines.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreFrameListener.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <regex>

using namespace TheChronelle3D;

namespace
{
const char* const kSceneFiles[] = {"thechronelle01.sss", "thechronelle01_silver.sss"};
const char* const kLoops[][2] = {{"Birds", "birds01.ogg"}, {"Tick", "tick.ogg"}, {"Water", "water01.ogg"}};
const int kWaveSounds = 8;
// The water mesh's 16-bit indices reach 65,536 vertices; a drop needs 7 x 7.
const int kSmallestGrid = 7;
const int kLargestGrid = 65536;
const float kUnderwaterAspect = 32.0f / 9.0f;
const int kUnderwaterWidth = 4096;
const int kUnderwaterHeight = 2048;
// The user's photo, read from its file by the scene itself.
const char* const kCustomPhotoTexture = "ChronelleCustomPhoto";
// Where the leaf in flight samples the water's slope.
const float kSlopeReach = 10.0f;

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

Ogre::Pass* FirstPass(Ogre::Entity* entity)
{
    return entity->getNumSubEntities() > 0 ? FirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr;
}

// Every entity of the scene, in the manager's order.
std::vector<Ogre::Entity*> Entities(Ogre::SceneManager* sceneManager)
{
    std::vector<Ogre::Entity*> entities;
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        entities.push_back(static_cast<Ogre::Entity*>(object));
    return entities;
}

std::string TwoDigits(const char* prefix, int number)
{
    return FormatString("%s%.2i", prefix, number);
}
}

TheChronelle::TheChronelle(int colorScheme)
    : BaseApplication("en")
    , m_ColorScheme(colorScheme)
    , m_SceneFile(kSceneFiles[colorScheme == 0 ? 0 : 1])
    , m_SetUp(*this)
    , m_UnderwaterFlag(TakeGlowVisibilityFlag())
{
    transitionBrightness = 0.0f;
}

TheChronelle::~TheChronelle()
{
    ReleaseGlowVisibilityFlags(m_UnderwaterFlag);
    m_ClockWater.reset();
    m_LeafDrift.reset();
    m_UnderWaterTexture.reset();
}

bool TheChronelle::createScene()
{
    ClockSceneSetUp::StopBaseMaterialsWritingDepth();
    CSceneLoader loader;
    loader.Load(m_SceneFile.c_str(), sceneManager);
    m_SetUp.FrameScene(loader);
    now = ElapsedTimeNow();

    const auto sounds = options.find("EnableSounds");
    if (sounds != options.end() && sounds->second == "True")
        initSoundManager();

    InitPhotoMaterial();
    InitMaterialBlending();
    InitWater();
    InitLeaves();
    InitHands();
    InitSprigs();

    if (Ogre::Pass* pass = FirstPass(sceneManager->getEntity("Photo01")))
    {
        if (pass->getNumTextureUnitStates() > 0)
            m_DefaultPhoto = pass->getTextureUnitState(0)->getTextureName();
    }
    now = ElapsedTimeNow();
    return true;
}

void TheChronelle::InitPhotoMaterial()
{
    // The photo is laid out with the first texture set alone.
    AddProgramDefinesToMaterials("Photo 01", "", "USE_TEXCOORD1.*", "");
}

void TheChronelle::InitMaterialBlending()
{
    struct Blend
    {
        std::regex pattern;
        Ogre::SceneBlendFactor source;
        Ogre::SceneBlendFactor destination;
    };
    const Blend blends[] = {
        {std::regex("^.*shadow 0[0-9]{1}$"), Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR},
        {std::regex("^.*#[0-9]{2,3}$"), Ogre::SBF_DEST_COLOUR, Ogre::SBF_ZERO},
        {std::regex("^Specular 01$"), Ogre::SBF_ONE, Ogre::SBF_ONE},
        {std::regex("^Photo_blink 01$"), Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE},
    };
    Ogre::ResourceManager::ResourceMapIterator materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        const Ogre::ResourcePtr resource = materials.getNext();
        const std::string& name = resource->getName();
        for (const Blend& blend : blends)
        {
            if (!std::regex_match(name, blend.pattern))
                continue;
            if (Ogre::Pass* pass = FirstPass(Ogre::static_pointer_cast<Ogre::Material>(resource)))
                pass->setSceneBlending(blend.source, blend.destination);
            break;
        }
    }
}

void TheChronelle::InitWater()
{
    m_UnderWaterTexture = Ogre::TextureManager::getSingleton().createManual(
        "UnderWaterTexture", "General", Ogre::TEX_TYPE_2D, kUnderwaterWidth, kUnderwaterHeight, 1, 0,
        Ogre::PF_BYTE_RGB, Ogre::TU_RENDERTARGET);
    Ogre::Camera* underwaterCamera = sceneManager->getCamera("Camera01_rt");
    underwaterCamera->setAspectRatio(kUnderwaterAspect);
    Ogre::Viewport* viewport =
        m_UnderWaterTexture->getBuffer()->getRenderTarget()->addViewport(underwaterCamera, 0);
    viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setBackgroundColour(Ogre::ColourValue::Black);
    viewport->setOverlaysEnabled(false);
    viewport->setVisibilityMask(m_UnderwaterFlag);

    const std::regex underwater("(Pendant01|Photo01|Photo_blink01|ground.*|Arrow_.*|Cifra.*|Day.*|Glass.*|Specular.*)");
    for (Ogre::Entity* entity : Entities(sceneManager))
    {
        if (std::regex_match(entity->getName(), underwater))
            entity->setVisibilityFlags(m_UnderwaterFlag);
    }
    if (Ogre::Pass* pass = FirstPass(Ogre::MaterialManager::getSingleton().getByName("ChronelleWater", "General")))
        pass->getTextureUnitState(0)->setTextureName("UnderWaterTexture");

    const int columns = static_cast<int>(GetParameter("WaterWidth2", 0.0f));
    const int rows = static_cast<int>(GetParameter("WaterHeight2", 0.0f));
    if (columns < kSmallestGrid || rows < kSmallestGrid || static_cast<long>(columns) * rows > kLargestGrid)
    {
        LogEngineMessage(FormatString("The Chronelle: a water grid of %i x %i vertices is refused (7 x 7 to 65,536 "
                                      "vertices); the scene has no water.",
                                      columns, rows));
        return;
    }
    m_ClockWater = std::make_unique<CClockWater>(sceneManager, columns, rows, sceneManager->getSceneNode("Dummy01"),
                                                 sceneManager->getSceneNode("Dummy02"));
    m_ClockWater->SetVisibilityFlags(MainFlag, m_UnderwaterFlag);

    std::vector<OgreBASS::CSound*> waves;
    if (soundManager)
    {
        for (int i = 1; i <= kWaveSounds; ++i)
        {
            if (OgreBASS::CSound* sound = soundManager->GetSound(TwoDigits("Wave", i)))
                waves.push_back(sound);
        }
    }
    for (const char* generator : {"WaterWaveGen1", "WaterWaveGen2"})
    {
        const std::string prefix = generator;
        m_ClockWater->AddWaveGenerator(GetParameter(prefix + "MinSize2", 0.0f), GetParameter(prefix + "MaxSize2", 0.0f),
                                       GetParameter(prefix + "MinTime2", 0.0f), GetParameter(prefix + "MaxTime2", 0.0f),
                                       waves);
    }
    m_ClockWater->Load("waterclock256x72.dat");
    m_ClockWater->SetSoundSwitch(m_WaveSoundsEnabled);
}

void TheChronelle::InitLeaves()
{
    m_LeafDrift = std::make_unique<CLeafDrift>(sceneManager->getSceneNode("Dummy_path01"),
                                               sceneManager->getSceneNode("Dummy_path02"));
    CLeafDrift& drift = *m_LeafDrift;
    drift.minInterval = GetParameter("LeafTimeMin", 0.0f);
    drift.maxInterval = GetParameter("LeafTimeMax", 0.0f);
    drift.nextLaunchTime = drift.minInterval + (drift.maxInterval - drift.minInterval) * Rand15() / 32767.0f;
    drift.minSpeed = GetParameter("LeafSpeedMin", 0.0f);
    drift.maxSpeed = GetParameter("LeafSpeedMax", 0.0f);
    drift.speed = drift.minSpeed + (drift.maxSpeed - drift.minSpeed) * Rand15() / 32767.0f;
    const auto noise = [this](const std::string& kind) {
        const std::string prefix = "LeafNoise" + kind;
        return CLeafDrift::Noise{GetParameter(prefix + "Scale", 0.0f), GetParameter(prefix + "Frequency", 0.0f),
                                 GetParameter(prefix + "Seed", 0.0f),
                                 Ogre::Vector3(GetParameter(prefix + "AmplitudeX", 0.0f),
                                               GetParameter(prefix + "AmplitudeY", 0.0f),
                                               GetParameter(prefix + "AmplitudeZ", 0.0f)),
                                 GetParameter(prefix + "UseDistanceFactor", 0.0f) != 0.0f};
    };
    const CLeafDrift::Noise position = noise("Pos");
    drift.SetPositionNoise(position.scale, position.frequency, position.seed, position.amplitude,
                           position.useDistanceFactor);
    drift.angleNoise = noise("Angle");
    drift.startOffsetRange = Ogre::Vector2(GetParameter("LeafNoiseStartPosX", 0.0f), GetParameter("LeafNoiseStartPosY", 0.0f));
    drift.endOffsetRange = Ogre::Vector2(GetParameter("LeafNoiseEndPosX", 0.0f), GetParameter("LeafNoiseEndPosY", 0.0f));

    const std::regex leafName("listik_([0-9]+)");
    for (Ogre::Entity* leaf : Entities(sceneManager))
    {
        std::smatch digits;
        const std::string& name = leaf->getName();
        if (!std::regex_match(name, digits, leafName))
            continue;
        leaf->setVisibilityFlags(MainFlag);
        leaf->setVisible(m_LeavesVisible);
        if (Ogre::Pass* pass = FirstPass(leaf); pass && pass->getNumTextureUnitStates() > 0)
        {
            const float alpha = GetParameter("LeafAlpha", 0.0f) * 0.003921569f;
            pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                                             1.0f, alpha);
            // No fixed-function stage behind the leaf's program: it reads the opacity.
            if (pass->hasFragmentProgram())
                SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", alpha);
        }
        Ogre::Entity* shadow = nullptr;
        const std::string shadowName = "listik_shadow" + digits[1].str();
        if (sceneManager->hasEntity(shadowName))
        {
            shadow = sceneManager->getEntity(shadowName);
            shadow->setVisibilityFlags(m_UnderwaterFlag);
            shadow->setVisible(m_LeavesVisible);
            shadow->setRenderQueueGroup(80);
            shadow->getParentSceneNode()->setInitialState();
            if (Ogre::Pass* pass = FirstPass(shadow))
                pass->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR);
        }
        leaf->getParentSceneNode()->setInitialState();
        drift.AddLeaf(leaf, shadow);
    }
}

void TheChronelle::SetLeavesVisible(bool visible)
{
    m_LeavesVisible = visible;
    if (m_LeafDrift)
        m_LeafDrift->SetVisible(visible);
}

void TheChronelle::SetPendantVisible(bool visible)
{
    m_PendantVisible = visible;
    if (!sceneManager)
        return;
    for (const char* name : {"Pendant01", "Photo01", "Photo_blink01"})
        sceneManager->getEntity(name)->setVisible(visible);
}

void TheChronelle::SetSprigsVisible(bool visible)
{
    m_SprigsVisible = visible;
    if (!sceneManager)
        return;
    for (const char* name : {"vetka_01", "vetka_02"})
        sceneManager->getEntity(name)->setVisible(visible);
}

void TheChronelle::SetCustomPhoto(const std::string& photoFile)
{
    m_CustomPhoto = photoFile;
    m_PhotoChanged = true;
}

void TheChronelle::InitHands()
{
    m_Hands.clear();
    const std::regex date("(Cifra_|Day_)[0-9]+");
    const std::regex hand("Arrow_(hour|min|sec).+");
    const std::regex dateWindow("(Cifra|Day)_.+");
    for (Ogre::Entity* entity : Entities(sceneManager))
    {
        const std::string& name = entity->getName();
        std::smatch kind;
        if (std::regex_match(name, date))
            entity->setVisible(false);
        if (std::regex_match(name, kind, hand))
        {
            Ogre::SceneNode* node = sceneManager->getSceneNode(name);
            const std::string word = kind[1].str();
            const int handKind = word == "sec" ? 1 : word == "min" ? 2 : 3;
            m_Hands.push_back({node, node->getOrientation(), handKind});
            if (handKind == 2)
                entity->setRenderQueueGroup(70);
            else if (handKind == 3)
                entity->setRenderQueueGroup(60);
        }
        else if (std::regex_match(name, dateWindow))
        {
            entity->setVisible(false);
            entity->setRenderQueueGroup(60);
        }
    }
    UpdateDateWindow();
    // The second of the wall clock now (the frame's local time is refreshed only when frames run).
    const std::time_t wallSecond = std::chrono::system_clock::to_time_t(WallClockNow());
    std::tm local{};
    localtime_r(&wallSecond, &local);
    m_ReferenceSecond = local.tm_sec;
    m_ReferenceElapsed = ElapsedTimeNow();
}

void TheChronelle::UpdateDateWindow()
{
    for (const std::string& shown : {TwoDigits("Cifra_", m_ShownDay), TwoDigits("Day_", m_ShownWeekday)})
    {
        if (sceneManager->hasEntity(shown))
            sceneManager->getEntity(shown)->setVisible(false);
    }
    m_ShownDay = localTime.tm_mday;
    m_ShownWeekday = localTime.tm_wday + 1;
    sceneManager->getEntity(TwoDigits("Cifra_", m_ShownDay))->setVisible(true);
    sceneManager->getEntity(TwoDigits("Day_", m_ShownWeekday))->setVisible(true);
}

void TheChronelle::UpdateHands()
{
    const double hour = localTime.tm_hour * 0.52359879 + localTime.tm_min * 0.00872664712;
    const auto hourAngle = static_cast<float>(hour + 0.04);
    const double minute = localTime.tm_sec * 0.00174532935 + localTime.tm_min * 0.104719758;
    const auto minuteAngle = static_cast<float>(minute + 0.03);
    // The second hand counts on from its set-up in steps of 0.2 s of the scene's time.
    const float passed = now - m_ReferenceElapsed;
    const float second = static_cast<float>(m_ReferenceSecond) + passed - std::fmod(passed, 0.2f);
    const float secondAngle = second * 0.104719758f;
    for (const THandInfo& hand : m_Hands)
    {
        const float angle = hand.kind == 1 ? secondAngle : hand.kind == 2 ? minuteAngle : hourAngle;
        hand.node->setOrientation(hand.setUpOrientation * Ogre::Quaternion(Ogre::Radian(angle), Ogre::Vector3::UNIT_Y));
    }
    if (localTime.tm_mday != m_ShownDay || localTime.tm_wday + 1 != m_ShownWeekday)
        UpdateDateWindow();
}

void TheChronelle::InitSprigs()
{
    for (const char* name : {"vetka_01", "vetka_02"})
    {
        Ogre::Entity* sprig = sceneManager->getEntity(name);
        sprig->setVisible(m_SprigsVisible);
        Ogre::SceneNode* node = sprig->getParentSceneNode();
        node->setInitialState();
        sprig->setRenderQueueGroup(50);

        auto* modifier = new CNoiseRotation();
        modifier->m_Frequency = Ogre::Vector3(GetParameter("VetkaNoiseRotFreq", 1.0f));
        modifier->m_PositionScale = Ogre::Vector3(GetParameter("VetkaNoiseRotScale", 0.0005f));
        modifier->m_StartPhase = Ogre::Vector3(static_cast<float>(SharedRandom()() >> 8) * 5.9604645e-7f);
        modifier->m_Strength = Ogre::Vector3(GetParameter("VetkaNoiseRotStrengthX", 0.0f),
                                             GetParameter("VetkaNoiseRotStrengthY", 0.025f),
                                             GetParameter("VetkaNoiseRotStrengthZ", 0.0f));
        modifier->m_Signed = true;
        modifier->m_EnabledX = std::fabs(modifier->m_Strength.x) > 1e-6f;
        modifier->m_EnabledY = std::fabs(modifier->m_Strength.y) > 1e-6f;
        modifier->m_EnabledZ = std::fabs(modifier->m_Strength.z) > 1e-6f;
        nodeModifiers.emplace_back(node, modifier);
        m_SprigModifier = modifier;
    }
}

bool TheChronelle::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    for (const auto& [name, file] : kLoops)
    {
        OgreBASS::CSound* sound = LoadSound(name, file, true, false);
        if (sound && std::string(name) == "Birds")
            sounds.push_back(sound);
    }
    for (int i = 1; i <= kWaveSounds; ++i)
    {
        if (OgreBASS::CSound* sound = LoadSound(TwoDigits("Wave", i), FormatString("wave%.2i.ogg", i), false, false))
            m_WaveSounds.push_back(sound);
    }
    return true;
}

void TheChronelle::updateSoundGroups()
{
    if (!m_SoundStartPending || !soundManager)
        return;
    if (OgreBASS::CSound* tick = soundManager->GetSound("Tick"); tick && m_TickSoundEnabled)
        tick->Play(true);
    if (OgreBASS::CSound* water = soundManager->GetSound("Water"); water && m_WaterSoundEnabled)
        water->Play(true);
    m_SoundStartPending = false;
}

void TheChronelle::FollowSwitch(const char* name, bool on)
{
    SetSoundPlaying(soundManager ? soundManager->GetSound(name) : nullptr, on);
}

void TheChronelle::SetWaterSoundVolume(float volume)
{
    if (OgreBASS::CSound* sound = soundManager ? soundManager->GetSound("Water") : nullptr)
        sound->SetVolume(volume);
    m_WaterSoundEnabled = volume > 1.1920929e-7f;
    FollowSwitch("Water", m_WaterSoundEnabled);
}

void TheChronelle::SetTickSoundVolume(float volume)
{
    if (OgreBASS::CSound* sound = soundManager ? soundManager->GetSound("Tick") : nullptr)
        sound->SetVolume(volume);
    m_TickSoundEnabled = volume > 1.1920929e-7f;
    FollowSwitch("Tick", m_TickSoundEnabled);
}

void TheChronelle::SetWaveSoundsVolume(float volume)
{
    for (OgreBASS::CSound* sound : m_WaveSounds)
        sound->SetVolume(volume);
    m_WaveSoundsEnabled = volume > 1.1920929e-7f;
    if (!soundManager)
        return;
    if (m_ClockWater)
        m_ClockWater->SetSoundSwitch(m_WaveSoundsEnabled);
    if (!m_WaveSoundsEnabled)
    {
        for (OgreBASS::CSound* sound : m_WaveSounds)
        {
            if (sound->IsPlaying())
                sound->Pause();
        }
    }
}

void TheChronelle::ShowPhoto()
{
    m_PhotoChanged = false;
    const bool custom = !m_CustomPhoto.empty() && LoadPhotoTexture(m_CustomPhoto);
    if (Ogre::Pass* pass = FirstPass(sceneManager->getEntity("Photo01")); pass && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureName(custom ? kCustomPhotoTexture : m_DefaultPhoto);
}

bool TheChronelle::LoadPhotoTexture(const std::string& file)
{
    try
    {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty())
            throw std::runtime_error("empty or unreadable");
        Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream(const_cast<char*>(bytes.data()), bytes.size()));
        Ogre::Image image;
        image.load(stream, "png");
        Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
        if (textures.resourceExists(kCustomPhotoTexture, Ogre::RGN_DEFAULT))
            textures.remove(kCustomPhotoTexture, Ogre::RGN_DEFAULT);
        textures.loadImage(kCustomPhotoTexture, Ogre::RGN_DEFAULT, image);
        return true;
    }
    catch (const std::exception& error)
    {
        LogEngineMessage(FormatString("The Chronelle: the photo '%s' cannot be shown (%s).", file.c_str(),
                                      error.what()));
        return false;
    }
}

void TheChronelle::UpdateLeaf(float frameTime)
{
    float tiltX = 0.0f, tiltY = 0.0f, height = 0.0f;
    Ogre::Entity* leaf = m_LeafDrift->LeafInFlight();
    if (leaf && m_ClockWater)
    {
        const Ogre::Vector3 at = leaf->getParentSceneNode()->_getDerivedPosition();
        const float here = m_ClockWater->GetHeightAt(at);
        const float below = m_ClockWater->GetHeightAt(at - Ogre::Vector3(0.0f, kSlopeReach, 0.0f));
        const float above = m_ClockWater->GetHeightAt(at + Ogre::Vector3(0.0f, kSlopeReach, 0.0f));
        const float right = m_ClockWater->GetHeightAt(at + Ogre::Vector3(kSlopeReach, 0.0f, 0.0f));
        tiltX = std::atan((above - below) * 0.1f);
        tiltY = std::atan((right - here) * 0.1f);
        height = (here + below + above + right) / 4.0f;
    }
    m_LeafDrift->Update(frameTime, tiltX, tiltY, height);
}

void TheChronelle::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    m_SetUp.ApplyWideScreenFix();
    if (!firstWindowOfFrame)
        return;
    m_SetUp.FadeIn(event.timeSinceLastFrame);
    if (m_PhotoChanged)
        ShowPhoto();
    if (m_ClockWater)
        m_ClockWater->UpdateVertices();
    UpdateLeaf(event.timeSinceLastFrame);
    UpdateHands();
    updateSoundGroups();
}
