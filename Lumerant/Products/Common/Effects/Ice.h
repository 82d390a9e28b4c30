#pragma once

#include "Common/Effects/WaterLookupArea.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WatermillWater;

class CRandomBlur;

// Makes frozen water shine: scene materials are replaced in place by clones
// of an ice template whose bump, Fresnel, reflection and specular constants
// follow tuning parameters below the prefix, a scene light switches their
// specular code on (ENABLE_SPECULAR), and their "Reflection" unit gets a
// blurred copy of the reflection texture the owner renders, blurred again
// only when that picture was drawn again or the blur changed.
// A template with two light maps shows the second frame of a two-frame
// "Lightmap" on "Lightmap2". Scene thread (load, then render).
class Ice : public CTuningControlListener
{
public:
    // What a scene's ice does beyond the common links; the defaults are the
    // plain effect.
    struct Options
    {
        // Links the prefix's "Specular.Power" and "Specular.Level" and lets
        // the light switch the specular code; off for a scene that drives
        // "SpecularParams" itself.
        bool specular = true;
        // Links "Bump.ProjectionScale.x/y/z" to the fragment constant
        // "ProjectionScale" = (x, y, z, 0).
        bool projectionScale = false;
        // Logs "Can't set vertex (fragment) program parameter %s." when a
        // link names a constant that the material's program lacks.
        bool logMissingConstants = false;
    };

    Ice(TuningControl* tuningControl, const std::string& prefix, Ogre::SceneManager* sceneManager);
    Ice(TuningControl* tuningControl, const std::string& prefix, Ogre::SceneManager* sceneManager,
        const Options& options);
    ~Ice() override;

    Ice(const Ice&) = delete;
    Ice& operator=(const Ice&) = delete;

    // The first texture makes the blur (512 x 512) and ties it to the
    // prefix's "Blur_" parameters, followed live; later ones only swap its
    // source.
    void SetReflectionTexture(const Ogre::TexturePtr& texture);
    // The clone of the template named name: a scene material of that name is
    // replaced by it and keeps its look. Nothing without the template.
    void AddIceMaterial(const std::string& name, const std::string& templateName);
    // The scene's entities that wear one of the ice materials: where the ice
    // shows. Run once the materials are added.
    void FindSurfaces();
    // Where the ice reads the reflection, seen through the view and
    // projection (the camera's): its surfaces on screen, widened by the
    // largest shift its bumps give a look-up and by the blur's reach into
    // its source. The blur then keeps to the part the ice reads. The whole
    // picture while that is not known: no blur or surface, or a look-up
    // scaled away from the screen position.
    WaterLookupArea ReadReflection(const Ogre::Matrix4& viewProjection);
    // The light (or its absence) on one material.
    void SetupSpecular(const Ogre::MaterialPtr& material);
    // Blurs the reflection as it is now and shows the blur.
    void Update();
    // sourceDraws: the owner's count of reflection pictures drawn. The
    // reflection is blurred again only when the count moved since the last
    // blur, or the blur's settings or size changed; otherwise the materials
    // keep the last blurred picture.
    void Update(uint64_t sourceDraws);
    // Each frame with the water it mirrors: blurs the reflection the water
    // draws now (a new one after the window changed size) when the water drew
    // it again.
    void Follow(const WatermillWater& water);

    const std::vector<Ogre::MaterialPtr>& GetMaterials() const { return m_Materials; }
    const CRandomBlur* GetBlur() const { return m_Blur.get(); }

    // Assigned by the scene, which then runs SetupSpecular on each material.
    Ogre::Light* light = nullptr;

private:
    void LinkMaterialSettings(const Ogre::MaterialPtr& material);
    // The blur, rendered again only when out of date, on every material.
    void ShowBlurred();
    // A constant of the first pass's vertex or fragment program, where it is declared.
    void SetConstant(const Ogre::MaterialPtr& material, const std::string& name, const Ogre::Vector4& value,
                     bool vertex) const;

    std::string m_Prefix;
    Ogre::SceneManager* m_SceneManager;
    Options m_Options;
    Ogre::TexturePtr m_ReflectionTexture;
    std::unique_ptr<CRandomBlur> m_Blur;
    uint64_t m_SourceDraws = 0;
    std::vector<Ogre::MaterialPtr> m_Materials;
    std::vector<Ogre::Entity*> m_Surfaces;
};
