#include "Orbelline/Water/Water.h"

#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/ScatteringEffect.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <vector>

namespace Orbelline3D
{
namespace
{
const char* const kLevels[3] = {"Scale_Min", "Scale_Mid", "Scale_Max"};

Ogre::MaterialPtr WaterFindMaterial(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

Ogre::Pass* WaterFirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}

Ogre::GpuProgramParametersSharedPtr VertexParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = WaterFirstPass(material);
    return pass->hasVertexProgram() ? pass->getVertexProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

Ogre::GpuProgramParametersSharedPtr FragmentParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = WaterFirstPass(material);
    return pass->hasFragmentProgram() ? pass->getFragmentProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

std::string LevelName(int level, const std::string& rest)
{
    return std::string("Water.") + kLevels[level] + rest;
}
}

CWater::CWater(Ogre::SceneManager* sceneManager, CScatteringEffect* scatteringEffect, CLightingEffect* lightingEffect,
               TuningControl* tuning, bool isPhone)
    : CTuningControlListener(tuning)
    , m_isPhone(isPhone)
    , m_sceneManager(sceneManager)
    , m_scatteringEffect(scatteringEffect)
    , m_lightingEffect(lightingEffect)
{
    AddParameterLink("OrbellineRadius", "HeightReductionFactor", [this](float radius, float factor) {
        m_heightParameters = Ogre::Vector4(radius, factor, 0.0f, 0.0f);
        SetHeightReduction(m_heightReduction);
    });
    m_ocean = m_sceneManager->getEntity("Ocean01");
    ReapplyCloneProperties(m_ocean->getSubEntity(0)->getMaterialName(), "OceanWater");
    BuildSimpleMaterial();
}

CWater::~CWater()
{
    for (Slot slot : {kDayNight, kBumpDayNight, kScattering, kBumpScattering})
        if (m_materials[slot])
        {
            m_lightingEffect->RemoveMaterial(m_materials[slot]);
            m_scatteringEffect->RemoveMaterial(m_materials[slot]);
        }
}

void CWater::BuildSimpleMaterial()
{
    Ogre::SubEntity* ocean = m_ocean->getSubEntity(0);
    const std::string sceneMaterial = ocean->getMaterialName();
    CloneMaterialDefaultGroup("Diffuse-Lightmap", "Simple Water");
    ReapplyCloneProperties(sceneMaterial, "Simple Water");
    ocean->setMaterialName("Simple Water");
    m_materials[kSimple] = ocean->getMaterial();
    SetHeightReduction(m_heightReduction);
}

void CWater::Register(const Ogre::MaterialPtr& material)
{
    m_scatteringEffect->AddMaterial(material);
    m_lightingEffect->AddMaterial(material);
}

void CWater::BuildDiffuseMaterial(Slot slot, const std::string& source, const std::string& name)
{
    if (m_materials[slot])
        return;
    CloneMaterialDefaultGroup(source, name);
    m_materials[slot] = WaterFindMaterial(name);
    CopyMaterialProperties(m_materials[kSimple], m_materials[slot]);
    Register(m_materials[slot]);
    SetHeightReduction(m_heightReduction);
}

void CWater::LinkBumpConstants(const Ogre::MaterialPtr& material)
{
    Ogre::GpuProgramParametersSharedPtr vertex = VertexParameters(material);
    Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters(material);
    GetParameter("Water.Bump.Tile", 10.0f);
    const struct
    {
        const char* x;
        const char* y;
        float dx;
        float dy;
        const char* constant;
    } displacements[] = {{"Water.Bump.Displ1.x", "Water.Bump.Displ1.y", 0.01f, 0.01f, "bumpDispl1"},
                         {"Water.Bump.Displ2.x", "Water.Bump.Displ2.y", -0.01f, 0.01f, "bumpDispl2"},
                         {"Water.Bump.Displ3.x", "Water.Bump.Displ3.y", 0.01f, -0.01f, "bumpDispl3"}};
    for (const auto& displacement : displacements)
    {
        GetParameter(displacement.x, displacement.dx);
        GetParameter(displacement.y, displacement.dy);
    }
    GetParameter("Water.Diffuse.Level", 1.0f);

    AddParameterLink("Water.Bump.Tile", [vertex](float tile) { SetNamedConstantIfExists(vertex, "bumpTile", tile); });
    for (const auto& displacement : displacements)
    {
        const std::string constant = displacement.constant;
        AddParameterLink(displacement.x, displacement.y, [vertex, constant](float x, float y) {
            SetNamedConstantIfExists(vertex, constant, Ogre::Vector4(x, y, 0.0f, 0.0f));
        });
    }
    AddParameterLink("Water.Diffuse.Level",
                     [fragment](float level) { SetNamedConstantIfExists(fragment, "diffuseLevel", level); });
}

void CWater::LinkZoomLevels()
{
    for (int level = 0; level < 3; ++level)
    {
        GetParameter(LevelName(level, ".Bump.Strength"), 1.0f);
        GetParameter(LevelName(level, ".Specular.Level"), 1.0f);
        GetParameter(LevelName(level, ".Specular.Power"), 50.0f);
        AddParameterLink(LevelName(level, ".Specular.Level"), [this, level](float value) { m_specularLevel[level] = value; });
        AddParameterLink(LevelName(level, ".Specular.Power"), [this, level](float value) { m_specularPower[level] = value; });
        AddParameterLink(LevelName(level, ".Bump.Strength"), [this, level](float value) { m_bumpStrength[level] = value; });
        AddParameterLink(LevelName(level, ".Ambient.r"), LevelName(level, ".Ambient.g"), LevelName(level, ".Ambient.b"),
                         [this, level](float r, float g, float b) { m_ambient[level] = Ogre::Vector4(r, g, b, 1.0f); });
        std::string sunDistance = LevelName(level, ".Sun_Distance");
        if (m_isPhone)
        {
            const float common = GetParameter(sunDistance, 0.0f);
            sunDistance += "iPhone";
            GetParameter(sunDistance, common);
        }
        AddParameterLink(sunDistance, [this, level](float value) { m_sunDistance[level] = value; });
    }
}

void CWater::InitBumpMaterial()
{
    if (m_materials[kBump])
        return;
    m_materials[kBump] = WaterFindMaterial("OceanWater");
    Ogre::Pass* pass = WaterFirstPass(m_materials[kBump]);
    CSceneLoader loader;
    std::string resolved;
    for (int layer = 1; layer <= 3; ++layer)
        if (loader.LoadTexture(FormatString("Sea_bump%02i.dds", layer), resolved))
            if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(FormatString("Bump%i", layer)))
                unit->setTextureName(resolved);
    if (Ogre::TextureUnitState* alpha = pass->getTextureUnitState("Alpha"))
        if (loader.LoadTexture("Ocean_Poles_alpha.ktx", resolved))
            alpha->setTextureName(resolved);
    if (Ogre::LogManager::getSingletonPtr())
        for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
            LogEngineMessage(
                FormatString("texture state: %s [%s]", unit->getName().c_str(), unit->getTextureName().c_str()));
    LinkBumpConstants(m_materials[kBump]);
    LinkZoomLevels();
    SetHeightReduction(m_heightReduction);
}

