#pragma once

#include "Common/Effects/DrawablePasses.h"
#include "Common/Effects/PictureObjectChanges.h"
#include "Common/Effects/WaterLookupArea.h"

#include <CTuningControlListener.h>
#include <GlowPictureInputs.h>
#include <LocalClock.h>
#include <PoseUpdater.h>
#include <WaterBumpLayers.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgrePlane.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CRandomBlur;
class PictureArea;

// Turns one flat entity of a Z-up scene into water that mirrors chosen
// objects, shows what lies below it and knows its depth. Every frame in which
// the scene's current camera sees the water it draws three textures itself
// with that camera: a reflection of the
// above-water objects (and the sky objects at the far plane), a refraction of
// the underwater objects and their depth below the surface, each as large as
// its value asks but no larger than the window the camera serves. The
// refraction and depth pictures are read by the water alone: they are drawn
// only where the water's look-ups reach (WaterLookupArea), with only the
// objects that can show there, and drawn again only when what they show
// changed and only where (GlowPictureInputs, PictureObjectChanges: still
// underwater objects under a still camera keep their pictures, a fish that
// swims is drawn again where it was and is); the reflection too is drawn
// again only where what it shows changed (a still mirror image keeps its
// picture, a streaming waterfall is drawn again round itself), and only
// where the water reads it when the owner says that nothing else shows it.
// The water's
// material is a clone of a template ("Water", "WaterMidDetails",
// "WaterLowDetails" for the detail levels, "WaterDepth" for the depth pass)
// whose units "Reflection", "Refraction", "Depth", "Bump" and "Environment"
// and whose shader constants are fed from tuning parameters below the prefix.
//
// The owner stores the textures and the light, calls Initialize while it
// builds the scene, fills the object lists and calls Update once per frame
// before the scene renders, with the camera member kept current. Failures
// are single log lines; set-up is tried once. Scene thread (load, then render).
//
// Split by concern: WatermillWater.cpp (set-up, planes, render passes),
// WatermillWaterMaterials.cpp (tuning, blur, materials, textures, light).
class WatermillWater : public CTuningControlListener
{
public:
    WatermillWater();
    ~WatermillWater() override;

    void Initialize(Ogre::SceneManager* sceneManager, Ogre::Entity* waterEntity, Ogre::Camera* camera,
                    TuningControl* tuningControl, const std::string& tuningPrefix);
    void Update();

    // 0 high, 1 middle, 2 low; the level also decides which passes run (0 all,
    // 1 no reflection, 2 none). False, and the high-detail material shown, when
    // the level's template did not exist. Before Initialize it only stores.
    bool SetDetailLevel(int level);
    // Both planes through the water entity's node (the origin without one).
    void UpdateWaterPlane();
    // Whether something within the world bounds lies under the surface: the
    // bounds meet the water entity's outline seen from above and reach below
    // the water plane. False without a water entity.
    bool LiesUnder(const Ogre::AxisAlignedBox& bounds) const;

    // Before Initialize they only store; after it they apply to the clones.
    void SetBumpTexture(const Ogre::TexturePtr& texture);
    // The first for the high-detail material, the second (the first when
    // empty) for the middle and low ones.
    void BindEnvironmentTexture(const Ogre::TexturePtr& texture,
                                const Ogre::TexturePtr& secondTexture = Ogre::TexturePtr());
    // Null switches the specular light source off.
    void SetLight(Ogre::Light* light);
    void SetMaterialName(const std::string& name) { m_MaterialName = name; }
    // Nothing but the water shows the reflection picture (no ice or other
    // surface takes it): it is then drawn only where the water reads it.
    // Off until set; a blurred reflection is always drawn whole.
    void SetReflectionShownByWaterOnly(bool only) { m_ReflectionShownByWaterOnly = only; }
    bool IsReflectionShownByWaterOnly() const { return m_ReflectionShownByWaterOnly; }
    // Where something besides the water reads the reflection, asked with the
    // camera's view and projection each time the reflection is drawn.
    using ReflectionReader = std::function<WaterLookupArea(const Ogre::Matrix4& viewProjection)>;
    // With a reader and the reflection not shown by the water only, the
    // reflection is drawn within the reader's area and the water's own (an
    // unblurred one); null forgets the reader.
    void SetOtherReflectionReader(ReflectionReader reader) { m_OtherReflectionReader = std::move(reader); }
    // The fog's colour and density below the surface and the specular level, which a scene
    // may drive itself (its weather) after the tuning links; the materials
    // take them at the next Update.
    void SetFogDensity(float density) { m_FogDensity = density; }
    void SetFogColour(const Ogre::ColourValue& colour) { m_FogColour = colour; }
    const Ogre::ColourValue& GetFogColour() const { return m_FogColour; }
    float GetFogDensity() const { return m_FogDensity; }
    void SetSpecularLevel(float level) { m_SpecularLevel = level; }
    float GetSpecularLevel() const { return m_SpecularLevel; }

