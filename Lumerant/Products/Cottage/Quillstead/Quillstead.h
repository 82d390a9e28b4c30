#pragma once

#include "Cottage/Scene/CottageBase.h"

#include "Common/Butterflies/ButterflyGroups.h"
#include "Common/Shadows/DepthShadowPair.h"

#include <CRandomSoundGroup.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CameraAwareTargetedHeadRotationModifier;
class LensFlaresSystem;

// The day cottage by the pond: the cottage family's scene with the
// framework's cameras and a sky pack ("Skybox.SSS") instead of the cottage
// cameras and stars, without projected shadows; the family's heads turn to
// each other, the rabbits, the dog, the butterflies or the camera; depth
// shadows fall between the people and the landscape; the sun glows with one
// lens flare; metal and lamp glass reflect; objects show only in the water;
// birdsong, church bells and the river are heard. Set-up on the load thread,
// frames and the render-queue callback on the render thread.
class Quillstead : public Cottage::CottageBase
{
public:
    // A turning head: its modifier, the armature node it turns and the bone that follows (may be null).
    struct HeadRotationBinding
    {
        std::unique_ptr<CameraAwareTargetedHeadRotationModifier> modifier;
        Ogre::SceneNode* node = nullptr;
        Ogre::Bone* bone = nullptr;
    };

    Quillstead();
    ~Quillstead() override;

    void beginFrame() override;
    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override { return {&m_churchBells}; }
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void InitCameras() override;
    void InitUnits() override;
    void UpdateUnits() override;
    void SetUnitShadowsEnabled(bool) override {}
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    // Whether the render system answers occlusion queries; empty: it is asked.
    std::function<bool()> occlusionQueries;

    const std::vector<HeadRotationBinding>& GetHeads() const { return m_heads; }
    const ButterflyGroups& GetButterflies() const { return m_butterflies; }
    const DepthShadowPair& GetDepthShadows() const { return m_depthShadows; }
    bool HasDepthShadows() const { return m_depthShadowsMade; }
    const CRandomSoundGroup& GetChurchBells() const { return m_churchBells; }
    const std::vector<OgreBASS::CSound*>& GetRiverSounds() const { return m_riverSounds; }
    const LensFlaresSystem* GetLensFlares() const { return m_lensFlares.get(); }

protected:
    WaterSetup MakeWaterSetup() const override { return WaterSetup::Quillstead(); }

private:
    void InitHeadRotation();
    void InitLensFlares();
    void InitButterflies();
    void InitEnvSpecObjects();
    void InitDepthShadows();
    // The reflective materials of one list: each made from the template, linked under its prefix.
    void InitReflectiveMaterials(const std::vector<std::pair<std::string, std::string>>& materials,
                                 const std::string& source);

    std::vector<HeadRotationBinding> m_heads;
    ButterflyGroups m_butterflies;
    DepthShadowPair m_depthShadows;
    bool m_depthShadowsMade = false;
    CRandomSoundGroup m_churchBells;
    std::vector<OgreBASS::CSound*> m_riverSounds;
    std::unique_ptr<LensFlaresSystem> m_lensFlares;
};
