#include "Lotavane/Lotavane/Lotavane.h"

#include "Common/Materials/MipMapBiases.h"
#include "Common/Sound/SetSoundPlaying.h"
#include "Lotavane/Camera/PondCameras.h"
#include "Lotavane/Fish/CFishObjectControl.h"
#include "Lotavane/Lotavane/LotavaneEditions.h"
#include "Lotavane/Pond/PondResources.h"

#include <BASSSoundManager.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <GlowVisibilityMask.h>
#include <Rand15.h>
#include <SetNamedConstantIfExists.h>
#include <SpanModeCameraControl.h>
#include <util.h>

#include <OgreBASSSound.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cstdio>

namespace Lotavane3D
{
namespace
{
constexpr int kWaterFileAttempts = 10;
// Splashes and water drops: three of each.
constexpr int kOneShotSounds = 3;
constexpr float kMusicMasterVolume = 0.2f;
constexpr float kColourByte = 0.003921569f;
// The aspect ratio the pond's screen-bound lookups are laid out for (16:9).
constexpr float kDesignAspect = 1.7777778f;

// The parameter groups that a pond's own values file may set.
const std::vector<std::string> kPondTuningPatterns = {
    "Water\\.Waves\\..+", "Caustic\\..+", "Shadow\\.Color\\..+", "Bump\\.Fish\\..+", "Bump\\.Dragonfly.+",
    "Ambient\\..+", "Fog.+", "Waterlily.+", "Camera.+"};

std::string Format(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}
}

CLotavane::CLotavane()
    : BaseApplication("en")
{
    transitionBrightness = 0.0f;
    m_underwaterVisibilityMask = TakeGlowVisibilityFlag();
}

CLotavane::~CLotavane()
{
    tuning.ChangeHandler = nullptr;
    if (sceneManager)
        sceneManager->removeRenderQueueListener(this);
    // A body that never got a koi (the reduced pond's fifth to eighth) still
    // holds its skeleton in the process-wide list, where the next pond's
    // bodies of the same name would clash with it.
    for (int i = 1; sceneManager && i <= 14; ++i)
    {
        const std::string body = Format("Fish%02i_body01", i);
        if (sceneManager->hasEntity(body))
            ForgetKoiSkeleton(sceneManager->getEntity(body));
    }
    ReleasePond();
    ReleaseWaterfall();
    ReleaseGlowVisibilityFlags(m_underwaterVisibilityMask);
    m_caustic.Release();
}

bool CLotavane::createScene()
{
    tuning.ChangeHandler = this;
    CSceneLoader units;
    units.Load(m_isLite ? "Koi_units_Lite.SSS" : "Koi_units.SSS", sceneManager);
    camera->setNearClipDistance(10.0f);
    camera->setFarClipDistance(10000.0f);

    m_pondScenes = LoadTableFromFile("pond_scenes.txt", "[\t ]+", 4);
    const auto pondNumber = options.find("PondNumber");
    m_pondIndex = PondRowOf(m_pondScenes.size(), pondNumber == options.end() ? "" : pondNumber->second);
    if (m_pondIndex < 0)
    {
        LogEngineMessage("CLotavane::createScene: \"pond_scenes.txt\" holds no pond");
        return false;
    }
    m_pondRow = m_pondScenes[m_pondIndex];
    InitCaustic();
    LoadPond(m_pondRow[0]);
    tuning.LoadMatching(m_pondRow[1], kPondTuningPatterns);
    InitWaterEnvironment();

    // The camera hangs from a node of its own, which the pond cameras move.
    Ogre::SceneNode* cameraNode = sceneManager->getRootSceneNode()->createChildSceneNode("CameraNode");
    cameraNode->setPosition(camera->getPosition());
    cameraNode->setOrientation(camera->getOrientation());
    cameraNode->setInitialState();
    camera->setPosition(Ogre::Vector3::ZERO);
    camera->setOrientation(Ogre::Quaternion::IDENTITY);
    camera->detachFromParent();
    cameraNode->attachObject(camera);
    m_wideScreenFix = std::make_unique<WideScreenFix>(&tuning, "Camera");

    InitDragonflies();
    // The koi catch the caustic light as the floor does.
    CollectEntities("Fish0[1-8]_(body|eye)01", m_causticKoi);
    for (Ogre::Entity* entity : m_causticKoi)
        m_caustic.AddEntity(entity);

    if (Parameter("FogEnable") != 0.0f)
        ApplyFog();
    sceneManager->setAmbientLight(Ogre::ColourValue::White);
    for (int i = 9; i <= 14; ++i)
    {
        const std::string body = Format("Fish%02i_body01", i);
        if (!sceneManager->hasEntity(body))
            continue;
        ForgetKoiSkeleton(sceneManager->getEntity(body));
        sceneManager->destroyEntity(body);
    }
    sceneManager->addRenderQueueListener(this);
    const auto sounds = options.find("EnableSounds");
    if (sounds != options.end() && sounds->second == "True")
        initSoundManager();
    return true;
}

void CLotavane::OnChange(TuningControl*, const std::string& name, float*)
{
    const auto begins = [&name](const char* text) { return name.rfind(text, 0) == 0; };
    if (name.find("Fish") != std::string::npos || begins("Ambient"))
        SetFishParameters();
    if (begins("Caustic.Bright"))
        return;
    // The caustic projector's size, pattern and fading follow the pond's own
    // values file and live edits.
    if (begins("Caustic.Projection"))
    {
        m_caustic.projectionWidth = Parameter("Caustic.ProjectionWidth");
        m_caustic.projectionHeight = Parameter("Caustic.ProjectionHeight");
        return;
    }
    if (begins("Caustic.NormalScale"))
    {
        m_caustic.normalScale = Parameter("Caustic.NormalScale");
        return;
    }
    if (begins("Fog.Caustic."))
    {
        m_caustic.attenuationEnd = Parameter("Fog.Caustic.End");
        m_caustic.attenuationStart = Parameter("Fog.Caustic.Start");
        m_caustic.ApplyAttenuation();
        return;
    }
    if (begins("Fog"))
    {
        ApplyFog();
        return;
    }
    if (begins("Bump.Dragonfly") || begins("Ambient"))
        UpdateDragonflyMaterials();
}

void CLotavane::ApplyFog()
{
    const float b = Parameter("FogColorB"), g = Parameter("FogColorG"), r = Parameter("FogColorR");
    const float start = Parameter("FogStart"), end = Parameter("FogEnd");
    const bool enabled = Parameter("FogEnable") != 0.0f;
    sceneManager->setFog(enabled ? Ogre::FOG_LINEAR : Ogre::FOG_NONE,
                         Ogre::ColourValue(r * kColourByte, g * kColourByte, b * kColourByte, 1.0f), 0.0f, start, end);
}

void CLotavane::LoadPond(const std::string& sceneFile)
{
    ReleasePond();
    ReleaseWaterfall();
    m_shadowsInitialised = false;
    CSceneLoader loader;
    loader.Load(sceneFile.c_str(), sceneManager);
    CollectCameras();
    HideBoundingBoxes(sceneManager);
    InitUnderwater();
    InitLightSource();
    m_lastAppliedCameraIndex = -1;
    InitMipMapBiases(sceneManager, *this);
    m_water.WaveGenerators().clear();
    m_water.RestartGeneratorClock();
    InitWaterWaves();
    InitBranches();
    if (m_isLite)
        m_waterPlantsOn = false;
    else
        InitWaterPlants();
    ShowWaterPlants();
    if (!m_aquaSystem)
        InitFish();
    else
        m_aquaSystem->BuildVolumes(m_pondCameras, sceneManager);
}

void CLotavane::CollectCameras()
{
    m_pondCameras = CollectPondCameras(sceneManager);
    // A camera's node returns to the loader's initial state (no turn) every
    // frame; the way the camera looks is kept here and given back each time.
    m_pondCameraOrientations.clear();
    for (Ogre::Camera* pond : m_pondCameras)
        m_pondCameraOrientations.push_back(pond->getParentSceneNode()->getOrientation());
    for (Ogre::Camera* pond : m_pondCameras)
        pond->setAspectRatio(camera->getAspectRatio());
    m_cameraSelector = std::make_unique<CPondCameraSelector>(m_pondCameras);
    m_currentCamera = m_pondCameras.empty() ? nullptr : m_pondCameras[m_cameraSelector->CurrentIndex()];
}

void CLotavane::InitLightSource()
{
    Ogre::Light* light = sceneManager->getLight("Omni01");
    AddParameterLink("Scene.Koifish_SSS.Omni01.Range", "Scene.Koifish_SSS.Omni01.AttenuationConst",
                     "Scene.Koifish_SSS.Omni01.AttenuationLinear", "Scene.Koifish_SSS.Omni01.AttenuationQuadratic",
                     [light](float range, float constant, float linear, float quadratic) {
                         light->setAttenuation(range, constant, linear, quadratic);
                     });
    light->setDiffuseColour(Ogre::ColourValue::White);
    light->setSpecularColour(Ogre::ColourValue::White);
    light->setVisibilityFlags(0xFFFFFFFF);
}

void CLotavane::UpdateCamera()
{
    if (m_pondCameras.empty())
        return;
    if (!m_cameraValuesRead)
    {
        m_cameraPeriod = Parameter("CameraPeriod");
        m_cameraAutoChange = Parameter("CameraAutoChange") > 0.0f;
    }
    m_cameraSelector->Update(m_cameraPeriod);
    const int count = static_cast<int>(m_pondCameras.size());
    if (m_cameraAutoChange)
    {
        m_currentCameraIndex = m_cameraSelector->CurrentIndex();
    }
    else
    {
        int number = static_cast<int>(Parameter("CameraNo"));
        if (number > count)
        {
            tuning.SetParameter("CameraNo", static_cast<float>(count));
            number = count;
        }
        if (number <= 0)
        {
            tuning.SetParameter("CameraNo", 1.0f);
            number = 1;
        }
        m_currentCameraIndex = number - 1;
    }
    m_currentCamera = m_pondCameras[m_currentCameraIndex];
    if (!m_cameraValuesRead)
        m_heldPosition = m_currentCamera->getDerivedPosition();
    m_cameraValuesRead = true;

    Ogre::SceneNode* cameraNode = camera->getParentSceneNode();
    if (m_currentCameraIndex != m_lastAppliedCameraIndex)
    {
        // The water looks up the underwater picture by screen position, so
        // the picture is taken by the camera that shows the pond.
        if (m_underwaterTexture)
            m_underwaterTexture->getBuffer()->getRenderTarget()->getViewport(0)->setCamera(m_currentCamera);
        m_heldPosition = m_currentCamera->getDerivedPosition();
        cameraNode->setPosition(m_heldPosition);
        cameraNode->setOrientation(m_pondCameraOrientations[m_currentCameraIndex] * m_currentCamera->getOrientation());
        cameraNode->setInitialState();
        camera->setFOVy(m_currentCamera->getFOVy());
        m_lastAppliedCameraIndex = m_currentCameraIndex;
    }
    cameraNode->resetToInitialState();
    Ogre::SceneNode* pondNode = m_currentCamera->getParentSceneNode();
    pondNode->resetToInitialState();
    pondNode->translate(m_heldPosition, Ogre::Node::TS_PARENT);
    pondNode->setOrientation(m_pondCameraOrientations[m_currentCameraIndex]);
}

void CLotavane::InitWaterWaves()
{
    const int count = static_cast<int>(Parameter("Water.Waves.Number"));
    for (int k = 1; k <= count; ++k)
    {
        const std::string prefix = Format("Water.Waves.Wave%02i", k);
        const float maxTime = Parameter(prefix + ".MaxTime");
        const float minTime = Parameter(prefix + ".MinTime");
        const float maxSize = Parameter(prefix + ".MaxSize");
        const float minSize = Parameter(prefix + ".MinSize");
        m_water.AddWaveGenerator(minSize, maxSize, minTime, maxTime,
                                 k == count ? m_waterDropSounds : std::vector<OgreBASS::CSound*>());
    }
}

void CLotavane::InitWater()
{
    const auto rows = static_cast<uint16_t>(Parameter("Water.Height"));
    const auto bottom = static_cast<uint16_t>(Parameter("Water.Extents.Bottom"));
    const auto right = static_cast<uint16_t>(Parameter("Water.Extents.Right"));
    const auto top = static_cast<uint16_t>(Parameter("Water.Extents.Top"));
    const auto left = static_cast<uint16_t>(Parameter("Water.Extents.Left"));
    m_water.SetGridSize(rows, left, right, top, bottom);
    m_water.waterPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f);
    m_water.viscosity = Parameter("Water.Viscosity");
    AddParameterLink("Water.NormalScale", [this](float scale) {
        m_water.normalScaleX = scale;
        m_water.normalScaleY = scale;
    });
    m_water.updatesPerSecond = Parameter("Water.UpdatesPerSecond");
    InitWaterWaves();
    for (Ogre::Camera* pond : m_pondCameras)
    {
        m_water.AddCamera(pond);
        m_water.SelectCamera(pond);
    }
    m_water.WarmUp(Parameter("Water.WavesInitTime"));
    if (Ogre::Entity* water = m_water.WaterEntity())
    {
        water->setMaterialName("KoiWater");
        AddParameterLink("Water.RefractPerVertexBottomDepth", "Water.RefractPerVertexExpansionFactor",
                         "Water.RefractPerVertexDisplFactor", [](float depth, float expansion, float displacement) {
                             SetVertexConstant4("KoiWater", "RefractPerVertexParams", -depth, 1.0f - expansion,
                                                displacement);
                         });
        Ogre::Technique* technique = water->getSubEntity(0)->getMaterial()->getBestTechnique();
        if (technique && technique->getNumPasses() > 0)
            technique->getPass(0)->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
    }
    m_water.SelectCamera(m_currentCamera);

