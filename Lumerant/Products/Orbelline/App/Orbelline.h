#pragma once

#include "Orbelline/Fog/OrbellineFogGroup.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/ObjectsDB/SplineObjectGroup.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/BillBoard.h"

#include <BaseApplication.h>
#include <CPowerManagerObject.h>
#include <TuningControl.h>

#include <OgreRenderQueueListener.h>
#include <OgreColourValue.h>
#include <OgreVector.h>

#include <array>
#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CNoiseScaling;
class CPowerManager;
class CSceneLoader;
class NodeObject;
class TextureFont;

namespace Orbelline3D
{
class CCompass;
class CInfoPointer;
class CLightingEffect;
class CObjectHighlighter;
class COrbellineGrass;
class CPathCaptions;
class COrbellineCameraManager;
class COrbellineGrid;
class COrbellineMark;
class COrbellineMaterialManager;
class OrbellineEntitiesManager;
class TreesEntityManager;
class OrbellineSceneLoader;
class COrbitalControlledCamera;
class CCurrents;
class CPlane;
class CShipControl;
class CPlanes;
class CScatteringEffect;
class CSimpleClouds;
class CStarrySky;
class CStarrySkyCamera;
class CStarrySkyGrid;
class CSun;
class CTimeZonesSystem;
class CWater;
class CWeather;
class OrbellineMapStates;

// The planet-globe scene: owns every component of the globe and wires them
// together. createScene builds them once on the load thread in a fixed
// order (fonts, map record, sky packs, sun, cameras, effects, materials,
// interface components, starry sky, highlighter); the globe pack itself is
// loaded by the first mode request. The destructor takes the components
// down in the reverse dependency order and takes every participant it gave
// the process-wide power manager out again. The components and the cameras
// are set up in OrbellineComponents.cpp and OrbellineCameras.cpp; the
// scene's tuning reactions, its answers to tuning changes and the mode's own
// values, the keys and the font scale in OrbellineTuning.cpp,
// OrbellineModeValues.cpp, OrbellineInput.cpp and OrbellineFontScaling.cpp.
class COrbelline : public BaseApplication,
                   public Ogre::RenderQueueListener,
                   public CPowerManagerObject,
                   public TuningControl::CChangeHandler
{
public:
    static constexpr size_t kObjectsGroupCount = 12;

    COrbelline();
    ~COrbelline() override;

    bool canPauseWhenStopped() override { return false; }
    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;

    // Loads the globe pack of the current map and mode ("orbelline.SSS" for
    // the high-detail globe, else "orbelline_low.SSS") into the resource
    // group "Orbelline" with its pick objects, path captions, water and
    // material sets. A mode switch calls DestroyModeObjects first.
    virtual void LoadGlobe();
    // Takes down what LoadGlobe made; nothing while no globe is loaded.
    virtual void DestroyModeObjects();

    // Creates the camera manager with the orbital, tour and sky cameras and
    // links their tuning keys; the orbital camera is current after.
    virtual void InitCameras();
    // Asked for every object type before its objects are made.
    virtual bool IsObjectTypeEnabled(unsigned typeId) { return true; }
    virtual bool IsGlobeView() { return true; }
    // The interface and overlay components, then the starry sky.
    virtual void Init();
    // The tour camera's own zoom while it runs, else the stored scale.
    virtual float GetCurrentZoom();

    // A zoom step for the next frame: 1 + d zooms in by d, 1 - d out, from
    // the last step queued; ignored during the tour. The point is not used.
    void OnZoom(float factor, float screenX, float screenY);
    // Applies a scale (-2..2) now and hands it to every layer that follows it.
    void OnScaleChanged(float scale);
    void UpdateScaleDependents(float zoom);
    // A turn of the view about the screen centre, for the next frame.
    void QueueRotation(float angle);
    // True during the tour: the user's navigation is ignored.
    bool IsUserInputBlocked() const;
    // Eases the scale from one value to another (nothing for a change of at
    // most 0.01); any user navigation stops it where it stands.
    void StartScaleAnimation(float from, float to);
    // The grass's alpha at a zoom: clear at -0.75 and below, opaque from -0.25.
    static float GrassAlpha(float zoom);

    // Fills the twelve objects groups from the objects database (once per
    // scene: the first LoadGlobe), with their fonts, captions and neighbours.
    void InitOrbellineObjects();
    // The groups' point symbols and the globe pack's "bb_" and "bb3_" billboards.
    void InitBillboards();
    // Makes the airplanes layer, its lights facing the camera; planes show
    // only in the lit lighting modes (2 and 3).
    void InitFlyingObjects();
    // A new plane's "bb2_" light nodes face the camera until they go.
    void AttachPlaneBillboards(CPlane* plane);
    // Every object's point billboard leaves its group's point set.
    void RemoveGroupPointBillboards();

    // The name of an objects group in its tuning keys ("City" ... "Country";
    // "Unknown" past the twelve).
    static std::string GetObjectsGroupName(size_t index);
    // The pickable types and the path captions shown, from the objects
    // database's answer for the mode and map and from the layers shown.
    void UpdateVisibleObjectTypes();
    // On the political map only the grey version of the disputed territory
    // shows, on every other map only the normal one.
    void ApplyCrimeaVisibility();
    // After the globe pack is loaded: the last pick object of the disputed
    // territory also answers for its region and its country; then the
    // territory's version for the map shows. The loader is not used.
    void RemoveUnusedObjects(CSceneLoader* loader);

    // Lays out the labels of the twelve groups for the view (only when the
    // camera moved or labels changed, with onlyWhenChanged); true when a
    // group changed its visibility.
    bool UpdateObjectsGroups(Ogre::Camera* viewCamera, bool onlyWhenChanged);
    // Lays the labels out until no group changes, at most 10 passes; the
    // number of passes run.
    int RefreshObjectsGroups(Ogre::Camera* viewCamera);
    // The tour's speed for the user's rotation speed under the speed
    // control's value: a slowed frame rate may slow a fast tour, never
    // speed up a slow one.
    static float AutoviewSpeed(float rotation, float speedControl);
    // A path caption group's alpha at a zoom: the minimum alpha at the fade
    // start, the maximum from its end on.
    static float PathCaptionAlpha(float zoom, float fadeStart, float fadeEnd, float minAlpha, float maxAlpha);
    // The latitude and longitude (0..360) in degrees under a point seen from the globe's centre.
    static Ogre::Vector2 ObserverAngles(const Ogre::Vector3& position);
    // Whether the camera moved in the last full frame; one value for every globe.
    static bool& LastCameraMoving();

    // Labels and point symbols take a shade that darkens toward night.
    void UpdateTextShadeColor();
    // The atmosphere halo of the lighting mode faces the camera and bends with its height.
    void UpdateAtmosphereBillboards();
    void UpdateStarrySky();

    // The power manager keeps the scene at full speed while the view changes.
    bool IsAnimating() override { return cameraChanged; }
    bool HasMovingObjects() override { return false; }

    // An option of the host; missing options read as empty.
    std::string Option(const std::string& name) const;

    // A spline object group of the objects database with its path captions.
    struct SplineGroup
    {
        SplineGroup();
        SplineGroup(SplineGroup&&) noexcept;
        ~SplineGroup();
        SplineObjectGroup record;
        std::unique_ptr<CPathCaptions> captions;
    };

    // Owned components, null until the step of createScene that makes them.
    std::unique_ptr<TextureFont> regularFont;
    std::unique_ptr<TextureFont> italicFont;
    std::array<COrbellineObjectsGroup, kObjectsGroupCount> objectsGroups;
    CBillBoard billboards;
    std::unique_ptr<OrbellineMapStates> mapRecord;
    std::unique_ptr<CObjectPicker> objectPicker;
    std::unique_ptr<CCompass> compass;
    std::unique_ptr<CInfoPointer> infoPointer;
    std::unique_ptr<COrbellineMark> mark;
    std::unique_ptr<COrbellineGrid> grid;
    std::unique_ptr<CTimeZonesSystem> timeZones;
    std::unique_ptr<CPlanes> planes;
    std::unique_ptr<CShipControl> shipControl;
    std::unique_ptr<CCurrents> currents;
    std::unique_ptr<COrbellineCameraManager> cameraManager;
    // Held by the camera manager.
    COrbitalControlledCamera* orbitalCamera = nullptr;
    CStarrySkyCamera* skyCamera = nullptr;
    std::unique_ptr<CSun> sun;
    std::unique_ptr<CLightingEffect> lightingEffect;
    std::unique_ptr<CScatteringEffect> scatteringEffect;
    std::unique_ptr<COrbellineMaterialManager> materialManager;
    std::unique_ptr<CObjectHighlighter> highlighter;
    std::unique_ptr<CStarrySky> starrySky;
    std::unique_ptr<COrbellineGrass> grass;
    // Made by LoadGlobe.
    std::unique_ptr<CWater> water;
    // The globe pack's nodes directly under the root, in name order.
    std::vector<std::string> globeNodeNames;
    CObjectPicker::ObjectList pickObjects;
    std::vector<SplineGroup> splineGroups;

    bool sceneCreated = false;
    bool isPhone = false;
    bool isLargeTablet = false;
    bool highTextures = true;
    bool shaderWater = false;
    int lightingMode = 0;
    bool forceSimpleLighting = false;
    bool gridEnabled = true;
    bool timeZonesEnabled = true;
    bool starrySkyEnabled = true;
    bool globeLoaded = false;
    bool labelsEnabled = true;
    bool captionsDirty = true;
    bool markEnabled = true;
    bool cameraChanged = false;
    bool weatherEnabled = false;
    bool planesVisible = false;
    bool shipsVisible = false;
    // Where the mark shows in the last half second of a fly-to: the point
    // the camera flies to (the globe's centre until a flight names one).
    Ogre::Vector3 flyToTarget = Ogre::Vector3::ZERO;
    // The scene's time, at the power manager's time factor.
    LocalClock sceneClock;
    float currentScale = 0.0f;
    Ogre::ColourValue textShadeColor = Ogre::ColourValue::White;
    // Where the sky is seen from (degrees), from the camera's position.
    double observerLatitude = 0.0;
    double observerLongitude = 0.0;
    float atmosphereHeightFactor = 1.0f;
    float scatteringHeightFactor = 1.0f;
    float panFactor = 1.0f;

    struct PanCommand
    {
        float dx;
        float dy;
    };
    struct RotationCommand
    {
        float angle;
        float x;
        float y;
    };
    // The camera requests of this frame, carried out by the next full update.
    std::vector<float> pendingZooms;
    std::list<PanCommand> panCommands;
    std::list<RotationCommand> rotationCommands;

    static constexpr int kScaleIdle = 0;
    static constexpr int kScaleEasing = 6;
    int scaleAnimState = kScaleIdle;
    float scaleAnimStart = 0.0f;
    float scaleAnimTarget = 0.0f;
    float scaleAnimStartTime = 0.0f;
    float scaleAnimationSpeed = 0.4f;
    // The interface's time, running at speed 1 whatever the scene's speed.
    LocalClock interfaceClock;
    // Never changed after construction: the line width of the picker, the
    // grid, the time zones and the info pointer, and the flares' brightness.
    float lineWidthFactor = 1.0f;
    float globeRadius = 18600.0f;
    // Written by the host on the GUI thread, read by the frame.
    std::atomic<float> rotationSpeed{0.1f};
    std::string mode;
    std::string objectsDbPath = "objects.db";

    // --- Tuning, mode values, keys and font scale ---

    // Registers the scene-wide tuning values (fog, mipmap biases, trackpad
    // speeds, radius, mark and atmosphere factors, font paddings and letter
    // spacing) with their links, each of which runs once at once; makes the
    // scene the change handler of its tuning. createScene, after the cameras.
    void AddToTuning();
    // A change of a value of the scene's tuning or of the mode's: the mode's
    // values override the scene's; the scene's keyboard speeds, scale,
    // caption sizes and line interval follow their values.
    void OnChange(TuningControl* control, const std::string& name, float* value) override;
    // The current mode's values file (the mode's name and ".txt") overrides
    // the scene's values; what the previous mode overrode is restored first.
    void LoadModeValues();
    // Gives every value a mode overrode back its own.
    void ResetModeValues();
    // Copies the caption sizes for the window height from tuning into the
    // values every caption reads.
    void LoadFontScalingParameters();
    // The user's font size, 0 (smallest) to 1 (largest).
    void SetFontScale(float setting);
    // Turns the view north up (the sky view: north ahead) and stops a scale animation.
    void ToggleNorthUp();
    // DirectInput key codes, under the host's frame mutex: arrows or W A S D
    // pan, with Shift held they rotate and zoom; plus and minus zoom.
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;

    // The scene's values a mode's values overrode, once each.
    std::vector<std::string> overriddenNames;
    // What each of them held before the mode: a value the values file does
    // not give (a scene default) comes back from here.
    std::map<std::string, float> valuesBeforeMode;
    bool keyUp = false;
    bool keyDown = false;
    bool keyLeft = false;
    bool keyRight = false;
    bool keyZoomIn = false;
    bool keyZoomOut = false;
    bool keyShift = false;
    // "UI.Keyboard.MoveSpeed", ".ScaleSpeed" and ".RotationSpeed".
    float keyboardMoveSpeed = 0.0f;
    float keyboardScaleSpeed = 0.0f;
    float keyboardRotationSpeed = 0.0f;
    // The trackpad's Shift zoom and rotation factors and its scroll speeds
    // (minimum, middle and maximum zoom) on the globe and on the sky map.
    float trackpadShiftZoomSpeed = 0.0f;
    float trackpadShiftRotationSpeed = 0.0f;
    std::array<float, 3> trackpadScrollSpeeds{};
    std::array<float, 3> skyMapScrollSpeeds{};
    float markSkyMapFactor = 1.0f;
    // The custom font factor of the last SetFontScale.
    float fontScale = 1.0f;

protected:
    // The held keys become camera requests: frame step, dt in seconds.
    void StepKeyboardNavigation(float dt);
    void ReadKeyboardSpeeds();
    // Whether the current camera moves (the text and weather biases follow it).
    bool IsCameraMoving() const;
    // The groups' captions again, with their current material.
    void RebuildGroupCaptions();

    // createScene's steps.
    void ReplaceBaseMaterials();
    void ReadDevice();
    void StartPowerManager();
    void OpenObjectsDatabase();
    void LoadFonts();
    void CreateMapRecord();
    void LoadSkyPacks();
    void SetBackground();
    void CreateHighlighter();
    void LoadSplineGroups();
    void PrepareGroupPickObjects();
    // Shows or hides a node with everything below it, when the scene has it.
    void ShowNodeIfPresent(const char* name, bool visible);
    void ShowCrimeaForMap();
    // Adds a city or station with its weather place record.
    void AddPlacedObject(OrbellineObject& object, size_t group, uint64_t cityClass);
    void DeleteWeatherPlaces();

    // The frame's steps.
    void UpdateFrame(const Ogre::FrameEvent& event);
    void UpdateMark();
    void StepScaleAnimation();
    void UpdatePlanes(const CPowerManager& power);
    void UpdateShips();
    void UpdatePathCaptionAlphas();
    void UpdateTimeZones();
    Ogre::Vector3 SunDirection() const;
    // The globe point under a viewport point (0..1, y down), if the globe is there.
    bool GlobeUnderViewportPoint(const Ogre::Vector2& at, Ogre::Vector3& point) const;
    void ProcessCameraCommands();
    void StopUserAnimations();
    void ApplyGrassAlpha(float alpha);

    // Init's steps.
    void InitPicker();
    void InitNavigation();
    void InitWeather();
    void InitGrid();
    void InitTimeZones();
    void InitStarrySky();
    void LinkTourChangeSettings();

    // Takes the object out of the power manager, then deletes it.
    template <typename T>
    void Release(std::unique_ptr<T>& component);

    // --- Atmosphere, fog by zoom, lighting modes, texture quality, mipmap
    // biases and layer options ---
public:
    // The halo of "atmosphere.SSS" for the simple and day-night lighting.
    void CreateSimpleAtmosphere();
    void DestroySimpleAtmosphere();
    // The scattering ring: layers x sectors quads (each clamped to 1..100)
    // from 0.99 of the globe's radius out to (2 x outerFactor - 1) of it.
    void CreateScatteringAtmosphere(int layers, int sectors, float outerFactor);
    // Links the ring to its tuning (which builds it) and makes the lit
    // variants of the grid, the texts and the time zones.
    void InitScattering();
    void InitHeightReduction();
    // Flattens the relief and everything on it by "HeightReductionFactor"; off restores it.
    void SetHeightReduction(bool on);

    // A named fog group: a later group of the same name is dropped. Its zoom
    // levels follow "Fog.<name>.MinStart" ... ".MaxEnd".
    void CreateFogGroup(const std::string& name, std::function<void(const OrbellineFogSettings&)> callback,
                        bool enabled);
    void RemoveFogGroup(const std::string& name);
    // Enables the groups whose whole name matches the pattern, disables the others.
    void EnableFogGroups(const std::string& pattern);
    // Hands every enabled group its fog for the zoom, then writes the lit
    // modes' fog constants into the scene's entities.
    void UpdateFogGroups(float zoom);

    // 1 simple, 2 day-night, 3 scattering (always 1 while forceSimpleLighting).
    void SetLightingMode(int mode);
    // Reloads the large textures (and the sky's) at the other quality.
    void SetTexturesQuality(bool high);

    // Writes a bias into the materials of a category (0 base, 1 text, 2
    // points, 3 buildings, 4 weather, 5 rotating objects, 6 stars, 7 animal
    // models, 8 trees).
    void SetMipmapBias(float bias, int category);
    // The mode-dependent categories again, from the mode's values where it has them.
    void ApplyMipmapBiases();
    // The text and weather biases of a moving or a still camera.
    void ApplyMovingBiases(bool moving);

    void SetMapSymbolsVisible(bool visible);
    void SetCurrentsVisible(bool visible);
    void SetWeatherEnabled(bool enable);
    void SetGridVisible(bool visible, bool animated);
    void UpdateArcticStars();
    // Switching on keeps an existing layer when keepExisting is set; without
    // a layer it is made in either case.
    void SetCloudsEnabled(bool enable, bool keepExisting);
    virtual void SetSkyOptions(bool detailed, bool flag);
    virtual void SetLensFlaresEnabled(bool enable);

    // The sun's flares before the sky's last queue; the time zones and the
    // highlight drawn where the stencil marks the globe.
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    // Not owning: null while that atmosphere does not exist.
    Ogre::SceneNode* simpleAtmosphereNode = nullptr;
    Ogre::SceneNode* scatteringAtmosphereNode = nullptr;
    bool scatteringReady = false;
    bool heightReductionOn = false;
    float heightReductionFactor = 1.0f;
    std::map<std::string, OrbellineFogGroup> fogGroups;
    std::unique_ptr<CSimpleClouds> clouds;
    bool cloudsKeepExisting = false;
    // Null until the weather layer is made.
    std::unique_ptr<CWeather> weather;
    CObjectPicker::ObjectList currentsPickObjects;
    // Star markers of the modes that show with the arctic stars.
    std::vector<std::string> extraStarMarkers;
    // The text and weather biases of a moving and a still camera.
    float textMovingBias = 0.0f;
    float textStillBias = 0.0f;
    float weatherMovingBias = 0.0f;
    float weatherStillBias = 0.0f;
    // The current mode's own values, when it has a file of them.
    std::unique_ptr<TuningControl> modeValues;

protected:
    // The lit modes' fog constants into every entity's vertex programs.
    void WriteFogConstants();

    // --- Thematic modes and the weather captions' unit ---
public:
    // Whether LoadGlobe takes the high-detail globe: the material manager's
    // flag, false without a material manager.
    bool IsHighDetailGlobe() const;
    // Shows the temperatures in Celsius or Fahrenheit; the weather captions
    // are rebuilt at once. Without a weather layer only a log line.
    void SetUseCelsius(bool useCelsius);
    // Leaves the current mode and enters the named one with the map kind
    // (1 physical, 2 political, 3 vegetation, 4 languages). The current name
    // changes nothing, not even the map kind; a name that is no mode ("")
    // enters nothing. Under the host's frame mutex.
    virtual void SetMode(const std::string& mode, int mapKind);

    // --- What every mode's load and unload share ---

    // A low-detail globe mode's first load steps: the high-detail flag is
    // saved and cleared (a high-detail globe is unloaded), then the mode's
    // values and, when no globe is loaded, the low-detail globe.
    void EnterLowDetailGlobe();
    // Its last unload steps: the mode's group and values go, the flag comes
    // back, and with it set the low-detail globe is unloaded for the next mode.
    void LeaveLowDetailGlobe(const std::string& group);
    // The mode's values file, then the globe when none is loaded.
    void LoadModeValuesAndGlobe();
    // Destroys the mode's resource group and deletes its values.
    void DestroyModeGroupAndValues(const std::string& group);
    // Readies a loader for a mode pack: the group (made when missing) and
    // copies of the map record's suffix and mode code; the texture loader
    // shrinks large textures unless highTextures is set.
    void PrepareModeLoader(OrbellineSceneLoader& loader, const std::string& group);
    // A "bb_" letter of a mode pack faces the camera about its axis and is
    // listed for the mode's unload.
    void AddLetterBillboard(Ogre::SceneNode* node);
    // Every listed letter leaves the billboards; the list empties.
    void RemoveLetterBillboards();
    // With a picker the mode's pick helpers (entities matching pattern)
    // become its pick objects, listed for its unload; without one they pick
    // nothing and are hidden, being shapes never meant to be seen.
    void PrepareModePickHelpers(const std::string& pattern, CObjectPicker::ObjectList& modePickObjects);
    // The mode's pick objects leave the picker, then its hit list and the
    // mode's list are emptied.
    void RemoveModePickObjects(CObjectPicker::ObjectList& modePickObjects);
    // Every entity of every level of a mode's merged objects takes the fog
    // on its first sub-entity's first pass.
    static void ApplyEntitiesFog(const OrbellineEntitiesManager& manager, const OrbellineFogSettings& fog);
    // The same on every sub-entity, sparing depth-only techniques
    // (ApplyFogToEntity): the trees' and the people's fog.
    static void ApplyFogToEntities(const OrbellineEntitiesManager& manager, const OrbellineFogSettings& fog);

    // The user's high-detail flag while a low-detail globe mode is current.
    bool savedHighDetailGlobe = false;
    // The letter billboards the current mode added.
    std::vector<std::string> letterBillboardNames;

    // --- Faunelle mode ---

    // Enters the mode: the low-detail globe with the mode's values, its
    // wildlife and reefs merged, its pick helpers, material sets and fog.
    void LoadFaunelle();
    // Leaves it: everything LoadFaunelle made goes, then the globe's detail
    // comes back as the user chose it.
    void UnloadFaunelle();
    // Loads "faunelle<suffix>.SSS" ("_LOD" for an empty suffix), and the pole
    // letters while no letter is shown, into a new entity manager that
    // merges the models and reefs; the pack's "bb_" nodes become letters.
    void LoadFaunelleScene(const std::string& suffix);
    // The mode's two fog groups, the simple lighting's and the lit ones',
    // both fogging the merged models and reefs.
    void SetupFaunelleFog();
    // A frame step: every entity manager that exists shows what the camera
    // sees at the zoom.
    void UpdateEntityManagers(Ogre::Camera* viewCamera, float zoom);

    // The mode's merged models and reefs; null outside the mode.
    std::unique_ptr<OrbellineEntitiesManager> faunelleEntities;
    CObjectPicker::ObjectList faunellePickObjects;

    // --- Marvessa mode ---

    // Landmarks on the globe of the user's detail: the buildings merged per
    // material, their pick helpers, the routes and animated objects, the
    // airplanes and the ships, 3 s into their routes.
    void LoadMarvessa();
    // Takes down everything LoadMarvessa made; the globe stays.
    void UnloadMarvessa();
    // The ships pack into "Marvessa" and the ship control, the ships advanced
    // 100 frames of 0.03 s so that the mode starts with them under way.
    void LoadShips();
    // The buildings' fog groups, and the airplanes' when there are planes.
    void SetupMarvessaFog();

    // Null outside the mode.
    std::unique_ptr<OrbellineEntitiesManager> buildingsManager;
    CObjectPicker::ObjectList marvessaPickObjects;

    // --- Sky Map view ---

    // The sky seen by the observer on the globe: the sky's constellations
    // with their stars, figures, artwork and names, its pick objects in the
    // scene's picker, the sky camera in its upright view and the sky-map
    // grid (in the sky's caption font) fading in while the globe's grid
    // fades out. Nothing without the starry sky (the reduced globe).
    void EnterSkyMap();
    // Back to the globe camera; the sky-map grid goes, with its pick
    // objects, then the sky's constellations, pick objects and captions, and
    // the globe's grid and stars show as they did before.
    void LeaveSkyMap();

    // Null outside the view.
    std::unique_ptr<CStarrySkyGrid> skyGrid;
    // The globe grid's visibility when the view was entered.
    bool gridVisibleBeforeSkyMap = false;

protected:
    // The buildings of the loader's nodes merged into "Build_EEM_" entities.
    void MergeBuildings(const OrbellineSceneLoader& loader);
    // The statue, landmark and landmark-route helpers become pick objects.
    void PrepareMarvessaPickObjects();
    // The named routes read their alpha mask from the second texture set.
    void UseSecondTextureSet(const std::string& objectName);
    // The planes take the picker; every plane is picked.
    void InitMarvessaPlanes();
    // The buildings' fog on every building and rotating node's first pass.
    void ApplyBuildingsFog(const OrbellineFogSettings& fog);

    // --- Marvessa routes and animated objects ---
public:
    // The Marvessa pack's objects that need more than merging, set up after
    // the pack is loaded, in this order: the wheels and other "Rotation_"
    // nodes turn at their "Rotation.<name>Speed"; the Las Vegas fountain
    // pulses by noise ("Noise.Fountain.*"); the "Build" nodes draw in their
    // queues (foam below, transparent glass after the opaque buildings), the
    // Texas pumps nod and the "bb_" letters face the camera; every route gets
    // its own material clone, its colour "Routes.<name>.r/g/b/a" and the
    // shared "Atmosphere.Lighting.RoutesShade". Scene data they cannot use
    // (a node without an object, an entity without a material) is skipped
    // with a log line.
    void InitRotationObjects();
    void InitFountain();
    void InitBuildingNodes();
    void InitRoutes();
    // Takes down what the four made, except the nodes themselves: the links,
    // the rotating and animated objects with the scene-object manager, the
    // fountain's modifiers and the building nodes.
    void ClearMarvessaObjects();
    // One full frame of the rotating objects and the pumps: v is the speed
    // control's value, dt the frame time (s), clockSpeed the scene clock's speed.
    void StepMarvessaObjects(float speedControl, float dt, float clockSpeed);

    struct BuildingNode
    {
        Ogre::SceneNode* node;
        // Its material blends (buildings); always true for routes.
        bool transparent;
    };
    struct RotatingObject
    {
        Ogre::SceneNode* node;
        // Radians per second at speed-control value 1.
        float speed;
    };
    // The targets of the buildings fog.
    std::vector<BuildingNode> buildingNodes;
    std::vector<RotatingObject> rotatingObjects;
    // The pumps' arms; owned by the scene-object manager.
    std::vector<NodeObject*> animatedNodeObjects;
    // Also in nodeModifiers with the fountain's node.
    std::vector<std::shared_ptr<CNoiseScaling>> noiseModifiers;
    std::vector<TuningControl::TLinkId<1>> rotationLinks;
    std::vector<TuningControl::TLinkId<3>> fountainLinks;
    std::vector<TuningControl::TLinkId<4>> routeLinks;

protected:
    // Starts every pump arm of the dummy "Pump_Dummy01_<rest>" (the nodes
    // named "Pump_...<rest>..." less their last five letters) with one
    // random loop limit 0 to 2, and draws them with the buildings.
    void StartPumps(const std::string& rest);
    // The route's own copy of its material, numbered anew every time.
    void CloneRouteMaterial(Ogre::Entity* entity);
    // The shared shade and the route's colour, applied at once.
    void LinkRouteColours(const std::string& name);

    // --- Florique mode and the grass ---
public:
    // Enters the mode on the low-detail globe: fresh tree managers, the
    // trees and the grass of the suffix, their material sets and fog groups.
    void LoadFlorique(const std::string& suffix);
    // Leaves it: pick objects, letters, fog groups, grass, managers, their
    // materials, nodes and group go; the user's globe detail comes back.
    void UnloadFlorique();
    // The letters, the pick helpers and the trees of the suffix: ready-made
    // from the three geometry caches when all of them load, else merged from
    // the tree pack.
    void LoadTrees(const std::string& suffix);
    // The trees' wind: every tree program takes the scene clock's time.
    // Once a frame.
    void UpdateTreesTime();
    // Replaces the grass: its areas from the grass cache "grass<suffix>.bin"
    // of the cache folder, else made from the pack "grass<suffix>.SSS" (its
    // sample, then the region surfaces in order up to the first missing)
    // and cached. A cache that is damaged or of another version is logged
    // and made again. Without the sample the grass stays without areas.
    void LoadGrass(const std::string& suffix);
    // The grass shows on the physical map only; the map applier calls it.
    void UpdateGrassVisibility();
    // The grass's areas from its cache; false (logged unless missing) when
    // the cache is missing, damaged or of another version.
    bool ReadGrassCache(const std::string& path, const std::string& group);
    // The grass's areas from its pack; false without the blade sample.
    bool MakeGrassAreas(const std::string& suffix, const std::string& group);
    // Sorts the tree pack's entities under the root into the three managers,
    // their materials made from the tree templates, and merges them.
    void MergeTreePack();

    // Null outside the Florique mode.
    std::unique_ptr<TreesEntityManager> treeCrowns;
    std::unique_ptr<TreesEntityManager> treeBranches;
    std::unique_ptr<OrbellineEntitiesManager> treeTrunks;
    CObjectPicker::ObjectList floriquePickObjects;

    // --- Civitane mode ---
public:
    // Enters the mode on the low-detail globe: "people_LOD.SSS" into the
    // group "Civitane", its figures merged by the people manager, the parks'
    // tree crowns lightmapped, the "HPPL_" helpers made pick objects, the
    // material sets, the grass and the fog.
    void LoadCivitane();
    // Takes down everything LoadCivitane made, then the low-detail globe.
    void UnloadCivitane();
    // "Default.People" (simple lighting) and "Scattering.People" (the lit
    // modes) fog the merged figures of every level.
    void SetupCivitaneFog();
    // The fog onto every sub-entity's first pass; a depth-only technique
    // ("depthCheck" without programs) is left alone.
    static void ApplyFogToEntity(Ogre::Entity& entity, float start, float end, const OrbellineFogSettings& settings);

    // The merged figures; null outside the mode.
    std::unique_ptr<OrbellineEntitiesManager> peopleManager;
    CObjectPicker::ObjectList civitanePickObjects;
};
}
