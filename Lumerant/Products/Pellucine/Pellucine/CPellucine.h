#pragma once

#include "Pellucine/ClockSystem/ClockSystem.h"
#include "Pellucine/ClockSystem/LightSpecularControl.h"
#include "Pellucine/Faces/CCrtClock.h"
#include "Pellucine/Faces/CLCDClock.h"
#include "Pellucine/Faces/CSimplePellucine.h"
#include "Pellucine/Faces/CTubeClock.h"
#include "Pellucine/Flip/CFlipClockPanels.h"
#include "Pellucine/Pellucine/PellucineCameraChoice.h"
#include "Pellucine/Pellucine/PellucineCameraControl.h"
#include "Pellucine/Pellucine/PellucineEffects.h"
#include "Pellucine/Pellucine/PellucineSounds.h"

#include <BaseApplication.h>
#include <CGlowManual.h>
#include <CNoiseTranslation.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace Pellucine3D
{
// The Pellucine desk: the hour, minute and second blocks of the enabled
// clock faces take turns on a desk, seen by the desk file's camera, which
// drifts and now and then turns to a block and zooms in. Each face's scene
// file is loaded when the face is first enabled. The host enables the faces
// and queues later changes, which the next frame applies. The parts: the
// materials and lights (PellucineEffects), the sounds (PellucineSounds),
// the camera (PellucineCameraControl, PellucineCameraChoice) and the faces'
// assembly (FaceAssembly).
class CPellucine : public BaseApplication
{
public:
    // The face kinds, in the order of their numbers.
    enum Face
    {
        LED,
        LCD,
        TFT,
        Flip,
        Tube,
        Scope,
        FaceCount
    };

    struct FaceChange
    {
        int face;
        bool enable;
    };

    CPellucine();
    ~CPellucine() override;

    bool isLowFrameRate() override;
    void setMusicVolume(float volume) override;
    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void onWindowAdded(WindowRecord* record) override;
    void updateSoundGroups() override;

    // The viewports' material scheme ("" full, "Simple" otherwise) and the
    // specular colours that go with it.
    void ApplyMaterialScheme(bool fullMaterials);

    // Loads the face on its first enable and adds its blocks to the clock
    // system, or takes them out. Under the host's frame mutex.
    void EnableFace(int face, bool enable);
    void Set24HourTime(bool is24Hour);
    void SetShuffleSeparately(bool separately);
    bool Is24HourTime() const { return m_24HourTime; }
    bool IsFaceLoaded(int face) const { return m_Faces[face].loaded; }
    bool IsFaceEnabled(int face) const { return m_Faces[face].enabled; }

    ClockSystem m_ClockSystem;
    // Face changes queued by the host, applied by the next frame.
    std::vector<FaceChange> m_PendingFaceChanges;
    // Set by the host at the lowest power policy, without the frame mutex:
    // face changes then re-choose the blocks at once.
    std::atomic<bool> m_Still{false};
    CFlipClockPanels m_FlipPanels;
    CGlowManual m_TubeGlow;
    // Drifts the camera's node ("CameraNode") from its initial state.
    CNoiseTranslation m_CameraNoise;
    PellucineCameraControl m_CameraControl;
    PellucineCameraChoice m_CameraChoice;
    // Multiplies the frame time the camera sees.
    float m_CameraSpeedFactor = 1.0f;
    PellucineEffects m_Effects;
    PellucineSounds m_Sounds;

private:
    struct FaceDescriptor
    {
        bool loaded = false;
        bool enabled = false;
        std::string sceneFile;
        std::array<std::string, 3> dummyNames;
        std::array<Ogre::SceneNode*, 3> dummyNodes = {};
    };

    void LoadFace(int face);
    void AddFaceBlocks(FaceDescriptor& descriptor);
    void RemoveFaceBlocks(FaceDescriptor& descriptor);
    // A fresh pick on every block at once (still state).
    void RechooseImmediately();
    // Whether any entity at or below the face's blocks is shown.
    bool IsFaceVisible(int face) const;
    void RefreshFaces();
    // After a face's update, which shows its marks, separators and digit
    // panels wherever they hang: its blocks that no position shows are
    // hidden whole again, so that the face counts as unseen once all have gone.
    void KeepUnshownBlocksHidden(int face);
    void TakeSceneCamera();
    // The targets, the noises and the first zoom values of the camera.
    void InitCameras();
    // Advances the camera's turn and, unless the desk stands still, lets it
    // choose its next target.
    void UpdateCameraChoice();
    // The lights of the faces' blocks brighten the ambient light.
    void UpdateAmbientLight();
    // Lit digits glow while the tube face shows; its glow goes a little after it.
    void RefreshTubeFace();
    void UpdateTubeClock();
    void HideTubeGlow();

    std::array<FaceDescriptor, FaceCount> m_Faces;
    bool m_24HourTime = false;
    bool m_FlipVisible = false;
    CTubeClock m_TubeClock;
    bool m_TubeLoadedCopy = false;
    bool m_TubeVisible = false;
    int m_TubeFrameCount = 0;
    std::vector<Ogre::SceneNode*> m_BulbNodes;
    std::vector<Ogre::SceneNode*> m_HiddenTubeSpecularNodes;
    CLCDClock m_LCDFace;
    CCrtClock m_ScopeFace;
    CSimplePellucine m_LEDFace;
    CSimplePellucine m_TFTFace;
    LightSpecularControl m_LightSpecularControl;
    bool m_FullMaterials = true;
};
}
