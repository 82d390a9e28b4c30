#pragma once

#include "Town/Lights/LightSystem2.h"
#include "Town/Scene/TownBase.h"

#include <Common/Effects/ParticleLights/ParticleLights.h>
#include <Common/Effects/Snowfall/Snowfall.h>
#include <Common/Effects/Snowsparkles.h>
#include <Common/Modifiers/NodeModifierSet.h>
#include <Common/Tuning/FrameLinkQueue.h>

#include <OgreMovableObject.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CStarrySky;
class ProjectedShadowPass;
class UnitBlobShadows;

// The snowy town at night: the town base with Lua pedestrians on the
// walkways, the park, the helipad and the station platforms, skaters on the
// ice rink, a starry sky with the moon and its glow behind the town, falling
// snow and glittering snow surfaces, garland lights, blob shadows under the
// pedestrians, reflecting rails and ice, rocking yachts and the sounds of the
// waterfalls, the river, the sea and the carols. Its lights are grouped:
// each group lights only the objects whose light mask shares a bit with the
// group's (tunnel 2, vehicles 4, units 8, ice 16, rails 32). Set up on the
// host's load thread, updated on its render thread; once it is built, its
// tuning links run there too, at the start of the frame after a change.
class Quessaly : public Town3D::TownBase,
                 public ParticleLights,
                 public Snowfall,
                 public Snowsparkles,
                 public Town3D::LightSystem2,
                 public Ogre::MovableObject::Listener
{
public:
    static constexpr uint32_t kTunnelLightMask = 2;
    static constexpr uint32_t kVehicleLightMask = 4;
    static constexpr uint32_t kUnitLightMask = 8;
    static constexpr uint32_t kIceLightMask = 16;
    static constexpr uint32_t kRailLightMask = 32;

    Quessaly();
    ~Quessaly() override;

    void InitSounds() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // Consumes "Groups with fade:" and records "Groups with music:".
    bool ParseCameraGroupLine(const std::string& line, const std::vector<int>& numbers) override;
    // The town's camera change, and the skaters' scripts are told too.
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    void InitSky() override;
    void InitUnit(CUnit* unit, uint32_t lightMask, const std::vector<Ogre::SceneNode*>& lookTargets,
                  bool collectPelvis) override;
    void InitUnits() override;
    void UpdateUnits() override;
    // The town's car materials, then the vehicle light mask.
    void InitCarObject(Ogre::Entity* entity) override;
    // The snowfall, then its colour gradient and fade planes linked to tuning.
    void InitSnowfall(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::Camera* camera) override;

    void OnGroupedLight(Ogre::Light* light, const std::string& group) override;
    void OnSunLight(Ogre::Light* light) override;

    // The moon glow's queue (62) is drawn at the far depth through the display's camera.
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    // The ice rink's lights: the "icerink" group, farthest from the camera first.
    const Ogre::LightList* objectQueryLights(const Ogre::MovableObject* object) override;

    const std::set<int>& GetMusicCameraGroups() const { return m_musicCameraGroups; }
    const std::vector<Ogre::SceneNode*>& GetPelvisNodes() const { return m_pelvisNodes; }
    const UnitController* GetSkaterController() const { return m_skaterController.get(); }
    const CStarrySky* GetStarrySky() const { return m_starrySky.get(); }
    const ProjectedShadowPass* GetShadowPass() const { return m_shadowPass.get(); }
    const std::vector<ModifierBinding>& GetModifierBindings() const { return m_modifierBindings; }
    const std::vector<std::pair<Ogre::Node*, ObjectModifier*>>& GetNodeModifiers() const { return nodeModifiers; }

    // The start offsets of the yachts' noise: raised by 10000 for every node
    // given modifiers, never reset in the process. Double, so that it keeps
    // counting exactly however often the scene runs.
    static double& YachtNoiseOffset();

protected:
    // The skaters on the ice rink ("IceRink.lua", no navigation surface).
    void InitSkaters();
    // The pedestrians of one enclosed surface, when the scene has it.
    void InitEnclosedUnits(const std::string& surface, bool collectPelvis);
    void InitProjectionShadows();
    void UpdateProjectionShadows();
    void InitRails();
    void InitIce();
    void InitYachts();
    void AddTransRotModifiers(Ogre::SceneNode* node, const std::string& prefix);
    void InitLocalSounds();
    // The fire engine's paint replaces what lies behind it.
    void InitFiretruck();
    // Links the reflection and specular constants of a cloned material below the prefix.
    void LinkReflection(const std::string& material, const std::string& prefix);

    std::set<int> m_musicCameraGroups;
    std::unique_ptr<UnitController> m_skaterController;
    std::unique_ptr<CStarrySky> m_starrySky;
    bool m_projectionShadowsEnabled = true;
    std::unique_ptr<ProjectedShadowPass> m_shadowPass;
    std::unique_ptr<UnitBlobShadows> m_unitShadows;
    // The pass the receivers project, kept so that a frame makes no list.
    std::vector<ProjectedShadowPass*> m_projectedPasses;
    Ogre::Entity* m_shadowReceiver = nullptr;
    std::vector<Ogre::SceneNode*> m_pelvisNodes;
    Ogre::LightList m_iceLights;
    NodeModifierSet m_yachtModifiers{nodeModifiers};
    // Last, so that it leaves the tuning tree before the objects the links touch go.
    FrameLinkQueue m_frameLinks;
};