    bool IsInitialized() const { return m_Initialized; }
    int GetDetailLevel() const { return m_DetailLevel; }
    const Ogre::Plane& GetWaterPlane() const { return m_WaterPlane; }
    const Ogre::Plane& GetClipPlane() const { return m_ClipPlane; }
    const Ogre::TexturePtr& GetReflectionTexture() const { return m_ReflectionTexture; }
    // How many times the reflection picture has been drawn: a blur of it is
    // out of date only when the count moved.
    uint64_t GetReflectionDraws() const { return m_ReflectionDraws; }
    const Ogre::TexturePtr& GetRefractionTexture() const { return m_RefractionTexture; }
    const Ogre::TexturePtr& GetDepthTexture() const { return m_DepthTexture; }
    // 0 high, 1 middle, 2 low, 3 depth.
    const Ogre::MaterialPtr& GetMaterial(int index) const { return m_Materials[index]; }
    const CRandomBlur* GetReflectionBlur() const { return m_ReflectionBlur.get(); }
    Ogre::FogMode GetFogMode() const { return m_FogMode; }
    const Ogre::Vector2& GetBumpOffset(int layer) const { return m_BumpLayers.Offset(layer); }

    // The camera the passes render with; a scene that switches cameras writes it here.
    Ogre::Camera* camera = nullptr;

    // Filled by the owner after Initialize.
    std::vector<Ogre::Entity*> abovewaterObjects;
    std::vector<Ogre::Entity*> skyObjects;
    std::vector<Ogre::Entity*> underwaterObjects;

private:
    enum MaterialIndex
    {
        High,
        Middle,
        Low,
        Depth,
        MaterialCount
    };

    enum PictureIndex
    {
        Reflection,
        Refraction,
        DepthPicture
    };
    // One of the three pictures, with the size its value asks for.
    struct Picture
    {
        Ogre::TexturePtr& texture;
        int width;
        int height;
        Ogre::PixelFormat format;
        const char* failure;
    };

    bool InitMaterials();
    Picture PictureOf(PictureIndex index);
    // The pictures, fitted; false, with the reason logged, when the values
    // ask for a size that is no power of two or one is refused.
    bool CreateRenderTextures();
    // Each picture as large as asked, but no larger than the window picture
    // the camera fills, made anew when that size changes. False, with the
    // reason logged, when a picture not yet made is refused; one made keeps its size.
    bool FitTextures();
    void ClearRenderQueue();
    // The camera sees the water entity's bounds.
    bool InView() const;
    // The part of a picture of the size that the water reads with look-ups
    // shifted by at most `shift`, seen with the camera as it stands.
    WaterLookupArea LookupArea(float shift, unsigned width, unsigned height) const;
    // The part of the reflection that shows, the camera not yet mirrored.
    WaterLookupArea ReflectionArea() const;
    // The underwater objects that may show in the refraction's area, brought up to date.
    void FindShownUnderwater();
    // Whether the view of what lies below, the pictures or the scene's
    // lighting changed since the pictures were last drawn.
    bool UnderwaterViewChanged();
    // The refraction and the depth drawn again where they would differ from
    // the pictures they hold: whole after a change of the view, else only
    // where underwater objects that changed were and are.
    void DrawUnderwaterPictures();
    // The picture cleared and its drawing kept within the look-up area (or
    // only the part of it within `within`) until WaterLookupArea::EndDrawing;
    // null, with nothing begun, when that part is empty.
    Ogre::Viewport* BeginPicture(const Ogre::TexturePtr& texture, const Ogre::ColourValue& background,
                                 const WaterLookupArea& lookups, const PictureArea* within);
    // The above-water objects that may show in the reflection's area, in
    // their drawing order, brought up to date; the camera mirrored.
    void FindShownAbovewater(const WaterLookupArea& area, const Ogre::Matrix4& viewProjection);
    // Whether the mirrored view, the picture, the scene's lighting or the sky
    // changed since the reflection was last drawn.
    bool ReflectionViewChanged(const WaterLookupArea& area, const Ogre::Affine3& view, const Ogre::Matrix4& projection,
                               const Ogre::Matrix4& sky);
    // Drawn again where it would differ from the picture it holds: whole
    // after a change of the view or the sky, else only where above-water
    // objects that changed were and are.
    void RenderReflection();
    // Within the look-up area, or only where the area `within` is (null: all of it).
    void RenderRefraction(const PictureArea* within);
    void RenderDepth(const PictureArea* within);
    void DrawSky(Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection);
    // Each of the entities that meets `within` (every one without it), lit as
    // the scene lights it, with the first passes of its own materials.
    void DrawLit(const std::vector<Ogre::Entity*>& entities, const PictureArea* within, Ogre::Viewport* viewport,
                 const Ogre::Affine3& view, const Ogre::Matrix4& projection);
    void DestroyMaterials();
    void DestroyRenderTextures();
    Ogre::Vector3 WaterPosition() const;

