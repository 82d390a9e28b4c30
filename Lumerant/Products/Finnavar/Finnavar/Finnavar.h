#pragma once

#include "Finnavar/Fish/PilotFishSchool.h"
#include "Finnavar/Fish/RemoraSchool.h"
#include "Finnavar/Scene/SceneSet.h"
#include "Finnavar/Units/FinnavarManager.h"

#include "Marivelle/Camera/MechFishCameraControl.h"
#include "Marivelle/Plankton/Plankton.h"
#include "Marivelle/SunRays/OceanSunRays.h"
#include "Marivelle/Water/CWater.h"

#include <BaseApplication.h>
#include <CNoiseRotationManualTime.h>
#include <CNoiseTranslationManualTime.h>

#include <OgreMaterial.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GrassController;
class LeafController;

namespace Marivelle3D
{
class BoidArea;
}

namespace Finnavar3D
{
// The underwater scene: a camera drifting through open water over one of four
// seabeds, shark units swimming in depth levels, plankton and the surface
// seen from below. The seabed and the shark species are exchangeable scene
// sets chosen by the options "PondNumber" and "SharkNumber"; a later species
// choice is exchanged behind a fade into the fog colour. Built by the open
// sea's blocks (camera control and fader, units, water, plankton).
//
// createScene runs on the host's load thread, frameUpdate on its render
// thread under the frame mutex; the host's settings handler writes the
// feature flags and change requests from the GUI thread (atomics, consumed by
// the next first-window frame) and changes the shark set under the frame
// mutex. Finnavar.cpp: set-up and frame; FinnavarCameras.cpp: cameras;
// FinnavarUnits.cpp: the shark population and its stepping;
// FinnavarSceneSets.cpp: the exchangeable sets; FinnavarSurroundings.cpp:
// the steps of the set-up and frame that belong to the scene's surroundings;
// FinnavarSchools.cpp: the schools of small fish; FinnavarLights.cpp: lights,
// ambient colours and fog; FinnavarCaustics.cpp: the caustics;
// FinnavarSounds.cpp: the sounds.
class CFinnavar : public BaseApplication
{
public:
    // A school of small fish under the name of its entity and node.
    struct SchoolRecord
    {
        SchoolRecord(std::unique_ptr<Marivelle3D::BoidArea> school, std::string schoolName);
        SchoolRecord(SchoolRecord&&) noexcept;
        SchoolRecord& operator=(SchoolRecord&&) noexcept;
        ~SchoolRecord();
        std::unique_ptr<Marivelle3D::BoidArea> area;
        std::string name;
    };

    CFinnavar();
    ~CFinnavar() override;

    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;

    // Sounds: the "Music" and "Bubbles" loops, started on the first frame
    // (each only while its channel is audible); the listener follows the camera.
    bool initSoundManager() override;
    void updateSoundGroups() override;
    void setMusicVolume(float volume) override;

    // Cameras.
    void InitCameras();
    void InitCameraList();
    void InitControlledCamera();
    // The vertical field of view of camera from the scene file's, by the main
    // camera's aspect ratio ("Camera.Aspect_<row>.FOVScale"); a missing or
    // non-positive factor keeps the scene file's.
    void ApplyAspectFovScale(Ogre::Camera* camera);
    void InitCameraCylinder();

    // Units.
    void InitUnits();
    // The frame's unit steps (SplitFrameIntoSteps); the last gets the camera.
    void UpdateUnits(const Ogre::FrameEvent& event);
    void InitUnitClones();
    void RegisterUnitNodes(SceneSet& set);
    void InitUnitObstacles();
    void PrecalculateUnits();

    // Scene sets.
    void InitReloadableScenes();
    // Chooses a row of a set: the first choice loads at once, a later one
    // behind the fader's cover. GUI thread under the frame mutex, or the
    // scene's own threads.
    void ChangeSceneSet(int number, const std::string& setName);
    // Exchanges a set's content; the fader calls it at full cover.
    void ReloadSceneSet(const std::string& setName);
    void CollectSceneTimeMaterials();
    void UpdateSceneTimeMaterials();

    // The scene's surroundings: schools, companions, lights, grass, leaves,
    // caustics; each a step of the set-up or of a set exchange.
    void InitSunRays();
    void InitBoids();
    // A school for the entity and node called name; false without the entity.
    bool CreateSchool(const std::string& name);
    // A clone of the template with the source's textures and the animated
    // caustics of "Ray 01" on its "Projection" units; answers its new name.
    std::string InitBoidsMaterial(const std::string& templateName, const std::string& sourceName);
    void InitRemoras();
    void InitPilotFish();
    void InitAmbientColours();
    void LinkLightSettings();
    void ApplyLightSettings();
    void InitMipMapBiases();
    void InitGrass();
    void InitLeaves();
    void InitBottomCaustics();
    // The entity wears the caustic clone of its material ("<material>_Caustic",
    // made once from "CausticRock" or, for three texture units,
    // "CausticRock_alpha"); an entity whose material fits neither keeps it.
    void InitCausticObject(const std::string& entityName);
    void ApplySceneParameters();
    void ApplyBumpParameters();
    void LoadSchoolParameters();
    void InitSchoolObstacles();
    void ClearSchoolObstacles();

