#pragma once

#include "PoseUpdater.h"
#include "WaterBumpLayers.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgrePlane.h>
#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>
#include <OgreVector.h>

#include <list>
#include <string>

// Drives the material of one animated water surface: a per-instance clone of
// a base water material whose programs get scrolling bump offsets, fog,
// reflection, refraction, specular and projection constants, and whose units
// "Bump", "Diffuse", "Reflection", "Refraction", "Specular" and "Depth" get
// the owner's textures and a depth texture drawn here ("WaterDepth", the
// registered depth objects only). Every constant is a tuning parameter below
// the owner's prefix. The owner clones the material first, binds textures,
// the entity and the depth texture, tunes it, then per frame sets the camera
// and calls Update. Scene thread (load, then render).
//
// Split by concern: CWaterfallPond.cpp (textures, depth pass, frame),
// CWaterfallPondTuning.cpp (parameters and their setters).
class CWaterfallPond : public CTuningControlListener
{
public:
    CWaterfallPond();
    ~CWaterfallPond() override;

    CWaterfallPond(const CWaterfallPond&) = delete;
    CWaterfallPond& operator=(const CWaterfallPond&) = delete;

    // Not supported; logs.
    virtual void Reset();

    // The water material becomes a clone of the base material named
    // <baseName><n>, n the next value of the name counter.
    void CloneMaterial(const std::string& baseName);
    // Gives the entity's first sub-entity the water material and takes its
    // node's world position as the water's.
    void SetEntity(Ogre::Entity* entity);

    // Each stores the texture and binds it to its unit when the material has
    // one; an empty texture leaves the unit as it was.
    void SetBumpTexture(const Ogre::TexturePtr& texture);
    void SetDiffuseTexture(const Ogre::TexturePtr& texture);
    void SetReflectionTexture(const Ogre::TexturePtr& texture);
    void SetRefractionTexture(const Ogre::TexturePtr& texture);
    void SetSpecularTexture(const Ogre::TexturePtr& texture);
    // Only held for the owner.
    void SetEnvironmentTexture(const Ogre::TexturePtr& texture) { m_EnvironmentTexture = texture; }

    // Makes the depth texture (16-bit float, depthTextureWidth x Height) once and
    // binds it; false when the depth texture is off or the engine refuses it.
    // sceneManager: the water's scene, which holds the depth objects.
    bool CreateDepthTexture(Ogre::SceneManager* sceneManager);
    // Makes the depth texture again at width x height when it has another
    // size, and binds the new one; the old one stays when the engine refuses.
    void FitDepthTexture(unsigned int width, unsigned int height);
    // Entities drawn into the depth texture, in order.
    void AddDepthObject(Ogre::Entity* entity) { m_DepthObjects.push_back(entity); }
    // Takes the entity's first entry out (an entity about to be destroyed).
    void RemoveDepthObject(Ogre::Entity* entity);
    const std::list<Ogre::Entity*>& GetDepthObjects() const { return m_DepthObjects; }

    // Registers the parameters below prefix (the fog ones are absolute). Needs
    // the tuning control set and the flags below.
    void AddToTuning(const std::string& prefix);

    // Once per frame, with the camera set: depth pass (only while the camera
    // sees the water), bump scrolling, eye position.
    void Update();
    // The camera is set and sees the water entity's bounds.
    bool InView() const;
    // The plane facing down at the water height raised by the clip-plane shift.
    void UpdateClipPlane();

