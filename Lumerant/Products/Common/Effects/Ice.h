#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>

#include <memory>
#include <string>
#include <vector>

class CRandomBlur;

// Makes frozen water shine: scene materials are replaced in place by clones
// of an ice template whose bump, Fresnel, reflection and specular constants
// follow tuning parameters below the prefix, a scene light switches their
// specular code on (ENABLE_SPECULAR), and every frame their "Reflection"
// unit gets a blurred copy of the reflection texture the owner renders.
// Scene thread (load, then render).
class Ice : public CTuningControlListener
{
public:
    Ice(TuningControl* tuningControl, const std::string& prefix, Ogre::SceneManager* sceneManager);
    ~Ice() override;

    Ice(const Ice&) = delete;
    Ice& operator=(const Ice&) = delete;

    // The first texture makes the blur (512 x 512) and ties it to the
    // prefix's "Blur_" parameters; later ones only swap its source.
    void SetReflectionTexture(const Ogre::TexturePtr& texture);
    // The clone of the template named name: a scene material of that name is
    // replaced by it and keeps its look. Nothing without the template.
    void AddIceMaterial(const std::string& name, const std::string& templateName);
    // The light (or its absence) on one material.
    void SetupSpecular(const Ogre::MaterialPtr& material);
    void Update();

    const std::vector<Ogre::MaterialPtr>& GetMaterials() const { return m_Materials; }
    const CRandomBlur* GetBlur() const { return m_Blur.get(); }

    // Assigned by the scene, which then runs SetupSpecular on each material.
    Ogre::Light* light = nullptr;

private:
    void LinkMaterialSettings(const Ogre::MaterialPtr& material);

    std::string m_Prefix;
    Ogre::SceneManager* m_SceneManager;
    Ogre::TexturePtr m_ReflectionTexture;
    std::unique_ptr<CRandomBlur> m_Blur;
    std::vector<Ogre::MaterialPtr> m_Materials;
};
