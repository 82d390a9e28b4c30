#pragma once

#include "Marivelle/SunRays/OceanSunRayInstanced.h"

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class InstancedGeometry;
class TuningControl;

namespace Marivelle3D
{
// Shafts of sunlight hanging from the ocean surface: copies of the scene's
// template shaft "bb_Ray01" in one instanced batch, each placed at random in
// front of the camera and turned about its long axis toward it, fading in
// over 0.5 s, breathing a little in size, fading out over the last 0.5 s of
// its life and taken back when it dies or stays out of the visibility
// camera's view for more than 0.1 s, to reappear elsewhere in the same frame.
// It also scrolls the orthographic projection of the caustic camera
// "Camera_caustic_projection01" through which the rays' animated caustic
// texture is projected. Made while the scene is built (Init), updated by the
// scene's frame (Update, then UpdateShaderParams). Seconds, scene units.
class OceanSunRays
{
public:
    OceanSunRays();
    ~OceanSunRays();
    OceanSunRays(const OceanSunRays&) = delete;
    OceanSunRays& operator=(const OceanSunRays&) = delete;

    // Reads the parameters (prefix + ".SunRays..." when the prefix is not
    // empty, the "Caustic." and "Ambient.SunRays." values), makes the caustic
    // camera orthographic, the rays' material and the batch of rays. Without
    // "bb_Ray01" it logs and only the caustic scroll runs. The visibility
    // camera must be set before the first Update.
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& prefix);
    // Ages, fades and takes back the rays, brings new ones in front of the
    // camera and scrolls the caustic projection.
    void Update(Ogre::Camera* camera, float dt);
    // Sends the alpha values, the projection and the colour to the material.
    void UpdateShaderParams();
    // Reads the colour factor again from "Ambient.SunRays.r/g/b".
    void LinkAmbientSettings();

    // The camera the rays are tested against; not owned.
    Ogre::Camera* visibilityCamera = nullptr;

    uint32_t GetNumberOfRays() const { return m_NumberOfRays; }
    const std::list<std::shared_ptr<OceanSunRayInstanced>>& GetActiveRays() const { return m_ActiveRays; }
    const std::list<std::shared_ptr<OceanSunRayInstanced>>& GetFreeRays() const { return m_FreeRays; }
    const std::vector<float>& GetAlphaValues() const { return m_AlphaValues; }
    const InstancedGeometry* GetGeometry() const { return m_Geometry.get(); }
    const Ogre::MaterialPtr& GetRayMaterial() const { return m_RayMaterial; }
    Ogre::Camera* GetCausticCamera() const { return m_CausticCamera; }
    const Ogre::Matrix4& GetBaseProjection() const { return m_BaseProjection; }
    float GetTime() const { return m_Time; }

private:
    void LoadParameters(const std::string& prefix);
    void SetupRayMaterial(Ogre::Entity* rayEntity);
    // Fades one active ray; true when it died.
    bool Age(OceanSunRayInstanced& ray, float dt);
    // Brings the last free ray to a new place in front of the camera.
    void Appear(Ogre::Camera* camera, float lifeTime);
    float Parameter(const std::string& name, float defaultValue) const;

    std::unique_ptr<InstancedGeometry> m_Geometry;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_CausticCamera = nullptr;
    Ogre::Matrix4 m_BaseProjection = Ogre::Matrix4::IDENTITY;
    Ogre::Entity* m_RayEntity = nullptr;
    Ogre::MaterialPtr m_RayMaterial;
    TuningControl* m_Tuning = nullptr;
    float m_ShowTimeFrom = 2.0f;
    float m_ShowTimeTo = 4.0f;
    float m_AppearAreaWidth = 250.0f;
    float m_AppearMinDistance = 200.0f;
    float m_AppearMaxDistance = 500.0f;
    uint32_t m_NumberOfRays = 20;
    std::list<std::shared_ptr<OceanSunRayInstanced>> m_ActiveRays;
    std::list<std::shared_ptr<OceanSunRayInstanced>> m_FreeRays;
    float m_Time = 0.0f;
    float m_FramesPerSecond = 32.0f;
    Ogre::ColourValue m_ColourFactor{0.25f, 0.25f, 0.25f, 1.0f};
    Ogre::Vector2 m_TexCoordMotion = Ogre::Vector2::ZERO;
    std::vector<float> m_AlphaValues;
    float m_ProjectionWidth = 0.0f;
    float m_ProjectionHeight = 0.0f;
};
}
