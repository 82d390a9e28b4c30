#pragma once

#include <BaseApplication.h>
#include <CBillBoardSystem.h>

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgreRenderQueueListener.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CCameraControl;
class CRotationModifier;
class FogController;
class GrassController;
class LeafController;
class LightSystem;
class SunRays;
class TuningControl;
struct TCameraInfo;

// The base of the family scenes. createScene builds the shared scene
// machinery in a fixed order around the scene's own hooks (LoadScene,
// InitScene): ambient light and fog from tuning parameters, light parameters,
// sun rays, leaves, grass, a skybox drawn behind everything, camera-facing
// billboards. Every frame the first window rendered advances the scene
// objects, billboards, fog, rays, leaves and grass and keeps the sound
// listener at the camera; further windows of the frame only run
// PreUpdateScene. A scene sets the flags below in its constructor.
// createScene runs on the host's load thread, the frame hooks and the
// render-queue callbacks on its render thread under the frame mutex.
// The cameras and their groups are set up in LMBaseApplicationCameras.cpp.
class LMBaseApplication : public BaseApplication, public Ogre::RenderQueueListener
{
public:
    explicit LMBaseApplication(const std::string& language = "en");
    ~LMBaseApplication() override;

    bool selectWindow(unsigned long nativeWindow) override;
    void beginFrame() override;
    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void updateSoundGroups() override;

    // createScene: loads the scene's files; false stops the creation.
    virtual bool LoadScene() { return false; }
    // createScene, after the common steps: the scene's own set-up; false stops the creation.
    virtual bool InitScene() { return true; }
    // The first window of every frame, last: the scene's own work of the frame.
    virtual void UpdateScene(const Ogre::FrameEvent& event) {}
    // Every further window of a frame: work for the window's camera (water, ...).
    virtual void PreUpdateScene(const Ogre::FrameEvent& event) {}
    // createScene, once the scene camera is current: hands the scene's named
    // cameras to the camera control (created here unless the scene made its
    // own), in groups by their names or "CameraGroups.txt".
    virtual void InitCameras();
    // InitCameras: the first group shown ("CameraSelector.InitialCameraGroup").
    virtual void InitCameraGroup();
    // A "CameraGroups.txt" line of the scene's own (with its numbers); true
    // when the scene took it, else it lists groups not shown one after another.
    virtual bool ParseCameraGroupLine(const std::string& line, const std::vector<int>& numbers) { return false; }
    // Renders with this camera from now on; its field of view follows its flight
    // when it has a range. True when it became the current camera.
    virtual bool SetCurrentCamera(Ogre::Camera* camera);
    // createScene: grass over the "Grass_Surface" entities.
    virtual void InitGrass();
    // Any thread that changes the setting: the transition type (the setting
    // "CameraTransitionType") for the camera changes from now on; no restart.
    virtual void SetCameraTransitionType(int type);
    int GetCameraTransitionType() const { return m_CameraTransitionType; }

    // Render thread: the skybox queue is drawn at the far end of the depth range.
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    Ogre::Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    CCameraControl* GetCameraControl() const { return m_CameraControl.get(); }
    LightSystem* GetLightSystem() const { return m_LightSystem.get(); }
    CBillBoardSystem& GetBillboards() { return m_Billboards; }
    FogController* GetFogController() const { return m_FogController.get(); }
    SunRays* GetSunRays() const { return m_SunRays.get(); }
    LeafController* GetLeafController() const { return m_LeafController.get(); }
    GrassController* GetGrassController() const { return m_GrassController.get(); }
    const std::vector<Ogre::Entity*>& GetSkyboxEntities() const { return m_SkyboxEntities; }
    float GetFogDensity() const { return m_FogDensity; }

protected:
    void InitFog();
    // The fog colour, from the fog controller when it is in use.
    Ogre::ColourValue& GetFogColour();
    void SetFogColour(const Ogre::ColourValue& colour);
    void LinkLightSettings();
    void InitBillboards();
    void InitSunRays();
    void InitLeaves();
    void InitSkybox();
    void SetupPerspectiveCorrection();
    // The scene's text files: per listed entity, its materials' blending
    // ("alphablend_disable.txt", "alphablend_enable.txt", then
    // "blendadd_enable.txt", the last one wins), own fog ("fog_disable.txt",
    // "custom_fog.txt") and mip-map bias ("mipmap_bias.txt"); colour ramps of
    // the multi-texture materials from "ColorRamp.txt".
    void SetupAlphaBlending();
    static void SetupAdditiveBlending();
    void SetupCustomFog();
    void SetupMipmapBias();
    void InitColourRamps();
    // Reads "CameraGroups.txt" into the group sets; false when there is none.
    bool LoadCameraGroups();
    // Whether the render-queue callbacks see the viewport shown on the display
    // (not a render texture's), seen through the current camera.
    bool IsDisplayViewport() const;
    // Whether they see the skybox queue of that viewport.
    bool IsDisplaySkyboxQueue(Ogre::uint8 queueGroupId) const;
    // Around a queue of the display viewport: everything it draws lands at
    // depth 0.999 (behind the scene, never clipped by the far plane), then the
    // camera's own projection returns.
    void BeginFarDepthQueue();
    void EndFarDepthQueue();

