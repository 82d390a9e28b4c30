#pragma once

#include "Villages/Base/BridgeVolumes.h"

#include "Common/Clock/ClockHands.h"
#include "Common/Effects/WaterLookupArea.h"
#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"
#include "Common/Units/TUnitEntityList.h"

#include "Common/LMBaseApplication.h"

#include <CRandomSelector.h>
#include <CRandomSoundGroup.h>
#include <CWaterfallPond.h>
#include <ServedViewSize.h>

#include <OgreFrameListener.h>
#include <OgreMatrix4.h>
#include <OgrePlane.h>
#include <OgreRenderTargetListener.h>
#include <OgreTexture.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CGlowOgre;
class CRandomBlur;
class CShadowVolumes;
class LensFlaresSystem;
class LuaEventManager;
class UnitController;
class VillageBats;
namespace OgreBASS
{
class CSound;
}

// The base of every village scene: one set-up order and one frame order that
// all villages share. createScene reads the options (each on unless exactly
// "False"), lets the framework load the scene (LoadScene: m_sceneFile) and
// run InitScene and InitSounds, then hides the "Landscape03" tree and sets the
// waving flag "Flag01" going. InitScene runs the sixteen steps in order:
// units, bats, bridge volumes, projection shadows, pond water, env-spec
// objects, fountain, lens flares, hidden objects ("HiddenObjects.txt"),
// shadow volumes, noise smoke, the event manager and the scripts' handlers,
// clock hands, billboards, glow. Each frame: the scripts' handlers, shadow
// volumes, units, bats, projected shadows (not while a window was removed),
// clock hands on local time, lens flares; after the frame the pond's three
// passes (not while a window was removed) and the pond's own update.
// A scene sets m_sceneFile (and where it differs m_musicFile,
// m_unitSkinMaterial, m_glowAllowed) in its constructor. Set-up on the load
// thread; the frame hooks and render-queue callbacks on the render thread.
//
// Split by concern: VillageBase.cpp (order, options, frame), VillagePond.cpp
// (pond water), VillageUnits.cpp (units, clock, smoke, flares),
// VillageSounds.cpp (music, ambience, event sounds), VillageShadows.cpp
// (bridge volumes, projected shadows, shadow volumes), VillageGlow.cpp (bats
// and glow), VillageMaterials.cpp (reflective materials, fountain).
class VillageBase : public LMBaseApplication, public Ogre::RenderTargetListener, public Ogre::FrameListener
{
public:
    VillageBase();
    ~VillageBase() override;

    void setSoundsVolume(float volume) override;
    bool createScene() override;
    void postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void postUpdateRenderTextures() override;
    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    // The pond's listener form (the pond targets carry no listener, so the
    // three passes do the work).
    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    // The pond's pictures are made again when the window's picture has grown
    // or shrunk since (a resized window), before any render target of the
    // frame is drawn; the water and the blur take the new ones.
    bool frameStarted(const Ogre::FrameEvent& event) override;