    // WatermillWaterMaterials.cpp
    void AddToTuning();
    void InitReflectionBlur();
    void UpdateMaterials();
    void WriteMaterials();
    // reflection: the picture the "Reflection" unit shows (the blur's, once rendered).
    void WriteMaterial(const Ogre::MaterialPtr& material, const Ogre::TexturePtr& reflection);
    void ApplyLight(const Ogre::MaterialPtr& material);
    static void SetUnitTexture(const Ogre::MaterialPtr& material, const char* unit, const Ogre::TexturePtr& texture);

    bool m_Initialized = false;
    bool m_ReflectionShownByWaterOnly = false;
    ReflectionReader m_OtherReflectionReader;
    // This frame's above-water objects that the reflection draws.
    std::vector<Ogre::Entity*> m_ShownAbovewater;
    GlowPictureInputs m_ReflectionInputs;
    PictureObjectChanges m_AbovewaterChanges;
    // This frame's underwater objects that the refraction and the depth draw.
    std::vector<Ogre::Entity*> m_ShownUnderwater;
    GlowPictureInputs m_UnderwaterInputs;
    PictureObjectChanges m_UnderwaterChanges;
    WaterLookupArea m_RefractionArea;
    LocalClock m_Time;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Entity* m_WaterEntity = nullptr;
    std::string m_MaterialName = "Water";
    Ogre::MaterialPtr m_Materials[MaterialCount];
    Ogre::TexturePtr m_BumpTexture;
    Ogre::TexturePtr m_EnvironmentTexture;
    Ogre::TexturePtr m_SecondEnvironmentTexture;
    int m_ReflectionWidth = 1024;
    int m_ReflectionHeight = 1024;
    Ogre::TexturePtr m_ReflectionTexture;
    uint64_t m_ReflectionDraws = 0;
    int m_RefractionWidth = 1024;
    int m_RefractionHeight = 1024;
    Ogre::TexturePtr m_RefractionTexture;
    int m_DepthWidth = 512;
    int m_DepthHeight = 512;
    Ogre::TexturePtr m_DepthTexture;
    Ogre::Plane m_ClipPlane;
    Ogre::Plane m_WaterPlane;
    float m_ClipPlaneShift = 10.0f;

    float m_RefractionDepthFactor = 0.01f;
    WaterBumpLayers m_BumpLayers;
    float m_BumpTile = 5.0f;
    Ogre::Vector3 m_BumpCorrection = Ogre::Vector3(0.5f, 0.5f, 0.5f);
    float m_ReflectionIntensity = 0.1f;
    float m_FresnelPow = 3.0f;
    float m_RefractionIntensity = 0.2f;
    float m_RefractionAttenuation = 5.0f;
    float m_PlanarVsCubemapFactor = 0.0f;
    // Until the values say otherwise the water mirrors and shows what it is
    // given untinted, and its depths close over in a dark blue-green.
    Ogre::ColourValue m_ReflectionColour = Ogre::ColourValue(1.0f, 1.0f, 1.0f, 1.0f);
    Ogre::ColourValue m_RefractionFogColour = Ogre::ColourValue(0.1f, 0.25f, 0.3f, 1.0f);
    Ogre::ColourValue m_RefractionShadeColour = Ogre::ColourValue(1.0f, 1.0f, 1.0f, 1.0f);
    float m_SpecularPower = 1.0f;
    float m_SpecularLevel = 0.0f;
    Ogre::FogMode m_FogMode = Ogre::FOG_NONE;
    Ogre::ColourValue m_FogColour = Ogre::ColourValue(0.0f, 0.0f, 1.0f, 1.0f);
    float m_FogDensity = 0.00001f;

    std::unique_ptr<CRandomBlur> m_ReflectionBlur;
    std::string m_TuningPrefix;
    int m_DetailLevel = 0;
    Ogre::Light* m_Light = nullptr;
    DrawablePasses m_Passes{"WatermillWater"};
    PoseUpdater m_Poses;
};
