#pragma once

#include "Common/Effects/Waterfall.h"
#include "Common/Effects/WatermillWater.h"
#include "Common/LMBaseApplication.h"

#include <CSceneLoader.h>

#include <memory>
#include <string>
#include <vector>

class CFishBoidArea;

namespace Garden
{
// The scene base of the gardens: one scene pack (its host names it), a
// waterfall with two foam layers in front of its stone walls, a pond
// ("Water01") that mirrors the garden, schools of fish ("FishGroup01", ...,
// from "Fish01.SSS") that swim below the surface and show only through it,
// and the music, the ambience and the waterfall's sound at
// "Dummy_sound_waterfall01". Made on the GUI thread by its host; set up on
// the load thread, advanced on the render thread under the frame mutex.
class GardenBase : public LMBaseApplication, public CSceneLoader::Delegate
{
public:
    GardenBase();
    ~GardenBase() override;

    GardenBase(const GardenBase&) = delete;
    GardenBase& operator=(const GardenBase&) = delete;

    // False without a scene pack.
    bool LoadScene() override;
    bool InitScene() override;
    void InitSounds() override;
    // The waterfall, the water and, once a frame, the fish.
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // Further windows of a frame: the waterfall's and the water's textures for their camera.
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;

    // The falling water's material and its rocks ("Waterfall01...") need tangents.
    bool NeedsTangents(const std::string& materialName) override;

    const WatermillWater& GetWater() const { return m_water; }
    const Waterfall& GetWaterfall() const { return m_waterfall; }
    const std::vector<std::shared_ptr<CFishBoidArea>>& GetFishAreas() const { return m_fishAreas; }

    // Set by the host before the scene is made; empty for no skybox pack.
    void SetSkyboxFile(const std::string& file) { m_SkyboxFile = file; }
    std::string m_sceneFile;
    bool m_useRefractionDefines = false;
    bool m_boidsEnabled = true;
    // Empty for no waterfall sound.
    std::string m_waterfallSoundFile = "river_flow_mono.ogg";

protected:
    // Before InitScene: the waterfall refracts little ("RefractIntensity"
    // 0.03, "DepthAttenuation" 0.5), whatever the values file says.
    void SetGentleRefraction();

    Waterfall m_waterfall;
    WatermillWater m_water;
    std::vector<Ogre::Entity*> m_fishTemplates;
    std::vector<std::shared_ptr<CFishBoidArea>> m_fishAreas;

private:
    void InitWaterfall();
    void InitWater();
    void InitBoids();
    // The waterfall's and the water's textures for the window's camera.
    void UpdateWaterTextures();
    // Adds groups up to the count; a smaller count keeps every group.
    void SetFishGroupCount(float count);
    void CreateFishGroup(const std::string& name);
    // A sound of the resource groups, or null when the file is missing or does not load.
    OgreBASS::CSound* CreateGardenSound(const std::string& name, const std::string& file, bool positioned);
};
}
