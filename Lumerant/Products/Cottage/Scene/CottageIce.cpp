#include "Cottage/Scene/CottageIce.h"

#include "Cottage/Scene/MaterialProgramParameter.h"

#include "Common/Tuning/OncePerProcess.h"

#include <CRandomBlur.h>
#include <CTuningControlListener.h>
#include <EngineLookups.h>
#include <SceneGraphUtil.h>
#include <MaterialCloning.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

namespace Cottage
{
namespace
{
constexpr Ogre::uint8 kIceQueue = 53;
constexpr int kBlurSize = 512;
const std::string kBump = "Ice.Bump.";
}

CottageIce::CottageIce(std::string scope)
    : m_scope(std::move(scope))
{
}

CottageIce::~CottageIce() = default;

void CottageIce::Init(Ogre::SceneManager* sceneManager, const Ogre::TexturePtr& reflection,
                      CTuningControlListener& tuning)
{
    m_blur.reset();
    if (reflection)
        m_blur = std::make_unique<CRandomBlur>(sceneManager, reflection, kBlurSize, false);
    InitMaterial();
    if (!m_material)
        return;
    LinkBump(tuning);
    for (Ogre::Entity* entity : FindEntities("Ice.*", sceneManager))
        entity->setRenderQueueGroup(kIceQueue);
}

void CottageIce::InitMaterial()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    std::string name = "Ice 01_Ice01";
    if (!materials.getByName(name, Ogre::RGN_AUTODETECT))
        name = "Ice 01";
    if (!materials.getByName(name, Ogre::RGN_AUTODETECT))
        return;
    CloneMaterial("Ice", name, "");
    m_material = materials.getByName(name, Ogre::RGN_AUTODETECT);
    if (!m_material)
        return;
    m_material->load();
    Ogre::Pass* pass = FindFirstPass(m_material);
    Ogre::TextureUnitState* lightmap = pass ? pass->getTextureUnitState("Lightmap") : nullptr;
    Ogre::TextureUnitState* second = pass ? pass->getTextureUnitState("Lightmap2") : nullptr;
    if (lightmap && second && lightmap->getNumFrames() > 1)
        second->setTextureName(lightmap->getFrameTextureName(1));
}

void CottageIce::LinkBump(CTuningControlListener& tuning)
{
    tuning.AddParameterLink(kBump + "Fresnel",
                            [this](float v) { SetParameter("Fresnel", Ogre::Vector4(v, v, v, v)); });
    tuning.AddParameterLink(kBump + "ProjectionScale.x", kBump + "ProjectionScale.y", kBump + "ProjectionScale.z",
                            [this](float x, float y, float z) {
                                SetParameter("ProjectionScale", Ogre::Vector4(x, y, z, 0.0f));
                            });
    tuning.AddParameterLink(kBump + "ReflectIntencity", [this](float v) {
        SetParameter("PixelBumpReflectIntensity", Ogre::Vector4(v, v, 1.0f, 0.0f));
    });
    tuning.AddParameterLink(kBump + "ReflectionColor.R", kBump + "ReflectionColor.G", kBump + "ReflectionColor.B",
                            [this](float r, float g, float b) {
                                SetParameter("ReflectionColor", Ogre::Vector4(r, g, b, 1.0f));
                            });
    tuning.AddParameterLink(kBump + "Tile",
                            [this](float v) { SetParameter("BumpTile", Ogre::Vector4(v, v, v, v), true); });
}

void CottageIce::SetParameter(const std::string& name, const Ogre::Vector4& value, bool vertex) const
{
    SetMaterialProgramParameter(m_material, name, value, vertex);
}

void CottageIce::Update(const CTuningControlListener& tuning)
{
    if (!m_blur)
        return;
    const bool advanced = ReadOncePerProcess(m_scope, tuning, "Ice.Blur_UseAdvancedSettings", 1.0f) > 0.5f;
    if (advanced)
    {
        m_blur->SetSettings(static_cast<int>(ReadOncePerProcess(m_scope, tuning, "Ice.Blur_IterNum", 2.0f)),
                            static_cast<int>(ReadOncePerProcess(m_scope, tuning, "Ice.Blur_StepNum", 8.0f)),
                            ReadOncePerProcess(m_scope, tuning, "Ice.Blur_Disp", 0.0006f));
    }
    else
    {
        m_blur->SetTotalBlur(static_cast<int>(ReadOncePerProcess(m_scope, tuning, "Ice.BlurFactor", 0.0f)));
    }
    const Ogre::TexturePtr blurred = m_blur->Render();
    Ogre::Pass* pass = m_material ? FindFirstPass(m_material) : nullptr;
    Ogre::TextureUnitState* unit = pass ? pass->getTextureUnitState("Reflection") : nullptr;
    if (blurred && unit)
        unit->setTexture(blurred);
}
}
