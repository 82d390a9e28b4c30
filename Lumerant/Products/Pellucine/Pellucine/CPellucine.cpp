#include "Pellucine/Pellucine/CPellucine.h"

#include "Pellucine/Pellucine/FaceAssembly.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <Rand15.h>
#include <SpeedControl.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <algorithm>

namespace Pellucine3D
{
namespace
{
const char* const kFacePrefixes[] = {"LED", "LCD", "TFT", "Flip", "Tube", "Scope"};
const char* const kUnits[] = {"hour", "min", "sec"};
// The global time runs at least this fast, even while the scene is paused.
const float kSlowestSpeed = 0.3f;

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
    for (auto unit : {CFlipClockPanels::Hours, CFlipClockPanels::Minutes, CFlipClockPanels::Seconds})
    {
        const Object* reference = m_FlipPanels.Reference(unit);
        if (reference && reference->IsPlaying() && ShowsAnything(reference->Node()))
            return true;
    }
    return false;
}

bool CPellucine::createScene()
{
    CSceneLoader loader;
    loader.Load("Pellucine.SSS", sceneManager);
    m_ClockSystem.AddToTuningControl("ClockSystem", tuning);
    TakeSceneCamera();
    const auto clock = options.find("24HoursClock");
    m_24HourTime = clock != options.end() && clock->second == "Yes";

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

// The file's camera, under a node of its own at the camera's pose, seen in
// every window.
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
    for (WindowRecord* record : windows)
    {
        if (record->viewport)
            record->viewport->setCamera(camera);
    }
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
    loader.Load(m_Faces[face].sceneFile.c_str(), sceneManager);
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
        break;
    default:
        assembly.InitScopeClock(m_ScopeFace, m_24HourTime);
        break;
    }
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
        auto& candidates = block.m_Candidates;
        const int index = block.CandidateIndex(node);
        if (index >= 0)
        {
            candidates.m_Items.erase(candidates.m_Items.begin() + index);
            candidates.m_UseCounts.erase(candidates.m_UseCounts.begin() + index);
        }
        candidates.m_LastIndex = target;
        if ((node == block.m_CurrentNode && !block.IsBusy()) || node == block.m_NextNode)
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

void CPellucine::RefreshFaces()
{
    if (IsFaceVisible(Flip))
        m_FlipPanels.Update();
    if (IsFaceVisible(LCD))
        m_LCDFace.Update();
    if (IsFaceVisible(LED))
        m_LEDFace.Update();
    if (IsFaceVisible(Scope))
        m_ScopeFace.Update();
    if (IsFaceVisible(TFT))
        m_TFTFace.Update();
    if (IsFaceVisible(Tube))
        m_TubeClock.Update();
}

void CPellucine::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent&)
{
    if (!firstWindowOfFrame)
        return;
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
    m_ClockSystem.Update();
    RefreshFaces();
    transitionBrightness = 1.0f;
}
}