    const int files = static_cast<int>(Parameter("Water.FilesCount"));
    for (int attempt = 0; files > 0 && attempt < kWaterFileAttempts; ++attempt)
        if (m_water.LoadFile(Format("water%d.dat", Rand15() % files + 1)))
            break;
    m_waterInitialised = true;
}

void CLotavane::InitWaterEnvironment()
{
    Ogre::MaterialPtr water = Ogre::MaterialManager::getSingleton().getByName("KoiWater");
    if (!water || water->getNumTechniques() == 0 || water->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = water->getTechnique(0)->getPass(0);
    const auto dress = [pass](const std::string& unitName, const std::string& texture) {
        if (texture.empty())
            return;
        if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(unitName))
            unit->setTextureName(texture);
    };
    dress("Environment", m_pondRow[2]);
    dress("Specular", m_pondRow[3]);
    if (CFishGroup* koi = m_aquaSystem && !m_aquaSystem->groups.empty() ? m_aquaSystem->groups.front().get() : nullptr)
        for (auto& fish : koi->koi)
            fish->ObjectControl().SetEnvironmentTexture(m_pondRow[2]);
}

bool CLotavane::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    LoadSound("Music", "music01.ogg", true, false);
    LoadSound("Ambient", "ambient01.ogg", true, false);
    if (!m_isLite)
        if (OgreBASS::CSound* buzz = LoadSound("dragonfly01", "dragonfly01.ogg", true, true))
            m_dragonfly.sounds.Add(buzz);
    for (int i = 1; i <= kOneShotSounds; ++i)
    {
        if (OgreBASS::CSound* splash = LoadSound(Format("splash_%i_01", i), Format("splash_%i_01.ogg", i), false, false))
            m_splashSounds.Add(splash);
        const std::string drop = Format("water_drop_%i_01", i);
        LoadSound(drop, drop + ".ogg", false, false);
        m_waterDropSounds.push_back(FindSound(drop));
    }
    InitDragonflySounds();
    return true;
}

