#include "Cottage/Quillstead/Quillstead.h"

#include "Common/Effects/SunFlare.h"
#include "Common/Lights/LightSystem.h"
#include "Common/Modifiers/CameraAwareTargetedHeadRotationModifier.h"

#include <BASSLibrary.h>
#include <CSceneLoader.h>
#include <EngineLookups.h>
#include <LensFlaresSystem.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
const char* const kFamilyPattern =
    "(Son|Daughter|Rabbit_01|Rabbit_01_[0-9]+|Dog_sit|Dog_eat|Father_sit|Mother_sit|Father_hug|Mother_hug)";
}

Quillstead::Quillstead()
{
    m_sceneFile = "Quillstead.SSS";
    m_SkyboxFile = "Skybox.SSS";
    m_unitsDiffuseX2 = false;
    m_UseFogController = true;
}

Quillstead::~Quillstead()
{
    m_lensFlares.reset();
    // The heads' modifiers go with their bindings; nothing else holds them.
    m_heads.clear();
    // The heads follow this scene's camera, which goes with the scene.
    HeadRotationModifier::TrackedCamera = nullptr;
}

void Quillstead::beginFrame()
{
    LMBaseApplication::beginFrame();
}

void Quillstead::InitCameras()
{
    LMBaseApplication::InitCameras();
}

bool Quillstead::InitScene()
{
    m_LightSystem = std::make_unique<LightSystem>(&tuning, sceneManager, false);
    m_LightSystem->ValidateLights();
    if (!CottageBase::InitScene())
        return false;
    InitLensFlares();
    InitButterflies();
    InitEnvSpecObjects();
    InitDepthShadows();
    return true;
}

void Quillstead::InitLensFlares()
{
    SunFlare::BillboardSettings sun;
    sun.renderQueue = m_SkyboxRenderQueue;
    sun.renderQueuePriority = 1001;
    sun.alphaToUnit = false;
    sun.linkScale = true;
    SunFlare::DressBillboard(sceneManager, *this, sun);
    m_lensFlares = SunFlare::CreateFlare(sceneManager, &tuning, occlusionQueries);
}

void Quillstead::InitButterflies()
{
    m_butterflies.Create(sceneManager, &tuning);
    for (Ogre::SceneNode* butterfly : FindSceneNodes("Butterfly\\d\\d_\\d\\d", nullptr, sceneManager))
    {
        for (HeadRotationBinding& head : m_heads)
            head.modifier->AddTarget(2, butterfly);
    }
}

void Quillstead::InitDepthShadows()
{
    m_depthShadowsMade = m_depthShadows.Init(sceneManager, &tuning, kFamilyPattern);
}

void Quillstead::UpdateUnits()
{
    CottageBase::UpdateUnits();
    for (HeadRotationBinding& head : m_heads)
    {
        HeadRotationModifier::TrackedCamera = m_CurrentCamera;
        head.modifier->Modify(head.node);
        if (head.bone)
            head.bone->setOrientation(head.node->getOrientation());
    }
}

void Quillstead::UpdateScene(const Ogre::FrameEvent& event)
{
    CottageBase::UpdateScene(event);
    m_butterflies.Update();
    if (m_lensFlares)
        m_lensFlares->Update(m_CurrentCamera);
    if (m_depthShadowsMade)
        m_depthShadows.Update();
}

void Quillstead::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    LMBaseApplication::renderQueueEnded(queueGroupId, invocation, repeat);
    if (m_lensFlares && IsDisplayViewport())
        SunFlare::DrawAfterQueue(m_lensFlares.get(), queueGroupId, 49, m_CurrentCamera,
                                 sceneManager->getCurrentViewport());
}

void Quillstead::InitSounds()
{
    if (!initSoundManager())
        return;
    music = LoadSound("music", "Quillstead.ogg", true, false);
    // Each sound below is skipped when the content lacks its file.
    if (OgreBASS::CSound* ambient = LoadSound("ambient", "Birds_loop.ogg", true, false))
    {
        ambient->SetMasterVolume(GetParameter("Sounds.Ambient.MaxVolume", 0.0f));
        sounds.push_back(ambient);
    }

    OgreBASS::CSound* bells = LoadSound("chirch", "Church_Bells_mono.ogg", false, true);
    if (sceneManager->hasSceneNode("Dummy_sound_bells01"))
        m_churchBells.AddPosition(sceneManager->getSceneNode("Dummy_sound_bells01"));
    m_churchBells.AddSound(bells);
    // While the interval is still 0 the voice's first wait is 0: the bells ring at once.
    m_churchBells.SetVoiceCount(1);
    m_churchBells.m_maxTime = GetParameter("Sounds.ChurchBells.TimeMax", 0.0f);
    m_churchBells.m_minTime = GetParameter("Sounds.ChurchBells.TimeMin", 0.0f);
    const float bellsMin = GetParameter("Sounds.ChurchBells.MinDist", 0.0f);
    for (OgreBASS::CSound* sample : m_churchBells.m_sounds.m_Items)
        sample->Set3DRange(bellsMin, 100000.0f);

    for (Ogre::SceneNode* node : FindSceneNodes("Dummy_sound_river.*", nullptr, sceneManager))
    {
        OgreBASS::CSound* river = LoadSound(MakeUniqueName("river"), "Small_river_01.ogg", false, true);
        if (!river)
            continue;
        river->Set3DPosition(node->_getDerivedPosition());
        m_riverSounds.push_back(river);
        sounds.push_back(river);
    }
    const float riverMin = GetParameter("Sounds.River.MinDist", 0.0f);
    for (OgreBASS::CSound* river : m_riverSounds)
        river->Set3DRange(riverMin, 100000.0f);

    AddParameterLink("Sounds.RolloffFactor", [](float factor) {
        BASS_Set3DFactors(-1.0f, factor, -1.0f);
        BASS_Apply3D();
    });
}
