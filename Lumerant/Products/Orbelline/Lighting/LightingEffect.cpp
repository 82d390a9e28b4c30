#include "Orbelline/Lighting/LightingEffect.h"

#include "Orbelline/Lighting/MaterialConstants.h"

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
const std::string kPrefix = "Atmosphere.Lighting.";
const std::string kAngleContortion = "Atmosphere.FakeScattering.AngleContortionAtmosphere";

std::string Component(const char* group, const char* component)
{
    return kPrefix + group + component;
}
}

CLightingEffect::CLightingEffect(TuningControl* tuning)
    : CTuningControlListener(tuning)
{
    const struct
    {
        std::string name;
        float value;
    } defaults[] = {
        {Component("LightColor.", "r"), 5.4f},
        {Component("LightColor.", "g"), 2.2f},
        {Component("LightColor.", "b"), 2.5f},
        {Component("FogNightAmbientColor.", "r"), 0.0f},
        {Component("FogNightAmbientColor.", "g"), 0.0f},
        {Component("FogNightAmbientColor.", "b"), 0.0f},
        {Component("NightAmbientColor.", "r"), 0.2f},
        {Component("NightAmbientColor.", "g"), 0.5f},
        {Component("NightAmbientColor.", "b"), 0.9f},
        {Component("DayAmbientColor.", "r"), 0.9f},
        {Component("DayAmbientColor.", "g"), 0.9f},
        {Component("DayAmbientColor.", "b"), 0.9f},
        {kPrefix + "TerminatorOffset", 0.0f},
        {kPrefix + "TerminatorClarity", 1.0f},
        {kAngleContortion, 45.0f},
        {kPrefix + "TextShadeStrength", 0.3f},
    };
    for (const auto& parameter : defaults)
        GetParameter(parameter.name, parameter.value);

    AddParameterLink(Component("LightColor.", "r"), Component("LightColor.", "g"), Component("LightColor.", "b"),
                     [this](float r, float g, float b) {
                         m_lightColor = {r, g, b};
                         UpdateMaterials();
                     });
    AddParameterLink(Component("FogNightAmbientColor.", "r"), Component("FogNightAmbientColor.", "g"),
                     Component("FogNightAmbientColor.", "b"), [this](float r, float g, float b) {
                         m_fogNightAmbientColor = {r, g, b, 1.0f};
                         UpdateMaterials();
                     });
    AddParameterLink(Component("NightAmbientColor.", "r"), Component("NightAmbientColor.", "g"),
                     Component("NightAmbientColor.", "b"), Component("NightAmbientColor.", "a"),
                     [this](float r, float g, float b, float a) {
                         m_nightAmbientColor = {r, g, b, a};
                         UpdateMaterials();
                     });
    AddParameterLink(Component("DayAmbientColor.", "r"), Component("DayAmbientColor.", "g"),
                     Component("DayAmbientColor.", "b"), Component("DayAmbientColor.", "a"),
                     [this](float r, float g, float b, float a) {
                         m_dayAmbientColor = {r, g, b, a};
                         UpdateMaterials();
                     });
    AddParameterLink(kAngleContortion, [this](float degrees) {
        m_angleContortionColor = AngleContortion(degrees);
        UpdateMaterials();
    });
    AddParameterLink(kPrefix + "TerminatorOffset", kPrefix + "TerminatorClarity", [this](float offset, float clarity) {
        m_terminatorOffset = offset;
        m_terminatorClarity = clarity;
        UpdateMaterials();
    });
    AddParameterLink(Component("TextShadeColor.", "r"), Component("TextShadeColor.", "g"),
                     Component("TextShadeColor.", "b"), kPrefix + "TextShadeStrength",
                     [this](float r, float g, float b, float strength) {
                         m_textShadeColor = {r, g, b};
                         m_textShadeStrength = strength;
                         UpdateMaterials();
                     });
}

CLightingEffect::~CLightingEffect() = default;

Ogre::Vector3 CLightingEffect::AngleContortion(float degrees)
{
    const float angle = std::clamp(degrees, 0.0f, 90.0f) * (static_cast<float>(M_PI) / 180.0f);
    return {std::sin(angle), std::cos(angle), 1.0f - std::cos(angle)};
}

void CLightingEffect::AddMaterial(const Ogre::MaterialPtr& material)
{
    if (std::find(m_materials.begin(), m_materials.end(), material) != m_materials.end())
        return;
    m_materials.push_back(material);
    ApplyToMaterial(material);
}

void CLightingEffect::RemoveMaterial(const Ogre::MaterialPtr& material)
{
    const auto found = std::find(m_materials.begin(), m_materials.end(), material);
    if (found != m_materials.end())
        m_materials.erase(found);
}

void CLightingEffect::UpdateMaterials()
{
    for (const Ogre::MaterialPtr& material : m_materials)
        ApplyToMaterial(material);
}

void CLightingEffect::ApplyToMaterial(const Ogre::MaterialPtr& material) const
{
    for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
        for (ProgramKind kind : {ProgramKind::Vertex, ProgramKind::Fragment})
            if (Ogre::GpuProgramParametersSharedPtr parameters = ProgramParameters(pass, kind))
                WriteConstants(parameters);
}

void CLightingEffect::WriteConstants(const Ogre::GpuProgramParametersSharedPtr& parameters) const
{
    SetNamedConstantIfExists(parameters, "v3LightCol", m_lightColor);
    SetNamedConstantIfExists(parameters, "v4FogNightAmbientColor", m_fogNightAmbientColor);
    SetNamedConstantIfExists(parameters, "v4AmbientColor", m_nightAmbientColor);
    SetNamedConstantIfExists(parameters, "v4DayAmbientColor", m_dayAmbientColor);
    SetNamedConstantIfExists(parameters, "v3AngleContortionColor", m_angleContortionColor);
    SetNamedConstantIfExists(parameters, "fTerminatorOffset", m_terminatorOffset);
    SetNamedConstantIfExists(parameters, "fTerminatorClarity", m_terminatorClarity);
}
}