    void SetBumpTile(float tile);
    void SetFresnelPow(float power);
    void SetReflectionIntensity(float intensity);
    void SetReflectionShadeColor(float r, float g, float b);
    void SetRefractionIntensity(float intensity);
    void SetRefractionAttenuation(float attenuation);
    void SetRefractionFogColor(float r, float g, float b);
    void SetRefractionShadeColor(float r, float g, float b);
    void SetFogColour(float r, float g, float b);
    void SetFogDensity(float density);
    void SetSpecularPower(float power);
    void SetSpecularLevel(float level);
    void SetProjectionScale(float x, float y, float z, float w);
    void SetProjectionShift(float x, float y);
    // Stores the depth factor for the depth pass (and logs, as the other stubs).
    void SetDepthFactor(float factor);
    // Not supported; each logs.
    void SetBumpAttenuationMin(float value);
    void SetBumpAttenuationMax(float value);
    void SetDiffuseTextureTilingX(float value);
    void SetDiffuseTextureTilingY(float value);
    void SetDiffuseTextureSpeedX(float value);
    void SetDiffuseTextureSpeedY(float value);
    void SetDiffuseAlpha(float value);
    void SetReflectionContrast(float value);
    void SetReflectionBrightness(float value);
    void SetPlanarVsCubemapFactor(float value);

    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    const Ogre::Plane& GetClipPlane() const { return m_ClipPlane; }
    const Ogre::TexturePtr& GetDepthTexture() const { return m_DepthTexture; }
    const Ogre::TexturePtr& GetEnvironmentTexture() const { return m_EnvironmentTexture; }
    const Ogre::Vector2& GetBumpOffset(int layer) const { return m_BumpLayers.Offset(layer); }
    // A bump layer's scroll (texture units per second), set by the owner or its tuning, whichever came last.
    const Ogre::Vector2& GetBumpSpeed(int layer) const { return m_BumpLayers.Speed(layer); }
    void SetBumpSpeed(int layer, const Ogre::Vector2& speed) { m_BumpLayers.SetSpeed(layer, speed); }
    float GetDepthFactor() const { return m_DepthFactor; }
    // How far the bumps shift the reflection look-up, in texture coordinates at most.
    float GetReflectionIntensity() const { return m_ReflectionIntensity; }
    // The mapping of the screen onto the pictures' texture coordinates (1 and 0: the plain one).
    const Ogre::Vector4& GetProjectionScale() const { return m_ProjectionScale; }
    const Ogre::Vector4& GetProjectionShift() const { return m_ProjectionShift; }
    const std::string& GetPrefix() const { return m_Prefix; }

    // Set by the owner before Update.
    Ogre::Camera* camera = nullptr;
    // Set by the owner before CreateDepthTexture.
    unsigned int depthTextureWidth = 0;
    unsigned int depthTextureHeight = 0;
    // Set by the owner before AddToTuning and CreateDepthTexture.
    bool useDepthTexture = true;
    bool refractionParameters = true;
    bool simpleDiffuseWater = false;
    bool lowQuality = false;
    // Held for the owner.
    bool usePlanarReflection = true;
    bool useEnvironmentTexture = true;

private:
    void BindTexture(const char* unitName, const Ogre::TexturePtr& texture) const;
    Ogre::GpuProgramParametersSharedPtr VertexParameters() const;
    Ogre::GpuProgramParametersSharedPtr FragmentParameters() const;
    void RenderDepth(const Ogre::Affine3& view, const Ogre::Matrix4& projection);
    void AddBumpParameters(const std::string& prefix);
    void AddDiffuseParameters(const std::string& prefix);
    void AddRefractionParameters(const std::string& prefix);
    void AddReflectionParameters(const std::string& prefix);
    void AddProjectionParameters(const std::string& prefix);

    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::Vector3 m_WaterPosition = Ogre::Vector3::ZERO;
    WaterBumpLayers m_BumpLayers;
    float m_BumpTile = 0.0f;
    float m_ReflectionIntensity = 0.0f;
    float m_FresnelPow = 0.0f;
    Ogre::ColourValue m_ReflectionShadeColour = Ogre::ColourValue::White;
    float m_RefractionIntensity = 0.0f;
    float m_RefractionAttenuation = 0.0f;
    Ogre::ColourValue m_RefractionFogColour = Ogre::ColourValue::White;
    Ogre::ColourValue m_RefractionShadeColour = Ogre::ColourValue::White;
    Ogre::Vector4 m_ProjectionScale = Ogre::Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Ogre::Vector4 m_ProjectionShift = Ogre::Vector4::ZERO;
    Ogre::ColourValue m_FogColour = Ogre::ColourValue::White;
    float m_FogDensity = 0.0f;
    float m_SpecularPower = 0.0f;
    float m_SpecularLevel = 0.0f;
    float m_DepthFactor = 0.01f;
    float m_ClipPlaneShift = 0.0f;
    Ogre::Plane m_ClipPlane;
    Ogre::TexturePtr m_RefractionTexture;
    Ogre::TexturePtr m_DiffuseTexture;
    Ogre::TexturePtr m_BumpTexture;
    Ogre::TexturePtr m_SpecularTexture;
    Ogre::TexturePtr m_EnvironmentTexture;
    Ogre::TexturePtr m_ReflectionTexture;
    Ogre::TexturePtr m_DepthTexture;
    Ogre::MaterialPtr m_Material;
    Ogre::MaterialPtr m_DepthMaterial;
    std::list<Ogre::Entity*> m_DepthObjects;
    PoseUpdater m_Poses;
    std::string m_Prefix;
};
