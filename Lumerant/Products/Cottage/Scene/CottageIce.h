#pragma once

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <memory>
#include <string>

class CRandomBlur;
class CTuningControlListener;

namespace Cottage
{
// The frozen pond of the snow cottages: the material "Ice 01_Ice01" (or
// "Ice 01") re-made from the template "Ice" with its own textures (the second
// frame of a two-frame "Lightmap" on "Lightmap2"), its bump constants linked
// to "Ice.Bump." parameters, the entities "Ice.*" in render queue group 53,
// and a blurred copy of the water's reflection on its "Reflection" unit every
// frame. The blur's settings ("Ice.Blur_UseAdvancedSettings", then
// "Ice.Blur_IterNum", "_StepNum", "_Disp" or "Ice.BlurFactor") are read once
// per process under the scene's scope. Load thread, then render thread.
class CottageIce
{
public:
    explicit CottageIce(std::string scope);
    ~CottageIce();
    CottageIce(const CottageIce&) = delete;
    CottageIce& operator=(const CottageIce&) = delete;

    // Makes the blur of the reflection (when there is one) and the material
    // (when the scene has one), and links "Fresnel", "ProjectionScale.x/y/z",
    // "ReflectIntencity", "ReflectionColor.R/G/B" and "Tile" under "Ice.Bump.".
    void Init(Ogre::SceneManager* sceneManager, const Ogre::TexturePtr& reflection, CTuningControlListener& tuning);
    // Blurs the reflection anew and shows it on the ice.
    void Update(const CTuningControlListener& tuning);
    // A constant of the ice's programs; a missing one is logged.
    void SetParameter(const std::string& name, const Ogre::Vector4& value, bool vertex = false) const;

    const Ogre::MaterialPtr& GetMaterial() const { return m_material; }
    const CRandomBlur* GetBlur() const { return m_blur.get(); }

private:
    void InitMaterial();
    void LinkBump(CTuningControlListener& tuning);

    std::string m_scope;
    std::unique_ptr<CRandomBlur> m_blur;
    Ogre::MaterialPtr m_material;
};
}
