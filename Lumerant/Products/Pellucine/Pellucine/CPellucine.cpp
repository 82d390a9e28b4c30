#include "Pellucine/Pellucine/CPellucine.h"

#include "Pellucine/Pellucine/FaceAssembly.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <Common/Materials/MipMapBiases.h>
#include <ManualTextureLoader.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SpanModeCameraControl.h>
#include <SpeedControl.h>
#include <WindowRecord.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreRectangle2D.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <OgreSubEntity.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Pellucine3D
{
namespace
{
const char* const kFacePrefixes[] = {"LED", "LCD", "TFT", "Flip", "Tube", "Scope"};
const char* const kUnits[] = {"hour", "min", "sec"};
// The global time runs at least this fast, even while the scene is paused.
const float kSlowestSpeed = 0.3f;
// A turn counts as under way between these.
const float kTurnStarted = 1.1920929e-7f;
const float kTurnEnded = 0.9999999f;
// The widest picture that keeps the camera's field of view, width / height.
const float kWidestAspect = 2.3333333f;
// Frames the tube face is still drawn after it was loaded or dropped.
const int kTubeSettleFrames = 2;

// A loader whose textures come at full size up to 2048 pixels, or at half
// size when the options ask for it.
void PrepareTextureLoading(const std::map<std::string, std::string>& options)
{
    const auto half = options.find("UseHalfTextures");
    bool useHalf = false;
    if (half != options.end())
        Ogre::StringConverter::parse(half->second, useHalf);
    if (ManualTextureLoader* textures = ManualTextureLoader::getSingletonPtr())
    {
        textures->shrinkLargeTextures = useHalf;
        textures->maxTextureSize = 2048;
    }
}

// The materials of the entities on the nodes that are not in known, each once.
std::vector<Ogre::MaterialPtr> OtherMaterials(const std::map<std::string, Ogre::SceneNode*>& nodes,
                                              const std::vector<Ogre::MaterialPtr>& known)
{
    std::set<Ogre::Material*> seen;
    for (const Ogre::MaterialPtr& material : known)
        seen.insert(material.get());
    std::vector<Ogre::MaterialPtr> others;
    for (const auto& [name, node] : nodes)
    {
        if (!node)
            continue;
        for (Ogre::MovableObject* object : node->getAttachedObjects())
        {
            if (object->getMovableType() != "Entity")
                continue;
            for (Ogre::SubEntity* sub : static_cast<Ogre::Entity*>(object)->getSubEntities())
            {
                const Ogre::MaterialPtr& material = sub->getMaterial();
                if (material && seen.insert(material.get()).second)
                    others.push_back(material);
            }
        }
    }
    return others;
}

// Whether an entity at or below the node is shown.
bool ShowsAnything(Ogre::SceneNode* node)
{
    for (unsigned short index = 0; index < node->numAttachedObjects(); ++index)
    {
        if (node->getAttachedObject(index)->isVisible())
            return true;
    }
    for (Ogre::Node* child : node->getChildren())
    {
        if (ShowsAnything(static_cast<Ogre::SceneNode*>(child)))
            return true;
    }
    return false;
}
}

CPellucine::CPellucine()
    : BaseApplication("en")
    , m_FlipPanels(localTime)
    , m_CameraChoice(tuning, m_CameraControl)
    , m_Effects(tuning)
    , m_Sounds(*this)
    , m_TubeClock(localTime)
    , m_LCDFace(localTime)
    , m_ScopeFace(localTime)
    , m_LEDFace(localTime)
    , m_TFTFace(localTime)
{
    for (int face = 0; face < FaceCount; ++face)
    {
        const std::string prefix = kFacePrefixes[face];
        m_Faces[face].sceneFile = "Pellucine_" + prefix + ".SSS";
        for (int unit = 0; unit < 3; ++unit)
            m_Faces[face].dummyNames[unit] = "Dummy_" + std::string(kUnits[unit]) + "_" + prefix + "01";
    }
}

CPellucine::~CPellucine() = default;

bool CPellucine::isLowFrameRate()
{
    for (ClockBlock& block : m_ClockSystem.Blocks())
    {
        if (block.IsBusy())
            return true;
    }
    if (m_CameraControl.m_Progress > kTurnStarted && m_CameraControl.m_Progress < kTurnEnded)
        return true;
    for (auto unit : {CFlipClockPanels::Hours, CFlipClockPanels::Minutes, CFlipClockPanels::Seconds})
    {
        const Object* reference = m_FlipPanels.Reference(unit);
        if (reference && reference->IsPlaying() && ShowsAnything(reference->Node()))
            return true;
    }
    return false;
}

void CPellucine::setMusicVolume(float volume)
{
    m_Sounds.SetMusicVolume(volume);
}

bool CPellucine::createScene()
{
    PellucineEffects::PrepareSceneTemplates();
    CSceneLoader loader;
    PrepareTextureLoading(options);
    loader.Load("Pellucine.SSS", sceneManager);
    std::vector<Ogre::MaterialPtr> materials = loader.materials;
    m_Effects.InitEffects(materials);
    m_ClockSystem.AddToTuningControl("ClockSystem", tuning);
    TakeSceneCamera();
    const auto clock = options.find("24HoursClock");
    m_24HourTime = clock != options.end() && clock->second == "Yes";
    InitCameras();
    for (WindowRecord* record : windows)
    {
        if (record->viewport)
            record->viewport->setCamera(camera);
    }
    InitMipMapBiases(sceneManager, *this);
    const auto sounds = options.find("EnableSounds");
    if (sounds != options.end() && sounds->second == "True")
        m_Sounds.Init(m_ClockSystem, m_FlipPanels);

    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        object->setListener(&m_LightSpecularControl);
    m_LightSpecularControl.AddToTuningControl(tuning, "LightSpecularControl");
    for (const char* name : {"Base_beam01", "Base_bolts01", "Base_concrblock01"})
    {
        if (sceneManager->hasEntity(name))
            m_LightSpecularControl.AddDisabledObject(sceneManager->getEntity(name));
    }
    return true;
}

// The file's camera, under a node of its own at the camera's pose.
void CPellucine::TakeSceneCamera()
{
    camera = sceneManager->getCamera("Camera01");
    if (!windows.empty())
        camera->setAspectRatio(static_cast<float>(windows.front()->width) / windows.front()->height);
    Ogre::SceneNode* pose = camera->getParentSceneNode();
    Ogre::SceneNode* cameraNode = sceneManager->getRootSceneNode()->createChildSceneNode(
        "CameraNode", pose->_getDerivedPosition(), pose->_getDerivedOrientation());
    pose->detachObject(camera);
    cameraNode->attachObject(camera);
    cameraNode->setInitialState();
}

void CPellucine::InitCameras()
{
    m_CameraChoice.Init();
    LinkNoiseToTuning(*this, "Camera.Translation.", m_CameraNoise);
    const float baseFOV = camera->getFOVy().valueRadians();
    m_CameraControl.m_Camera = camera;
    m_CameraControl.m_MaxFOV = 2.0f * std::atan(std::tan(0.5f * baseFOV) * kWidestAspect);
    Ogre::Vector3& phase = m_CameraNoise.m_StartPhase;
    phase.z = RandomFloat(-10.0f, 10.0f);
    phase.y = RandomFloat(-10.0f, 10.0f);
    phase.x = RandomFloat(-10.0f, 10.0f);
    for (int index = 0; index < 3; ++index)
        m_CameraControl.m_Targets[index] = sceneManager->getSceneNode(FormatString("Dummy_cam_target%02d", index + 1));
    Ogre::SceneNode* second = m_CameraControl.m_Targets[1];
    Ogre::SceneNode* rest = second->getParentSceneNode()->createChildSceneNode(
        "DefaultCameraDummy", second->getPosition(), second->getOrientation());
    rest->setInitialState();
    m_CameraControl.m_DefaultTarget = rest;
    m_CameraControl.m_From = m_CameraControl.m_To = rest;
    m_CameraControl.m_CurrentFOV = m_CameraControl.m_BaseFOV = baseFOV;
    m_CameraControl.m_LookAt = rest->getPosition();
    camera->getParentSceneNode()->lookAt(m_CameraControl.m_LookAt, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
        span->SetCamera(camera);
    m_CameraControl.LinkTargetNoiseToCtrl(tuning, "Camera.TargetNoise.");
    // Read once: later changes of these values do not reach the camera.
    m_CameraControl.m_ShowTime = tuning.GetParameter("Camera.ShowTime", 0.0f).Value;
    m_CameraControl.m_TurnTime = tuning.GetParameter("Camera.TurnTime", 0.0f).Value;
    m_CameraControl.m_ZoomFOV = tuning.GetParameter("Camera.ZoomFOV", 0.0f).Value;
    const Ogre::Vector3 offset(tuning.GetParameter("Camera.NoiseDummyOffset.x", 0.0f).Value,
                               tuning.GetParameter("Camera.NoiseDummyOffset.y", 0.0f).Value,
                               tuning.GetParameter("Camera.NoiseDummyOffset.z", 0.0f).Value);
    rest->setPosition(second->getPosition() + offset);
}

void CPellucine::UpdateCameraChoice()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const float dt = (timer ? timer->delta : 0.0f) * m_CameraSpeedFactor;
    m_CameraControl.Update(dt);
    if (!m_Still)
        m_CameraChoice.Update(dt, localTime);
}

void CPellucine::onWindowAdded(WindowRecord*)
{
    ApplyMaterialScheme(m_FullMaterials);
}

void CPellucine::ApplyMaterialScheme(bool fullMaterials)
{
    m_FullMaterials = fullMaterials;
    for (WindowRecord* record : windows)
    {
        if (record->viewport)
            record->viewport->setMaterialScheme(fullMaterials ? "" : "Simple");
    }
    m_Effects.ApplySpecularScheme(fullMaterials);
}

void CPellucine::updateSoundGroups()
{
    m_Sounds.Update(m_ClockSystem);
}

void CPellucine::EnableFace(int face, bool enable)
{
    FaceDescriptor& descriptor = m_Faces[face];
    if (enable != descriptor.enabled)
    {
        if (enable)
        {
            if (!descriptor.loaded)
                LoadFace(face);
            AddFaceBlocks(descriptor);
        }
        else
            RemoveFaceBlocks(descriptor);
        descriptor.enabled = enable;
    }
    if (m_Still)
        RechooseImmediately();
}

void CPellucine::LoadFace(int face)
{
    CSceneLoader loader;
    PrepareTextureLoading(options);
    loader.Load(m_Faces[face].sceneFile.c_str(), sceneManager);
    std::vector<Ogre::MaterialPtr> created = loader.materials;
    m_Effects.InitEffects(created);
    m_Effects.InitGlassEffects(created);
    FaceAssembly assembly(sceneManager, tuning);
    switch (face)
    {
    case LED:
        assembly.InitLEDClock(m_LEDFace, m_24HourTime);
        break;
    case LCD:
        assembly.InitLCDClock(m_LCDFace, m_24HourTime);
        break;
    case TFT:
        assembly.InitTFTClock(m_TFTFace, m_24HourTime);
        break;
    case Flip:
        assembly.InitFlipClock(m_FlipPanels, m_24HourTime);
        break;
    case Tube:
        assembly.InitTubeClock(m_TubeClock, m_24HourTime, m_BulbNodes, m_HiddenTubeSpecularNodes);
        assembly.InitTubeGlow(m_TubeGlow, camera);
        break;
    default:
        assembly.InitScopeClock(m_ScopeFace, m_24HourTime);
        break;
    }
    std::vector<Ogre::MaterialPtr> others = OtherMaterials(loader.nodes, created);
    m_Effects.InitEffects(others);
    m_Effects.LinkLightSettings(loader.lights);
    for (Ogre::Light* light : loader.lights)
        m_LightSpecularControl.AddLight(light);
    m_Faces[face].loaded = true;
}

void CPellucine::AddFaceBlocks(FaceDescriptor& descriptor)
{
    for (size_t position = 0; position < 3; ++position)
    {
        Ogre::SceneNode* node = sceneManager->getSceneNode(descriptor.dummyNames[position]);
        descriptor.dummyNodes[position] = node;
        ClockBlock& block = m_ClockSystem.Blocks()[position];
        block.m_Candidates.Add(node);
        if (node != block.m_CurrentNode && node != block.m_NextNode)
        {
            node->setVisible(false, true);
            // Out of the picture, where a block that left waits: the face's
            // update shows its digits and marks while another of its blocks
            // is seen, and they must not show through the block at rest.
            const Ogre::Vector3 at = node->getPosition();
            node->setPosition(at.x, at.y, block.m_RestZ + block.m_LowPoint);
        }
        node->_update(true, true);
        const Ogre::AxisAlignedBox& bounds = node->_getWorldAABB();
        const float z = node->getPosition().z;
        m_ClockSystem.Extents()[node] = {bounds.getMaximum().z - z, z - bounds.getMinimum().z};
        block.m_MoveCallback = m_ClockSystem.m_MoveCallback;
    }
    m_ClockSystem.RestartIdleClock();
}

void CPellucine::RemoveFaceBlocks(FaceDescriptor& descriptor)
{
    auto& blocks = m_ClockSystem.Blocks();
    bool direction = false;
    int target = -1;
    for (size_t position = 0; position < 3; ++position)
    {
        ClockBlock& block = blocks[position];
        if (m_ClockSystem.m_Mode != 0 || position == 0)
        {
            direction = (Rand15() & 1) != 0;
            target = -1;
        }
        Ogre::SceneNode* node = descriptor.dummyNodes[position];
        // Another face may have gone in the same frame: a switch asked for
        // then keeps its target, or is asked again when the target goes now.
        const bool targetGone = block.RemoveCandidate(node);
        block.m_Candidates.m_LastIndex = target;
        if ((node == block.m_CurrentNode && !block.IsBusy()) || node == block.m_NextNode || targetGone)
            block.RequestSwitch(direction, target);
        if (position == 0)
            target = block.m_TargetIndex;
    }
}

void CPellucine::RechooseImmediately()
{
    auto& blocks = m_ClockSystem.Blocks();
    if (m_ClockSystem.m_Mode == 0)
    {
        blocks[0].SwitchImmediately(-1);
        for (ClockBlock& block : blocks)
            block.SwitchImmediately(blocks[0].m_TargetIndex);
        return;
    }
    for (ClockBlock& block : blocks)
        block.SwitchImmediately(-1);
}

void CPellucine::Set24HourTime(bool is24Hour)
{
    if (is24Hour == m_24HourTime)
        return;
    m_24HourTime = is24Hour;
    if (m_FlipPanels.m_TwelveHour == is24Hour)
        m_FlipPanels.m_AmPmDirty = true;
    m_FlipPanels.m_TwelveHour = !is24Hour;
    if (m_Faces[Flip].loaded)
    {
        const char* const prefixes[] = {"Flip_hour", "Flip_min", "Flip_sec"};
        for (int unit = 0; unit < 3; ++unit)
            m_FlipPanels.m_Units[unit].Assign(LoadPanelSet(prefixes[unit], sceneManager, unit == 0 && is24Hour));
    }
    m_TubeClock.m_TwelveHour = !is24Hour;
    for (CSimplePellucine* face : {static_cast<CSimplePellucine*>(&m_LCDFace), &m_LEDFace, &m_TFTFace,
                                   static_cast<CSimplePellucine*>(&m_ScopeFace)})
        face->m_TwelveHour = !is24Hour;
}

void CPellucine::SetShuffleSeparately(bool separately)
{
    const int mode = separately ? 1 : 0;
    if (mode == m_ClockSystem.m_Mode)
        return;
    m_ClockSystem.m_Mode = mode;
    m_ClockSystem.InitialShuffle();
    if (m_Still)
        RechooseImmediately();
}

bool CPellucine::IsFaceVisible(int face) const
{
    for (Ogre::SceneNode* node : m_Faces[face].dummyNodes)
    {
        if (node && ShowsAnything(node))
            return true;
    }
    return false;
}

void CPellucine::KeepUnshownBlocksHidden(int face)
{
    for (size_t position = 0; position < 3; ++position)
    {
        Ogre::SceneNode* node = m_Faces[face].dummyNodes[position];
        const ClockBlock& block = m_ClockSystem.Blocks()[position];
        if (node && node != block.m_CurrentNode && node != block.m_NextNode)
            node->setVisible(false, true);
    }
}

void CPellucine::RefreshFaces()
{
    m_FlipVisible = IsFaceVisible(Flip);
    if (m_FlipVisible)
    {
        m_FlipPanels.Update();
        KeepUnshownBlocksHidden(Flip);
    }
    const std::pair<Face, CSimplePellucine*> faces[] = {
        {LCD, &m_LCDFace}, {LED, &m_LEDFace}, {Scope, &m_ScopeFace}, {TFT, &m_TFTFace}};
    for (const auto& [face, clock] : faces)
    {
        if (!IsFaceVisible(face))
            continue;
        clock->Update();
        KeepUnshownBlocksHidden(face);
    }
}

void CPellucine::UpdateTubeClock()
{
    m_TubeClock.Update();
    if (!m_TubeGlow.IsInitialised())
        return;
    // Only the digits lit this frame glow; what the assembly listed lasts
    // until the first update.
    m_TubeGlow.ClearGlowObjects();
    for (Ogre::SceneNode* lit : m_TubeClock.m_LitNodes)
    {
        if (lit)
            m_TubeGlow.AddGlowObjectsRecursive(lit);
    }
    // The glow draws its texture and shows its rectangles only when updated.
    m_TubeGlow.Update();
}

void CPellucine::HideTubeGlow()
{
    for (size_t index = 0; index < m_TubeGlow.GetNumAdds(); ++index)
        m_TubeGlow.GetAdditiveQuad(index)->setVisible(false);
}

void CPellucine::RefreshTubeFace()
{
    const bool loaded = m_Faces[Tube].loaded;
    if (loaded != m_TubeLoadedCopy)
    {
        m_TubeFrameCount = 0;
        m_TubeLoadedCopy = loaded;
    }
    m_TubeVisible = IsFaceVisible(Tube);
    if (m_TubeVisible)
        UpdateTubeClock();
    else if (loaded)
    {
        if (m_TubeFrameCount < kTubeSettleFrames)
            UpdateTubeClock();
        else
            HideTubeGlow();
    }
    ++m_TubeFrameCount;
}

void CPellucine::UpdateAmbientLight()
{
    Ogre::ColourValue ambient(1.0f, 1.0f, 1.0f, 1.0f);
    m_LightSpecularControl.m_ActiveLights.clear();
    const std::vector<Ogre::Light*> lights = m_LightSpecularControl.Lights();
    for (size_t index = 0; index < lights.size(); ++index)
    {
        if (!lights[index]->isVisible())
            continue;
        m_LightSpecularControl.m_ActiveLights.push_back(static_cast<int>(index));
        ambient += lights[index]->getDiffuseColour();
    }
    sceneManager->setAmbientLight(ambient * tuning.GetParameter("Ambient.LightDiffusesFactor", 0.2f).Value);
}

void CPellucine::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent&)
{
    if (!firstWindowOfFrame)
    {
        if (IsFaceVisible(Tube))
            UpdateTubeClock();
        else if (m_Faces[Tube].loaded)
            HideTubeGlow();
        return;
    }
    if (CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
    {
        const SpeedControl* speed = SpeedControl::getSingletonPtr();
        timer->speed = std::max(speed ? speed->CurrentSpeed : 1.0f, kSlowestSpeed);
    }
    std::stable_sort(m_PendingFaceChanges.begin(), m_PendingFaceChanges.end(),
                     [](const FaceChange& a, const FaceChange& b) {
                         if (a.enable != b.enable)
                             return a.enable;
                         return a.face < b.face;
                     });
    const std::vector<FaceChange> changes = std::move(m_PendingFaceChanges);
    m_PendingFaceChanges.clear();
    for (const FaceChange& change : changes)
        EnableFace(change.face, change.enable);
    Ogre::SceneNode* cameraNode = camera->getParentSceneNode();
    cameraNode->resetToInitialState();
    m_CameraNoise.Modify(cameraNode);
    UpdateCameraChoice();
    updateSoundGroups();
    m_ClockSystem.Update();
    RefreshFaces();
    UpdateAmbientLight();
    RefreshTubeFace();
    transitionBrightness = 1.0f;
}
}