void CWater::BuildBumpVariant(Slot slot, const std::string& name)
{
    InitBumpMaterial();
    m_materials[slot] = WaterFindMaterial(name);
    CopyMaterialProperties(m_materials[kBump], m_materials[slot]);
    Register(m_materials[slot]);
    SetHeightReduction(m_heightReduction);
}

void CWater::InitBumpDayNightMaterial()
{
    if (!m_materials[kBumpDayNight])
        BuildBumpVariant(kBumpDayNight, "OceanWaterBumpDayNight");
}

void CWater::InitBumpScatteringMaterial()
{
    if (m_materials[kBumpScattering])
        return;
    BuildBumpVariant(kBumpScattering, "OceanWaterBumpScattering");
    LinkBumpConstants(m_materials[kBumpScattering]);
    SetHeightReduction(m_heightReduction);
}

Ogre::MaterialPtr& CWater::MaterialFor(int32_t mode, bool bump)
{
    if (mode == 2)
        return m_materials[bump ? kBumpDayNight : kDayNight];
    if (mode == 3)
        return m_materials[bump ? kBumpScattering : kScattering];
    return m_materials[bump ? kBump : kSimple];
}

Ogre::MaterialPtr CWater::GetCurrentMaterial()
{
    if (m_mode == 2)
    {
        if (m_shaderWaterEnabled)
            InitBumpDayNightMaterial();
        else
            BuildDiffuseMaterial(kDayNight, "Diffuse-LightmapDayNight", "OceanWaterDiffuseDayNight");
    }
    else if (m_mode == 3)
    {
        if (m_shaderWaterEnabled)
            InitBumpScatteringMaterial();
        else
            BuildDiffuseMaterial(kScattering, "Diffuse-LightmapScattering", "OceanWaterDiffuseScattering");
    }
    else if (m_shaderWaterEnabled)
        InitBumpMaterial();
    return MaterialFor(m_mode, m_shaderWaterEnabled);
}