void CLotavane::InitDragonflySounds()
{
    if (OgreBASS::CSound* music = FindSound("Music"))
        music->SetMasterVolume(kMusicMasterVolume);
    const float nearest = GetParameter("DragonFlySoundMinDist", 0.0f) * 8.0f;
    for (OgreBASS::CSound* buzz : m_dragonfly.sounds.m_Items)
        buzz->Set3DRange(nearest, 1000000.0f);
}

OgreBASS::CSound* CLotavane::FindSound(const std::string& name) const
{
    return soundManager ? soundManager->GetSound(name) : nullptr;
}

void CLotavane::updateSoundGroups()
{
    // The pond has no random sound groups; only the listener moves. The library takes the
    // camera's up as its front and the view as its top.
    if (soundManager && camera)
        soundManager->PlaceListener(camera->getDerivedPosition(), camera->getDerivedUp(), camera->getDerivedDirection());
}

void CLotavane::setSoundsVolume(float volume)
{
    for (const char* name : {"Ambient", "dragonfly01"})
        if (OgreBASS::CSound* sound = FindSound(name))
            sound->SetVolume(volume * m_soundsVolumeFactor);
}

void CLotavane::setMusicVolume(float volume)
{
    if (OgreBASS::CSound* music = FindSound("Music"))
        music->SetVolume(volume * m_musicVolumeFactor);
}