    const std::map<std::string, SceneSet>& GetSceneSets() const { return m_SceneSets; }
    const std::vector<SchoolRecord>& GetSchools() const { return m_Schools; }
    const std::string& GetSchoolMaterial() const { return m_SchoolMaterial; }
    PilotFishSchool& GetPilotFish() { return m_PilotFish; }
    RemoraSchool& GetRemoras() { return m_Remoras; }
    const GrassController* GetGrass() const { return m_Grass.get(); }
    const LeafController* GetLeaves() const { return m_Leaves.get(); }
    bool SchoolsCreated() const { return m_SchoolsCreated; }
    bool RemorasCreated() const { return m_RemorasCreated; }
    bool PilotFishCreated() const { return m_PilotFishCreated; }
    FinnavarManager& GetUnits() { return m_Units; }
    Marivelle3D::MechFishCameraControl& GetCameraControl() { return m_CameraControl; }
    const std::string& GetCameraCylinderName() const { return m_CameraCylinderName; }
    float GetSceneTime() const { return m_SceneTime; }
    const std::vector<Ogre::MaterialPtr>& GetSceneTimeMaterials() const { return m_SceneTimeMaterials; }
    const std::vector<Ogre::MaterialPtr>& GetBottomCausticMaterials() const { return m_BottomCausticMaterials; }
    const Marivelle3D::CWater& GetWater() const { return m_Water; }
    const Marivelle3D::Plankton& GetPlankton() const { return m_Plankton; }
    const Ogre::Vector2& GetCausticOffset() const { return m_CausticOffset; }

    // Written by the host (GUI thread), read by the frame.
    std::atomic<bool> useStaticCamera{true};
    std::atomic<bool> schoolsEnabled{true};
    std::atomic<bool> grassEnabled{true};
    std::atomic<bool> remorasEnabled{true};
    std::atomic<bool> pilotFishEnabled{true};
    std::atomic<bool> musicEnabled{true};
    std::atomic<bool> ambientEnabled{true};
    std::atomic<bool> grassChangeRequest{false};
    std::atomic<bool> schoolsChangeRequest{false};
    std::atomic<bool> remorasChangeRequest{false};
    std::atomic<bool> pilotFishChangeRequest{false};
    // The loops start with the first sound update.
    bool soundStartPending = true;
    bool halfTextures = false;
    bool bumpEnabled = true;
    bool leavesEnabled = true;

private:
    // An option read as OGRE reads a boolean; missing or not a boolean: false.
    bool BoolOption(const std::string& name);
    void InitPlankton();
    void ConsumeChangeRequests();
    void UpdateSchools(float dt);
    void ShowSchools(bool visible);
    void ShowGrass(bool visible);
    // The companions leave the sharks before an exchange and join the new ones after it.
    void ReleaseCompanions();
    void JoinCompanions();
    // Set exchange steps.
    void ReplaceSetScene(SceneSet& set);
    void LoadSetValues(SceneSet& set);
    void ApplySetOceanTextures(SceneSet& set);
    void ReleaseBottomSet(SceneSet& set);
    void InitBottomSet();
    void ReleaseSpeciesSet();
    static void ReleaseMaterialTextures(const Ogre::MaterialPtr& material);
    // The materials of the first shark and its eye, of the first remora and
    // pilot fish, and of every school's batches.
    std::vector<Ogre::MaterialPtr> SharkMaterials() const;
    std::vector<Ogre::MaterialPtr> CompanionMaterials() const;
    std::vector<Ogre::MaterialPtr> SchoolMaterials() const;
    // The caustic offset from its values (0.05 each when missing).
    void ReadCausticOffset();
    // The caustic camera's window and the caustic offset from their values,
    // also into the unit manager.
    void ReadCausticProjection();
    // The caustic camera's projection and the offset into the pass's vertex program.
    void SetCausticProjection(Ogre::Pass* pass);

    std::string m_CameraCylinderName;
    CNoiseTranslationManualTime m_Main1Translation;
    CNoiseRotationManualTime m_Main1Rotation;
    CNoiseTranslationManualTime m_Main2Translation;
    CNoiseRotationManualTime m_Main2Rotation;
    Marivelle3D::MechFishCameraControl m_CameraControl;
    std::map<Ogre::Camera*, float> m_UnscaledFOV;
    Marivelle3D::Plankton m_Plankton;
    Marivelle3D::OceanSunRays m_SunRays;
    Ogre::Vector2 m_CausticOffset{0.05f, 0.05f};
    // A scene without its caustic camera says so once.
    bool m_CausticCameraMissingLogged = false;
    std::vector<SchoolRecord> m_Schools;
    std::string m_SchoolMaterial;
    bool m_SchoolsCreated = false;
    FinnavarManager m_Units;
    RemoraSchool m_Remoras;
    PilotFishSchool m_PilotFish;
    bool m_RemorasCreated = false;
    bool m_PilotFishCreated = false;
    std::unique_ptr<GrassController> m_Grass;
    std::unique_ptr<LeafController> m_Leaves;
    Marivelle3D::CWater m_Water;
    std::map<std::string, SceneSet> m_SceneSets;
    float m_SceneTime = 0.0f;
    std::vector<Ogre::MaterialPtr> m_SceneTimeMaterials;
    std::vector<Ogre::MaterialPtr> m_BottomCausticMaterials;
};
}