    // Read by tests and later villages.
    const std::string& GetSceneFile() const { return m_sceneFile; }
    const std::string& GetMusicFile() const { return m_musicFile; }
    uint32_t GetAboveWaterMask() const { return m_aboveWaterMask; }
    uint32_t GetUnderWaterMask() const { return m_underWaterMask; }
    bool AreBoidsEnabled() const { return m_boidsEnabled; }
    bool IsGlowEnabled() const { return m_glowEnabled; }
    bool AreShadowsEnabled() const { return m_shadowsEnabled; }
    bool AreFlaresEnabled() const { return m_flaresEnabled; }
    bool AreWaterReflectionsEnabled() const { return m_waterReflectionsEnabled; }
    bool AreLeavesEnabled() const { return m_LeavesEnabled; }
    bool IsGrassEnabled() const { return m_GrassEnabled; }
    UnitController* GetUnitController() const { return m_unitController; }
    const std::vector<TUnitEntityList>& GetUnitEntityLists() const { return m_unitEntityLists; }
    const ClockHands& GetClockHands() const { return m_clockHands; }
    LensFlaresSystem* GetLensFlares() const { return m_lensFlares; }
    VillageBats* GetBats() const { return m_boidArea.get(); }
    CGlowOgre* GetGlow() const { return m_glow.get(); }
    const BridgeVolumes& GetBridgeVolumes() const { return m_bridgeVolumes; }
    ProjectedShadowPass* GetShadowPass() const { return m_shadowPass.get(); }
    const ProjectedShadowReceivers& GetShadowReceivers() const { return m_shadowReceivers; }
    CShadowVolumes* GetShadowVolumes() const { return m_shadowVolumes.get(); }
    // How strongly each unit's silhouette shades this frame (1 full, 0 none), in unit order.
    std::vector<float> UnitShadowStrengths() const;
    const std::map<std::string, std::vector<Ogre::MaterialPtr>>& GetEnvSpecGroups() const { return m_envSpecGroups; }
    const CWaterfallPond& GetPond() const { return m_pond; }
    const Ogre::TexturePtr& GetRefractionTexture() const { return m_refractionTexture; }
    const Ogre::TexturePtr& GetReflectionTexture() const { return m_reflectionTexture; }
    const Ogre::TexturePtr& GetSpecularTexture() const { return m_specularTexture; }
    const Ogre::Plane& GetWaterPlane() const { return m_waterPlane; }
    const Ogre::Plane& GetClipPlane() const { return m_clipPlane; }
    const std::vector<Ogre::Entity*>& GetUnderwaterEntities() const { return m_underwaterEntities; }
    const std::vector<Ogre::Entity*>& GetAbovewaterEntities() const { return m_abovewaterEntities; }
    const std::vector<Ogre::Entity*>& GetSpecularObjects() const { return m_specularObjects; }
    const std::vector<Ogre::Entity*>& GetSpecularOccluders() const { return m_specularOccluders; }
    // How many pond passes ran (refraction, reflection, specular) since set-up.
    const std::array<int, 3>& GetPondPassCounts() const { return m_pondPassCounts; }

    // The four event-sound lists, in the order setSoundsVolume walks them.
    enum class EventSounds
    {
        DoorOpening,
        DoorClosing,
        Knocking,
        Keys,
        Count
    };
    CRandomSelector<OgreBASS::CSound*>& GetEventSounds(EventSounds list)
    {
        return m_eventSounds[static_cast<size_t>(list)];
    }

protected:
    // InitScene's steps, in their order.
    void InitUnits();
    void InitBoids();
    void InitBridgeVolumes();
    void InitProjectionShadows();
    void InitWater();
    void InitEnvSpecObjects();
    void InitFountain();
    void InitFountainStreams();
    void InitLensFlares();
    void CreateLensFlares();
    void HideListedObjects();
    void InitShadowVolumesControl();
    void InitNoiseSmoke();
    void InitEvents();
    void InitClockArrows();
    void InitGlow();
    void AddGlowOccluders();
    void ApplyBoidSettings();
    // Sets the fragment constant on every material of the group whose program declares it.
    void SetEnvSpecParameter(const std::string& constant, const std::string& prefix, float value);

    void UpdateBoids();
    void UpdateProjectionShadows();

    // The pond (VillagePond.cpp).
    Ogre::TexturePtr CreateRenderTexture(int width, int height);
    // The pictures as large as the values ask, but no larger than the window the camera serves.
    bool CreatePondTextures();
    // Makes the picture again at the size when it has another; true when it did (the old one stays when refused).
    bool RefitPondTexture(Ogre::TexturePtr& texture, const ServedViewSize& size);
    void SetupPondTargets();
    void RenderPondRefraction();
    void RenderPondReflection();
    void RenderPondSpecular();
    // The part of a picture drawn with the pond scale that the pond reads
    // with look-ups shifted by at most `shift`, seen with the scene camera
    // unmirrored: the whole picture unless the pond and its pictures map the
    // window plainly (no scale or shift of their projections).
    WaterLookupArea PondLookupArea(const Ogre::Matrix4& pondScale, float shift, const Ogre::TexturePtr& picture) const;
    void ReadPondLists();
    // The scene camera, its projection saved (restored after a pass); mirrored in the water plane.
    Ogre::Camera* SaveCamera();
    Ogre::Camera* SaveCameraAndMirror();

