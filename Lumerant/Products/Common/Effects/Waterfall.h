#pragma once

#include "Common/Effects/DrawablePasses.h"

#include <CTuningControlListener.h>
#include <GlowPictureInputs.h>
#include <LocalClock.h>

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <string>
#include <vector>

// Gives the falling-water and foam meshes of a scene their animated look: the
// entities' materials become clones of the templates "Waterfall" (or
// "WaterfallAlpha" for a material with an "Alpha" unit), "WaterfallFoam" and
// "WaterfallFoamNoDepth" that keep the entities' own textures and settings,
// their constants are tied to tuning parameters below a prefix per object,
// and every frame the objects behind the water are drawn into a refraction
// and a depth texture ("WaterfallDepth") that the shaders sample.
//
// The two pictures are drawn only for a camera that sees a waterfall or foam
// object, only when they would come out other than the last ones
// (GlowPictureInputs: the view, the scene's lighting and the place, pose and
// pass of each object behind), and only with the objects that the
// refraction's wider view sees;
// they are as large as the largest window picture they have served (the
// shaders look them up in screen space), so a frame in steady state
// allocates, clones and compiles nothing.
//
// The owner calls Init, optionally SetLight and SetEnvironmentTexture, adds
// the objects, fills refractionObjects and calls Update with the current
// camera every frame, before the water surfaces update. Clones and textures
// stay with the engine's managers. Scene thread (load, then render).
class Waterfall : public CTuningControlListener
{
public:
    Waterfall();
    ~Waterfall() override;

    Waterfall(const Waterfall&) = delete;
    Waterfall& operator=(const Waterfall&) = delete;

    // Needs a camera in the scene manager (for the textures) and the material
    // "WaterfallDepth"; without either it logs and the frames draw nothing
    // (without the depth material, nothing into the depth texture).
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuningControl);
    // Applies to every clone made so far and to later ones.
    void SetLight(Ogre::Light* light, bool boost);
    void SetEnvironmentTexture(const Ogre::TexturePtr& texture);
    // Moves the objects added so far into the group (surfaces at priority
    // 100, foams at 110); later ones are added there too.
    void SetRenderQueueGroup(Ogre::uint8 group);
    // An entity name the scene does not have is ignored.
    void AddWaterfallObject(const std::string& entityName, const std::string& prefix);
    void AddFoamObject(const std::string& entityName, const std::string& prefix, bool withDepth);
    // Nothing before Init or without a camera; the pictures are left as they
    // are when the camera sees no waterfall or foam object.
    void Update(Ogre::Camera* camera);

    const std::vector<Ogre::MaterialPtr>& GetMaterials() const { return m_Materials; }
    const std::vector<Ogre::Entity*>& GetWaterfallEntities() const { return m_WaterfallEntities; }
    const std::vector<Ogre::Entity*>& GetFoamEntities() const { return m_FoamEntities; }
    const Ogre::TexturePtr& GetRefractionTexture() const { return m_RefractionTexture; }
    const Ogre::TexturePtr& GetDepthTexture() const { return m_DepthTexture; }
    const Ogre::TexturePtr& GetBumpTexture() const { return m_BumpTexture; }
    const Ogre::TexturePtr& GetEnvironmentTexture() const { return m_EnvironmentTexture; }
    const Ogre::Vector3& GetProjectionScale() const { return m_ProjectionScale; }
    float GetTime() const { return m_Time.elapsed; }

    // Stand behind or under the falling water; filled by the owner after the objects.
    std::vector<Ogre::Entity*> refractionObjects;

private:
    // The clone of the entity's sub-entity materials (one per material) with
    // the template; false after a failure, which is logged with the message.
    bool CloneForEntity(Ogre::Entity* entity, const std::string& prefix, bool foam, bool withDepth,
                        const char* failure);
    void SetupWaterfallMaterial(const Ogre::MaterialPtr& material, bool hasAlpha);
    void SetupFoamMaterial(const Ogre::MaterialPtr& material);
    void LinkMaterialSettings(const Ogre::MaterialPtr& material, const std::string& prefix);
    void SetupSpecular(const Ogre::MaterialPtr& material);
    void ApplyProjectionScale(const Ogre::MaterialPtr& material);
    void BindBumpTexture(Ogre::TextureUnitState* unit);
    void BindEnvironmentTexture(Ogre::TextureUnitState* unit);
    // The refraction and depth pictures at least as large as the camera's
    // window picture; a clone made so far samples the new ones.
    void FitTextures(const Ogre::Camera* camera);
    void BindPictures(const Ogre::MaterialPtr& material);
    bool InView(const Ogre::Camera* camera) const;
    void DrawBehind(Ogre::Camera* camera);
    // Writes down what this frame's pictures are made of; true when it differs from the last drawn ones'.
    bool PicturesChanged(const Ogre::Camera& camera, const Ogre::Affine3& view, const Ogre::Matrix4& projection,
                         const Ogre::Matrix4& viewProjection);

    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Light* m_Light = nullptr;
    Ogre::uint8 m_RenderQueueGroup = 54;
    Ogre::Vector3 m_ProjectionScale = Ogre::Vector3(1.0f, 1.0f, 1.0f);
    Ogre::Vector2 m_ProjectionScaleConstant = Ogre::Vector2(0.5f, 0.5f);
    LocalClock m_Time;
    Ogre::TexturePtr m_RefractionTexture;
    Ogre::TexturePtr m_DepthTexture;
    Ogre::TexturePtr m_BumpTexture;
    Ogre::TexturePtr m_EnvironmentTexture;
    Ogre::MaterialPtr m_DepthMaterial;
    std::vector<Ogre::MaterialPtr> m_Materials;
    std::vector<Ogre::Entity*> m_WaterfallEntities;
    std::vector<Ogre::Entity*> m_FoamEntities;
    bool m_LightBoost = false;
    DrawablePasses m_Passes{"Waterfall"};
    GlowPictureInputs m_Inputs;
};
