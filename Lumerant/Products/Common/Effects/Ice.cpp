#include "Common/Effects/Ice.h"

#include "Common/Effects/MaterialConstants.h"

#include <CRandomBlur.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

Ice::Ice(TuningControl* tuningControl, const std::string& prefix, Ogre::SceneManager* sceneManager)
    : CTuningControlListener(tuningControl)
    , m_Prefix(prefix)
    , m_SceneManager(sceneManager)
{
}

Ice::~Ice() = default;

void Ice::SetReflectionTexture(const Ogre::TexturePtr& texture)
{
    m_ReflectionTexture = texture;
    if (!texture)
        return;
    if (m_Blur)
    {
        if (m_Blur->GetSource() != texture)
            m_Blur->SetSource(texture);
        return;
    }
    m_Blur = std::make_unique<CRandomBlur>(m_SceneManager, texture, 512, false);
    const std::string& p = m_Prefix;
    AddParameterLink(p + "Blur_UseAdvancedSettings", p + "BlurFactor", p + "Blur_IterNum", p + "Blur_StepNum",
                     p + "Blur_Disp", [this](float advanced, float factor, float iterations, float steps, float disp) {
                         if (advanced > 0.5f)
                             m_Blur->SetSettings(static_cast<int>(iterations), static_cast<int>(steps), disp);
                         else
                             m_Blur->SetTotalBlur(static_cast<int>(factor));
                     });
}

void Ice::AddIceMaterial(const std::string& name, const std::string& templateName)
{
    if (!CloneMaterial(templateName, name, Ogre::RGN_DEFAULT))
        return;
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_DEFAULT);
    material->load();
    LinkMaterialSettings(material);
    SetupSpecular(material);
    m_Materials.push_back(material);
}

void Ice::LinkMaterialSettings(const Ogre::MaterialPtr& material)
{
    // Each link holds its own reference to the material.
    const std::string b = m_Prefix + "Bump.";
    AddParameterLink(b + "Tile", [material](float tile) {
        SetNamedConstantIfExists(FirstPassVertexParameters(material), "BumpTile", Ogre::Vector4(tile, tile, tile, tile));
    });
    AddParameterLink(b + "Fresnel", [material](float fresnel) {
        SetNamedConstantIfExists(FirstPassFragmentParameters(material), "Fresnel",
                                 Ogre::Vector4(fresnel, fresnel, fresnel, fresnel));
    });
    AddParameterLink(b + "ReflectIntencity", [material](float intensity) {
        SetNamedConstantIfExists(FirstPassFragmentParameters(material), "PixelBumpReflectIntensity",
                                 Ogre::Vector4(intensity, intensity, 1.0f, 0.0f));
    });
    AddParameterLink(m_Prefix + "Specular.Power", m_Prefix + "Specular.Level", [material](float power, float level) {
        SetNamedConstantIfExists(FirstPassFragmentParameters(material), "SpecularParams", Ogre::Vector2(power, level));
    });
    AddParameterLink(b + "ReflectionColor.R", b + "ReflectionColor.G", b + "ReflectionColor.B",
                     [material](float r, float g, float bl) {
                         SetNamedConstantIfExists(FirstPassFragmentParameters(material), "ReflectionColor",
                                                  Ogre::ColourValue(r, g, bl, 1.0f));
                     });
}

void Ice::SetupSpecular(const Ogre::MaterialPtr& material)
{
    AddMaterialProgramDefines(material, light ? "ENABLE_SPECULAR=1" : "", "ENABLE_SPECULAR.*", "");
    if (light)
        SetLightConstants(material, *light);
}

void Ice::Update()
{
    if (!m_Blur)
        return;
    const Ogre::TexturePtr blurred = m_Blur->Render();
    if (!blurred)
        return;
    for (const Ogre::MaterialPtr& material : m_Materials)
    {
        Ogre::Pass* pass = FindFirstPass(material);
        if (Ogre::TextureUnitState* unit = pass ? pass->getTextureUnitState("Reflection") : nullptr)
            unit->setTexture(blurred);
    }
}
