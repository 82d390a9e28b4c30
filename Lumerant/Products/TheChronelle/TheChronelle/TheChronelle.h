#pragma once

#include "TheChronelle/Leaves/CLeafDrift.h"
#include "TheChronelle/Water/ChronelleClockWater.h"

#include <BaseApplication.h>
#include <Common/ClockScenes/ClockSceneSetUp.h>

#include <OgreQuaternion.h>
#include <OgreTexture.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CNoiseRotation;

// The Chronelle scene: a watch lying under rippling water, from
// "thechronelle01.sss" (gold, colour scheme 0) or
// "thechronelle01_silver.sss" (any other scheme; the reduced variant). The
// dial, its hands, the date window, the pendant with its picture and the
// leaves' shadows are drawn by the underwater camera "Camera01_rt" into
// "UnderWaterTexture", which the water surface shows in the main view bent
// by its waves; leaves drift over the water and two sprigs sway at the rim.
// Built on the host's load thread (createScene), advanced on its render
// thread under the frame mutex (frameUpdate); the host's water thread steps
// the water under the same mutex, and its option handlers change the view
// under it too.
class TheChronelle : public BaseApplication
{
public:
    struct THandInfo
    {
        Ogre::SceneNode* node;
        Ogre::Quaternion setUpOrientation;
        int kind; // 1 second, 2 minute, 3 hour
    };

    explicit TheChronelle(int colorScheme);
    ~TheChronelle() override;

    // The watch keeps going while the speed control stands at 0.
    bool canPauseWhenStopped() override { return false; }
    // Wide displays keep the 16:9 field of view.
    bool usesSpanModeCamera() override { return true; }
    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    // The base's audio output, the loops "Birds" (an ambient sound), "Tick"
    // and "Water", and the drops' "Wave01".."Wave08"; a missing file leaves
    // its sound out. False when the audio output cannot start.
    bool initSoundManager() override;
    // Starts the ticking and the water's loop once, as their switches say.
    void updateSoundGroups() override;

    // Under the frame mutex (or before the scene runs): the leaves, their
    // shadows and the flight go on unseen.
    void SetLeavesVisible(bool visible);
    // The pendant, its picture and the picture's glint; before the scene is
    // built only the flag is kept.
    void SetPendantVisible(bool visible);
    // The sprigs "vetka_01" and "vetka_02".
    void SetSprigsVisible(bool visible);
    // The pendant's picture: a picture file (an absolute path), or empty
    // for the default picture; the next frame reads the file again and shows
    // it, or the default picture when the file cannot be read.
    void SetCustomPhoto(const std::string& photoFile);

    // The host's sound channels.
    void SetWaterSoundVolume(float volume);
    void SetTickSoundVolume(float volume);
    void SetWaveSoundsVolume(float volume);

    // Null before the scene is built, or with a grid outside 7 x 7 .. 65,536 vertices.
    TheChronelle3D::CClockWater* GetClockWater() const { return m_ClockWater.get(); }
    TheChronelle3D::CLeafDrift* GetLeafDrift() const { return m_LeafDrift.get(); }
    const std::vector<THandInfo>& GetHands() const { return m_Hands; }
    const std::vector<OgreBASS::CSound*>& GetWaveSounds() const { return m_WaveSounds; }
    uint32_t GetUnderwaterFlag() const { return m_UnderwaterFlag; }
    const std::string& GetSceneFile() const { return m_SceneFile; }
    const std::string& GetDefaultPhoto() const { return m_DefaultPhoto; }

    // The flag of what the main view alone shows (the water, the leaves).
    static constexpr uint32_t MainFlag = 1;

private:
    void InitPhotoMaterial();
    void InitMaterialBlending();
    void InitWater();
    void InitLeaves();
    void InitHands();
    void InitSprigs();
    void UpdateHands();
    void UpdateDateWindow();
    void UpdateLeaf(float frameTime);
    void ShowPhoto();
    // The picture file as the texture "ChronelleCustomPhoto", read anew;
    // false, with a log line, when it cannot be read.
    static bool LoadPhotoTexture(const std::string& file);
    // A loop whose channel was switched: plays it on, or pauses it.
    void FollowSwitch(const char* sound, bool on);

    int m_ColorScheme;
    std::string m_SceneFile;
    ClockSceneSetUp m_SetUp;
    CNoiseRotation* m_SprigModifier = nullptr;
    std::unique_ptr<TheChronelle3D::CLeafDrift> m_LeafDrift;
    Ogre::TexturePtr m_UnderWaterTexture;
    std::unique_ptr<TheChronelle3D::CClockWater> m_ClockWater;
    uint32_t m_UnderwaterFlag;
    std::atomic<bool> m_WaterSoundEnabled{true};
    std::atomic<bool> m_TickSoundEnabled{true};
    std::atomic<bool> m_WaveSoundsEnabled{true};
    bool m_SoundStartPending = true;
    std::vector<OgreBASS::CSound*> m_WaveSounds;
    std::vector<THandInfo> m_Hands;
    int m_ReferenceSecond = 0;
    float m_ReferenceElapsed = 0.0f;
    int m_ShownDay = 0;
    int m_ShownWeekday = 0;
    bool m_PendantVisible = true;
    bool m_SprigsVisible = true;
    bool m_LeavesVisible = true;
    std::string m_DefaultPhoto;
    std::string m_CustomPhoto;
    bool m_PhotoChanged = false;
};