void CWater::SetMaterialMode(int32_t mode)
{
    m_mode = mode;
    m_ocean->getSubEntity(0)->setMaterial(GetCurrentMaterial());
}

void CWater::SetFogColor(const Ogre::ColourValue& colour)
{
    if (m_mode == 2)
        SetNamedConstantIfExists(VertexParameters(GetCurrentMaterial()), "v4FogColor", colour);
}

void CWater::SetHeightReduction(bool on)
{
    m_heightReduction = on;
    const Ogre::Vector4 value = on ? m_heightParameters : Ogre::Vector4(0.0f, 1.0f, 0.0f, 0.0f);
    for (const Ogre::MaterialPtr& material : m_materials)
        if (material)
            SetNamedConstantIfExists(VertexParameters(material), "heightParameters", value);
}

template <typename T>
T CWater::Blend(const std::array<T, 3>& values, float zoom)
{
    const bool upper = zoom >= 0.0f;
    const float t = upper ? zoom : zoom + 1.0f;
    const T& low = upper ? values[1] : values[0];
    const T& high = upper ? values[2] : values[1];
    return low * (1.0f - t) + high * t;
}

template float CWater::Blend<float>(const std::array<float, 3>&, float);
template Ogre::Vector4 CWater::Blend<Ogre::Vector4>(const std::array<Ogre::Vector4, 3>&, float);

void CWater::Update(Ogre::Camera* camera, float zoom, float waterTime)
{
    if (m_shaderWaterEnabled)
        if (const Ogre::MaterialPtr& bump = MaterialFor(m_mode, true))
        {
            Ogre::GpuProgramParametersSharedPtr vertex = VertexParameters(bump);
            if (vertex && vertex->_findNamedConstantDefinition("sun_position", false))
            {
                const Ogre::Vector3 position = camera->getDerivedPosition();
                const Ogre::Vector3 up = position.normalisedCopy();
                const Ogre::Vector3 side = camera->getDerivedRight().crossProduct(up).normalisedCopy();
                SetNamedConstantIfExists(vertex, "sun_position", position - side * Blend(m_sunDistance, zoom));
                SetNamedConstantIfExists(vertex, "time", waterTime);
            }
            Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters(bump);
            SetNamedConstantIfExists(fragment, "specularLevel", Blend(m_specularLevel, zoom));
            SetNamedConstantIfExists(fragment, "specularPower", Blend(m_specularPower, zoom));
            SetNamedConstantIfExists(fragment, "bumpStrength", Blend(m_bumpStrength, zoom));
            SetNamedConstantIfExists(fragment, "ambient", Blend(m_ambient, zoom));
        }
    if (m_mode != 3)
        return;
    const Ogre::MaterialPtr& scattering = MaterialFor(3, m_shaderWaterEnabled);
    if (!scattering)
        return;
    m_scatteringEffect->WriteFogConstants(VertexParameters(scattering));
}
}