    // The scene's options, each on unless exactly "False".
    bool Option(const std::string& name) const;

    Ogre::Matrix4 m_savedProjection = Ogre::Matrix4::IDENTITY;
    bool m_savedCustomProjection = false;
    bool m_boidsEnabled = true;
    int32_t m_boidsVariant = 5;
    std::unique_ptr<VillageBats> m_boidArea;
    bool m_glowEnabled = false;
    bool m_glowAllowed = false;
    std::unique_ptr<CGlowOgre> m_glow;
    std::map<std::string, std::vector<Ogre::MaterialPtr>> m_envSpecGroups;
    std::string m_musicFile = "music01.ogg";
    std::array<CRandomSoundGroup, 2> m_soundGroups;
    std::array<CRandomSelector<OgreBASS::CSound*>, static_cast<size_t>(EventSounds::Count)> m_eventSounds;
    CWaterfallPond m_pond;
    Ogre::Entity* m_waterEntity = nullptr;
    Ogre::Plane m_waterPlane;
    Ogre::Plane m_clipPlane;
    Ogre::TexturePtr m_bumpTexture;
    Ogre::TexturePtr m_environmentTexture;
    Ogre::TexturePtr m_refractionTexture;
    Ogre::TexturePtr m_specularTexture;
    Ogre::TexturePtr m_reflectionTexture;
    CRandomBlur* m_reflectionBlur = nullptr;
    // The blur handed the last reflection on as it was drawn.
    bool m_reflectionShownUnblurred = false;
    // The pond pictures' sizes as the values ask.
    ServedViewSize m_pondRefractionAsked;
    ServedViewSize m_pondReflectionAsked;
    ServedViewSize m_pondDepthAsked;
    std::vector<Ogre::Entity*> m_underwaterEntities;
    std::vector<Ogre::Entity*> m_abovewaterEntities;
    std::vector<Ogre::Entity*> m_specularObjects;
    std::vector<Ogre::Entity*> m_specularOccluders;
    uint32_t m_aboveWaterMask = 0;
    uint32_t m_underWaterMask = 0;
    bool m_waterReflectionsEnabled = true;
    bool m_shadowsEnabled = true;
    // The projected shadows: the silhouettes' pass and the receivers' twins.
    std::unique_ptr<ProjectedShadowPass> m_shadowPass;
    ProjectedShadowReceivers m_shadowReceivers;
    BridgeVolumes m_bridgeVolumes;
    // Shared with the tuning links of its groups.
    std::shared_ptr<CShadowVolumes> m_shadowVolumes;
    UnitController* m_unitController = nullptr;
    std::string m_unitSkinMaterial = "DiffuseSkinDirectLight";
    std::vector<TUnitEntityList> m_unitEntityLists;
    LuaEventManager* m_eventHandlers = nullptr;
    ClockHands m_clockHands;
    bool m_flaresEnabled = true;
    LensFlaresSystem* m_lensFlares = nullptr;
    std::string m_sceneFile;

private:
    std::array<int, 3> m_pondPassCounts{};
};

// Removes a render texture from the texture manager by its name and clears the pointer.
void DestroyRenderTexture(Ogre::TexturePtr& texture);

// The camera's projection with its near plane replaced by the world plane
// (oblique near-plane clipping), in the engine's GL-style clip space: a
// point on the plane lands at depth -1.
void CalcObliqueProjection(Ogre::Matrix4& out, const Ogre::Camera* camera, const Ogre::Plane& worldPlane);