void CLotavane::SetSoundPlaying(const std::string& name, bool on)
{
    ::SetSoundPlaying(FindSound(name), on);
}

void CLotavane::UpdateDragonflySounds()
{
    m_dragonfly.soundsEnabled = m_dragonflySoundOn;
    if (!m_dragonflySoundOn)
        SetSoundPlaying("dragonfly01", false);
}

void CLotavane::SetOneShotsVolume(const char* nameFormat, float volume, bool audible)
{
    for (int i = 1; i <= kOneShotSounds; ++i)
    {
        const std::string name = Format(nameFormat, i);
        if (OgreBASS::CSound* sound = FindSound(name))
            sound->SetVolume(volume * m_soundsVolumeFactor);
        if (!audible)
            SetSoundPlaying(name, false);
    }
}

float CLotavane::ApplyWideScreenValues()
{
    if (!m_waterInitialised || !m_wideScreenFix || !m_currentCamera)
        return 0.0f;
    const CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    const int display = span ? span->GetCurrentDisplay() : -1;
    const bool onDisplay = display >= 0 && static_cast<size_t>(display) < span->GetDisplayRects().size() &&
                           span->GetSpanRect().h > 0.0f;
    const float aspect = onDisplay ? span->GetSpanRect().w / span->GetSpanRect().h : camera->getAspectRatio();
    const float reference = onDisplay ? kDesignAspect : aspect;
    const float shift = m_wideScreenFix->Displacement(aspect);

    const float pondAspect = m_currentCamera->getAspectRatio();
    const Ogre::Vector4 aspects(pondAspect, reference, pondAspect / reference, 0.0f);
    Ogre::Vector4 transform;
    if (onDisplay)
    {
        // The display's cut of the span, the span itself kept at the design ratio.
        const SpanDisplayRect& rect = span->GetDisplayRects()[static_cast<size_t>(display)];
        const bool narrow = kDesignAspect / aspect > 1.0f;
        const float kx = narrow ? aspect / kDesignAspect : 1.0f;
        const float ky = narrow ? 1.0f : kDesignAspect / aspect;
        transform = Ogre::Vector4(rect.w * kx, rect.h * ky, 2.0f * rect.x + rect.w, 2.0f * rect.y + rect.h);
    }
    else
    {
        const float t = std::min(kDesignAspect / camera->getAspectRatio(), 1.0f);
        transform = Ogre::Vector4(t, t, 0.0f, 0.0f);
    }
    std::vector<Ogre::MaterialPtr> materials;
    if (Ogre::Entity* water = m_water.WaterEntity(); water && water->getNumSubEntities() > 0)
        materials.push_back(water->getSubEntity(0)->getMaterial());
    if (!m_waterfallMaterialName.empty())
        materials.push_back(Ogre::MaterialManager::getSingleton().getByName(m_waterfallMaterialName));
    for (const Ogre::MaterialPtr& material : materials)
    {
        if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            continue;
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        if (!pass->hasVertexProgram())
            continue;
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "aspects", aspects);
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "tcTransform", transform);
    }
    return shift;
}