    // Flags a scene sets in its constructor.
    bool m_UseFogController = false;
    bool m_FogControllerDrivesDensity = false;
    bool m_DottedFogColourNames = false;
    Ogre::FogMode m_CustomFogMode = Ogre::FOG_NONE;
    bool m_LinkLightSettings = true;
    bool m_MakeLightsPointLights = true;
    std::string m_LightParameterPrefix = "Scene";
    bool m_UpperCaseLightColourNames = false;
    bool m_SunRaysEnabled = true;
    bool m_LeavesEnabled = true;
    bool m_GrassEnabled = true;
    // Below 0: read from "Grass.Generation.Detail".
    int m_GrassDetail = -1;
    // Empty: no skybox.
    std::string m_SkyboxFile = "Skybox2048.SSS";
    Ogre::uint8 m_SkyboxRenderQueue = 5;
    bool m_RotateSkybox = false;
    bool m_PerspectiveCorrectionAllowed = true;

    Ogre::ColourValue m_FogColour = Ogre::ColourValue::White;
    float m_FogDensity = 0.0f;
    std::unique_ptr<FogController> m_FogController;
    // Materials whose fog the scene sets itself (mode, colour, density).
    std::vector<Ogre::MaterialPtr> m_CustomFogMaterials;
    float m_CustomFogDensity = 0.0f;
    // The colour-ramp values, a tree of their own beside the scene's.
    std::unique_ptr<TuningControl> m_ColourRamps;
    // The scene may create its own before InitCameras.
    std::unique_ptr<CCameraControl> m_CameraControl;
    Ogre::Camera* m_CurrentCamera = nullptr;
    // Start and end vertical field of view (radians) over a camera's flight.
    std::map<Ogre::Camera*, std::pair<float, float>> m_CameraFovRanges;
    // Set when "CameraGroups.txt" exists: cameras are named Camera_<group>_<n>.
    bool m_NumberedCameraGroups = false;
    std::set<int> m_StartGroups;
    std::set<int> m_ReversiveGroups;
    std::set<int> m_StaticGroups;
    std::set<int> m_CycledGroups;
    // Groups of one line are not shown one after another.
    std::vector<std::vector<int>> m_GroupExclusionLines;
    CBillBoardSystem m_Billboards;
    // Made by scenes that light their entities themselves.
    std::unique_ptr<LightSystem> m_LightSystem;
    std::unique_ptr<SunRays> m_SunRays;
    std::unique_ptr<LeafController> m_LeafController;
    std::unique_ptr<GrassController> m_GrassController;
    std::vector<Ogre::Entity*> m_SkyboxEntities;
    std::shared_ptr<CRotationModifier> m_SkyboxRotation;

private:
    // A named camera joins the camera control: its group and kind, and the
    // seconds its name gives (shown: 0 takes them from its flight path and
    // speed; visit: a cycled camera's time per showing, 0 for none).
    void AddNamedCamera(Ogre::Camera* namedCamera, int group, int kind, int shownSeconds, int visitSeconds);
    // Links the camera's speed (and cycle time) to its tuning parameters.
    void LinkCameraTiming(const std::shared_ptr<TCameraInfo>& info, float pathLength, float flightSeconds);
    void LinkCameraFov(Ogre::Camera* namedCamera);
    // A camera's timing changed: when it is shown, the control follows.
    void FollowCurrentCameraTiming(const TCameraInfo& changed);

    void SetRenderProjection(const Ogre::Matrix4& projection);

    Ogre::Matrix4 m_SavedProjection;
    std::atomic<int> m_CameraTransitionType{0};
};