void CLotavane::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    const float shift = ApplyWideScreenValues();
    UpdateCamera();
    if (shift != 0.0f && m_currentCamera)
    {
        const Ogre::Vector3 sideways(0.0f, shift, 0.0f);
        camera->getParentSceneNode()->translate(sideways, Ogre::Node::TS_PARENT);
        m_currentCamera->getParentSceneNode()->translate(sideways, Ogre::Node::TS_PARENT);
    }
    if (!firstWindowOfFrame)
    {
        UpdateUnderwaterTexture();
        return;
    }
    if (!m_shadowsInitialised)
    {
        InitShadows();
        m_shadowsInitialised = true;
    }
    if (!m_waterInitialised)
    {
        InitWater();
        SetFishParameters();
    }
    if (!m_pondCameras.empty())
        m_water.SelectCamera(m_pondCameras[m_currentCameraIndex]);
    if (!m_underwaterTexture)
        CreateUnderwaterTexture();
    if (!m_fadeStarted)
    {
        m_startFade.Start(Parameter("CameraBlackTime"));
        m_fadeStarted = true;
    }
    if (!m_waterfallInitialised)
    {
        if (sceneManager->hasEntity("FlowingWater01"))
            InitWaterfall();
        m_waterfallInitialised = true;
    }
    if (m_waterPlantsOn != m_waterPlantsShown)
        ShowWaterPlants();
    if (m_causticsOn != m_causticsShown)
    {
        m_causticsShown = m_causticsOn;
        m_caustic.SetEnabled(m_causticsShown);
    }
    if (m_causticsShown)
        UpdateCaustic();
    UpdateBranches();
    UpdateWaterPlants();
    if (!m_isLite)
    {
        if (m_dragonfliesOn != m_dragonfly.enabled)
            SetDragonfliesEnabled(m_dragonfliesOn);
        UpdateDragonflyBox();
        m_dragonfly.Update(camera);
        UpdateDragonflyNoise();
    }
    UpdateFish();
    UpdateFishWaves();
    if (m_shadowsOn != m_shadowsApplied)
        SetShadowsEnabled(m_shadowsOn);
    if (m_shadowProjector && Parameter("EnableShadow") > 0.0f)
        m_shadowProjector->Update();
    UpdateUnderwaterTexture();
    m_water.soundsOn = m_waterDropsOn;
    m_water.Step();
    m_water.UploadVertices();
    UpdateWaterfall();
    updateSoundGroups();
    transitionBrightness = m_startFade.Level();
}
}
