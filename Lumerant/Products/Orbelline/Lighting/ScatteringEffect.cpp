#include "Orbelline/Lighting/ScatteringEffect.h"

#include "Orbelline/StarrySky/Sun.h"

#include <SetNamedConstantIfExists.h>

#include <OgrePass.h>
#include <OgreQuaternion.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orbelline3D
{
namespace
{
const float kFourPi = 12.566371f;

// The optical-depth polynomial of 1 - cosine.
float DepthPolynomial(float cosine)
{
    const float x = 1.0f - cosine;
    return (((5.25f * x - 6.80f) * x + 3.83f) * x + 0.459f) * x - 0.00287f;
}

float InverseFourthPower(float value)
{
    return 1.0f / (value * value * value * value);
}

// Near and far distances along the unit ray from the start to the sphere of the radius.
std::pair<float, float> SphereCrossings(const Ogre::Vector3& start, const Ogre::Vector3& ray, float radius)
{
    const float b = 2.0f * start.dotProduct(ray);
    const float c = start.squaredLength() - radius * radius;
    const float root = std::sqrt(std::max(b * b - 4.0f * c, 0.0f));
    return {(-b - root) / 2.0f, (-b + root) / 2.0f};
}

int SectorCount(float value)
{
    if (!(value >= 1.0f))
        return 1;
    if (value >= static_cast<float>(CScatteringEffect::kMaxSectors))
        return CScatteringEffect::kMaxSectors;
    return static_cast<int>(value);
}
}

const std::array<const char*, CScatteringEffect::kConstantCount> CScatteringEffect::kConstantNames = {
    "gtemp",        "two_g",        "g2_add1",      "v3InvWavelengthK4PI", "v3InvWavelengthKrESun",
    "KmESun",       "heightParameters", "v4RadiusValues", "v3ScaleM",      "v3ScaleR",
    "fStartDepthR", "fStartDepthM", "fStartFadingHeight", "fNightFogReduceFactor", "fNightFogReduceLimit"};

CScatteringEffect::CScatteringEffect(CSun* sun, TuningControl* tuning)
    : CTuningControlListener(tuning)
    , m_Sun(sun)
{
    const struct
    {
        const char* name;
        float value;
    } defaults[] = {{"Kr", 0.0025f},
                    {"Km", 0.001f},
                    {"G", -0.95f},
                    {"WaveLengths.r", 0.65f},
                    {"WaveLengths.g", 0.57f},
                    {"WaveLengths.b", 0.475f},
                    {"ESun", 30.0f},
                    {"ScaleDepthRayleigh", 0.25f},
                    {"ScaleDepthMie", 0.1f},
                    {"Atmosphere.InnerRadiusFactor", 0.95f},
                    {"Atmosphere.OuterRadiusFactor", 1.2f},
                    {"Atmosphere.RayleighScaleFuncFactor", 0.5f},
                    {"Atmosphere.StartFadingHeight", 0.9f},
                    {"Objects.InnerRadiusFactor", 1.0f},
                    {"Objects.OuterRadiusFactor", 1.2f},
                    {"Objects.FogColorHeightFactor", 1.01f},
                    {"Objects.FogSectors", 100.0f}};
    for (const auto& parameter : defaults)
        GetParameter(Name(parameter.name), parameter.value);

    AddParameterLink("OrbellineRadius", [this](float radius) { m_Radius = radius; });
    m_HeightReduction = 1.0f;
    AddParameterLink(Name("Objects.InnerRadiusFactor"), Name("Objects.OuterRadiusFactor"),
                     Name("Atmosphere.StartFadingHeight"), [this](float, float, float) { UpdateParameters(); });
    AddParameterLink(Name("Objects.FogColorHeightFactor"), Name("Objects.FogSectors"),
                     Name("Atmosphere.InnerRadiusFactor"), Name("Atmosphere.OuterRadiusFactor"),
                     [this](float heightFactor, float sectors, float inner, float outer) {
                         m_FogColorHeightFactor = heightFactor;
                         m_Sectors = SectorCount(sectors);
                         m_InnerRadius = inner * m_Radius;
                         m_OuterRadius = ((outer - 1.0f) * m_HeightReduction + 1.0f) * m_Radius;
                         PrecomputeFogSamples();
                         UpdateParameters();
                     });
    AddParameterLink(Name("ScaleDepthRayleigh"), Name("ScaleDepthMie"), Name("Kr"), Name("Km"),
                     [this](float rayleigh, float mie, float kr, float km) {
                         m_ScaleDepthRayleigh = rayleigh;
                         m_ScaleDepthMie = mie;
                         m_Kr = kr;
                         m_Km = km;
                         PrecomputeFogSamples();
                         UpdateParameters();
                     });
    AddParameterLink(Name("WaveLengths.r"), Name("WaveLengths.g"), Name("WaveLengths.b"), Name("ESun"), Name("G"),
                     [this](float r, float g, float b, float eSun, float asymmetry) {
                         m_InvWaveLength4 = {InverseFourthPower(r), InverseFourthPower(g), InverseFourthPower(b)};
                         m_ESun = eSun;
                         m_G = asymmetry;
                         PrecomputeFogSamples();
                         UpdateParameters();
                     });
    AddParameterLink(Name("Atmosphere.RayleighScaleFuncFactor"), [this](float exponent) {
        m_RayleighExponent = exponent;
        PrecomputeFogSamples();
        UpdateParameters();
    });
    AddParameterLink(Name("Objects.NightFogReduceFactor"), Name("Objects.NightFogReduceLimit"),
                     [this](float factor, float limit) {
                         for (ScatteringConstants* block : {&m_ObjectsBlock, &m_AtmosphereBlock})
                         {
                             (*block)[25] = factor;
                             (*block)[26] = limit;
                         }
                         UpdateMaterials();
                     });
    m_Initialised = true;
    PrecomputeFogSamples();
}

CScatteringEffect::~CScatteringEffect() = default;

CScatteringEffect::ScatteringMaterialEntry CScatteringEffect::MakeEntry(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0)
        throw std::out_of_range("the material has no technique 0");
    ScatteringMaterialEntry entry;
    entry.material = material;
    for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
    {
        ScatteringPassConstants constants;
        constants.location.fill(std::string::npos);
        constants.size.fill(0);
        if (pass->hasVertexProgram())
        {
            constants.parameters = pass->getVertexProgramParameters();
            for (size_t index = 0; index < kConstantCount; ++index)
            {
                const Ogre::GpuConstantDefinition* definition =
                    constants.parameters->_findNamedConstantDefinition(kConstantNames[index], false);
                if (definition && definition->isFloat())
                {
                    constants.location[index] = definition->physicalIndex;
                    constants.size[index] = definition->elementSize * definition->arraySize;
                }
            }
        }
        entry.passes.push_back(constants);
    }
    return entry;
}

void CScatteringEffect::Register(std::vector<ScatteringMaterialEntry>& list, const Ogre::MaterialPtr& material,
                                 const ScatteringConstants& block)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [&material](const ScatteringMaterialEntry& entry) { return entry.material == material; });
    if (found == list.end())
    {
        list.push_back(MakeEntry(material));
        found = list.end() - 1;
    }
    WriteConstants(*found, block);
}

void CScatteringEffect::AddMaterial(const Ogre::MaterialPtr& material)
{
    Register(m_ObjectMaterials, material, m_ObjectsBlock);
}

void CScatteringEffect::RemoveMaterial(const Ogre::MaterialPtr& material)
{
    const auto found = std::find_if(m_ObjectMaterials.begin(), m_ObjectMaterials.end(),
                                    [&material](const ScatteringMaterialEntry& entry) { return entry.material == material; });
    if (found != m_ObjectMaterials.end())
        m_ObjectMaterials.erase(found);
}

void CScatteringEffect::AddAtmosphereMaterial(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        throw std::out_of_range("the atmosphere material has no technique 0 with a pass 0");
    if (!material->getTechnique(0)->getPass(0)->hasVertexProgram())
        return;
    Register(m_AtmosphereMaterials, material, m_AtmosphereBlock);
}

void CScatteringEffect::FillBlock(ScatteringConstants& block, const std::string& group, float startFadingHeight) const
{
    const float r = GetParameter(Name("WaveLengths.r"), 0.0f);
    const float g = GetParameter(Name("WaveLengths.g"), 0.0f);
    const float b = GetParameter(Name("WaveLengths.b"), 0.0f);
    const float asymmetry = GetParameter(Name("G"), 0.0f);
    const float innerFactor = GetParameter(Name(group + "InnerRadiusFactor"), 0.0f);
    const float outerFactor = GetParameter(Name(group + "OuterRadiusFactor"), 0.0f);
    const float mieDepth = GetParameter(Name("ScaleDepthMie"), 0.0f);
    const float kr = GetParameter(Name("Kr"), 0.0f);
    const float km = GetParameter(Name("Km"), 0.0f);
    const float eSun = GetParameter(Name("ESun"), 0.0f);
    const float rayleighDepth = GetParameter(Name("ScaleDepthRayleigh"), 0.0f);
    const float exponent = GetParameter(Name("Atmosphere.RayleighScaleFuncFactor"), 0.0f);

    const float inner = innerFactor * m_Radius;
    const float outer = ((outerFactor - 1.0f) * m_HeightReduction + 1.0f) * m_Radius;
    const float scale = 1.0f / (outer - inner);
    block[0] = InverseFourthPower(r);
    block[1] = InverseFourthPower(g);
    block[2] = InverseFourthPower(b);
    block[3] = asymmetry;
    block[4] = m_Radius;
    block[5] = m_HeightReduction;
    block[6] = 0.0f;
    block[7] = 0.0f;
    block[8] = 1.0f / outer;
    block[9] = outer * outer;
    block[10] = inner;
    block[11] = inner * inner;
    block[12] = scale;
    block[13] = mieDepth;
    block[14] = scale / mieDepth;
    block[17] = eSun * kr;
    block[18] = eSun * km;
    block[19] = kr * kFourPi;
    block[20] = km * kFourPi;
    block[21] = rayleighDepth;
    block[22] = scale / rayleighDepth;
    block[23] = exponent;
    block[24] = startFadingHeight;
}

void CScatteringEffect::UpdateParameters()
{
    const float startFadingHeight = GetParameter(Name("Atmosphere.StartFadingHeight"), 0.0f);
    FillBlock(m_ObjectsBlock, m_ObjectsGroup, startFadingHeight);
    FillBlock(m_AtmosphereBlock, m_AtmosphereGroup, startFadingHeight);
    UpdateMaterials();
}

void CScatteringEffect::UpdateMaterials()
{
    for (const ScatteringMaterialEntry& entry : m_ObjectMaterials)
        WriteConstants(entry, m_ObjectsBlock);
    for (const ScatteringMaterialEntry& entry : m_AtmosphereMaterials)
        WriteConstants(entry, m_AtmosphereBlock);
}

void CScatteringEffect::WriteConstants(const ScatteringMaterialEntry& entry, const ScatteringConstants& block)
{
    const float g = block[3];
    const float g2 = g * g;
    const std::array<std::array<float, 4>, kConstantCount> values = {{
        {(1.0f - g2) * 1.5f / (g2 + 2.0f)},
        {2.0f * g},
        {g2 + 1.0f},
        {block[0] * block[19] + block[20], block[1] * block[19] + block[20], block[2] * block[19] + block[20]},
        {block[0] * block[17], block[1] * block[17], block[2] * block[17]},
        {block[18]},
        {block[4], block[5], block[6], block[7]},
        {block[8], block[9], block[10], block[11]},
        {block[12], block[13], block[14]},
        {block[21], block[22], block[23]},
        {std::exp(-1.0f / block[21])},
        {std::exp(-1.0f / block[13])},
        {block[24]},
        {block[25]},
        {block[26]},
    }};
    const std::array<size_t, kConstantCount> components = {1, 1, 1, 3, 3, 1, 4, 4, 3, 3, 1, 1, 1, 1, 1};
    for (const ScatteringPassConstants& pass : entry.passes)
        for (size_t index = 0; index < kConstantCount; ++index)
            if (pass.location[index] != std::string::npos)
                pass.parameters->_writeRawConstants(pass.location[index], values[index].data(),
                                                    std::min(components[index], pass.size[index]));
}

float CScatteringEffect::ScaleRayleigh(float cosine) const
{
    return m_ScaleDepthRayleigh * std::exp(std::pow(std::fabs(DepthPolynomial(cosine)), m_RayleighExponent));
}

float CScatteringEffect::ScaleMie(float cosine) const
{
    return m_ScaleDepthMie * std::exp(std::pow(std::fabs(DepthPolynomial(cosine)), 0.75f));
}

void CScatteringEffect::PrecomputeFogSamples()
{
    if (!m_Initialised)
        return;
    for (int colour = 0; colour < 3; ++colour)
        m_Attenuation[colour] = kFourPi * (m_Kr * m_InvWaveLength4[colour] + m_Km);
    m_ObserverRadius = m_Radius * m_FogColorHeightFactor;
    m_SectorAngle = 360.0f / static_cast<float>(m_Sectors);
    m_fogSectorColors.resize(static_cast<size_t>(m_Sectors));

    m_Scale = 1.0f / (m_OuterRadius - m_InnerRadius);
    m_ScaleOverRayleighDepth = m_Scale / m_ScaleDepthRayleigh;
    m_ScaleOverMieDepth = m_Scale / m_ScaleDepthMie;
    m_StartDepthRayleigh = std::exp(-1.0f / m_ScaleDepthRayleigh);
    m_StartDepthMie = std::exp(-1.0f / m_ScaleDepthMie);
    m_G2 = m_G * m_G;
    m_KrESun = m_InvWaveLength4 * (m_Kr * m_ESun);
    m_KmESun = m_Km * m_ESun;

    for (std::vector<float>* samples :
         {&m_SampleHeight, &m_RayleighDepth, &m_MieDepth, &m_RayleighCameraScale, &m_MieCameraScale})
        samples->resize(kSamples);

    // The reference ray: from a camera on +X at 1.5 outer radii to the point
    // where it touches the observer's sphere.
    const Ogre::Vector3 camera(1.5f * m_OuterRadius, 0.0f, 0.0f);
    const float touch = std::acos(std::clamp(m_ObserverRadius / camera.x, -1.0f, 1.0f));
    const Ogre::Vector3 target = (Ogre::Quaternion(Ogre::Radian(touch), Ogre::Vector3::UNIT_Y) * Ogre::Vector3::UNIT_X) *
                                 m_ObserverRadius;
    const Ogre::Vector3 ray = (target - camera).normalisedCopy();
    const auto [near, far] = SphereCrossings(camera, ray, m_OuterRadius);
    const Ogre::Vector3 start = camera + ray * near;
    m_StartAngle = start.dotProduct(ray) / m_OuterRadius;
    m_RayleighStartOffset = m_StartDepthRayleigh * ScaleRayleigh(m_StartAngle);
    m_MieStartOffset = m_StartDepthMie * ScaleMie(m_StartAngle);
    m_SampleLength = (far - near) / m_SampleCount;
    m_ScaledLength = m_SampleLength * m_Scale;
    for (int sample = 0; sample < kSamples; ++sample)
    {
        const Ogre::Vector3 point = start + ray * (m_SampleLength * (static_cast<float>(sample) + 0.5f));
        const float height = point.length();
        m_SampleHeight[sample] = height;
        m_RayleighDepth[sample] = std::exp((m_InnerRadius - height) * m_ScaleOverRayleighDepth);
        m_MieDepth[sample] = std::exp((m_InnerRadius - height) * m_ScaleOverMieDepth);
        const float cameraAngle = ray.dotProduct(point) / height;
        m_RayleighCameraScale[sample] = ScaleRayleigh(cameraAngle);
        m_MieCameraScale[sample] = ScaleMie(cameraAngle);
    }
}

void CScatteringEffect::ComputeFogColor()
{
    const Ogre::Vector3 camera = m_cameraPosition;
    Ogre::Vector3 axis = camera.crossProduct(Ogre::Vector3::UNIT_X);
    if (axis.squaredLength() < 1e-12f)
        axis = camera.crossProduct(Ogre::Vector3::UNIT_Y);
    axis.normalise();
    const Ogre::Vector3 view = camera.normalisedCopy();
    // Inside the observer's sphere the horizon is straight down the view.
    const float edge = std::acos(std::clamp(m_ObserverRadius / camera.length(), -1.0f, 1.0f));
    m_horizonPoint = (Ogre::Quaternion(Ogre::Radian(edge), axis) * view) * m_ObserverRadius;

    Ogre::Vector3 light = Ogre::Vector3::UNIT_Y;
    if (m_Sun && m_Sun->GetNode())
        light = m_Sun->GetNode()->getPosition().normalisedCopy();

    for (int sector = 0; sector < m_Sectors; ++sector)
    {
        const Ogre::Quaternion turn(Ogre::Degree(-static_cast<float>(sector) * m_SectorAngle), view);
        const Ogre::Vector3 point = turn * m_horizonPoint;
        const Ogre::Vector3 ray = (point - camera).normalisedCopy();
        const Ogre::Vector3 start = camera + ray * SphereCrossings(camera, ray, m_OuterRadius).first;
        Ogre::Vector3 rayleigh = Ogre::Vector3::ZERO;
        Ogre::Vector3 mie = Ogre::Vector3::ZERO;
        for (int sample = 0; sample < kSamples; ++sample)
        {
            const Ogre::Vector3 at = start + ray * (m_SampleLength * (static_cast<float>(sample) + 0.5f));
            const float lightAngle = light.dotProduct(at) / m_SampleHeight[sample];
            const float rayleighScatter =
                (ScaleRayleigh(lightAngle) + m_RayleighCameraScale[sample]) * m_RayleighDepth[sample] +
                m_RayleighStartOffset;
            const float mieScatter =
                (ScaleMie(lightAngle) + m_MieCameraScale[sample]) * m_MieDepth[sample] + m_MieStartOffset;
            for (int colour = 0; colour < 3; ++colour)
            {
                rayleigh[colour] +=
                    std::exp(-m_Attenuation[colour] * rayleighScatter) * m_ScaledLength * m_RayleighDepth[sample];
                mie[colour] += std::exp(-m_Attenuation[colour] * mieScatter) * m_ScaledLength * m_MieDepth[sample];
            }
        }
        const Ogre::Vector3 toCamera = camera - point;
        const float cosine = light.dotProduct(toCamera) / toCamera.length();
        const float cosine2 = cosine * cosine;
        const float rayleighPhase = 0.75f * (1.0f + cosine2);
        const float miePhase = 1.5f * ((1.0f - m_G2) / (2.0f + m_G2)) * (1.0f + cosine2) /
                               std::pow(1.0f + m_G2 - 2.0f * m_G * cosine, 1.5f);
        Ogre::ColourValue& colour = m_fogSectorColors[static_cast<size_t>(sector)];
        for (int c = 0; c < 3; ++c)
            colour[c] = std::clamp(rayleighPhase * rayleigh[c] * m_KrESun[c] + miePhase * mie[c] * m_KmESun, 0.0f, 1.0f);
        colour.a = 1.0f;
    }
}

void CScatteringEffect::WriteFogConstants(const Ogre::GpuProgramParametersSharedPtr& vertex) const
{
    if (!vertex)
        return;
    const std::vector<Ogre::ColourValue>& ring = m_fogSectorColors;
    if (const Ogre::GpuConstantDefinition* declared = vertex->_findNamedConstantDefinition("fogScatteringColors", false))
    {
        // The whole declared array: the ring's colours, then zeros.
        std::vector<float> colours(std::max(declared->elementSize * declared->arraySize, 4 * ring.size()), 0.0f);
        for (size_t sector = 0; sector < ring.size(); ++sector)
            for (size_t c = 0; c < 4; ++c)
                colours[4 * sector + c] = ring[sector][c];
        SetNamedConstantArrayIfExists(vertex, "fogScatteringColors", colours.data());
    }
    SetNamedConstantIfExists(vertex, "v3StartVector", m_horizonPoint);
    // Some programs count the sectors in a float.
    if (const Ogre::GpuConstantDefinition* sectors = vertex->_findNamedConstantDefinition("nFogSectors", false))
    {
        if (sectors->isFloat())
            vertex->setNamedConstant("nFogSectors", static_cast<float>(ring.size()));
        else
            vertex->setNamedConstant("nFogSectors", static_cast<int>(ring.size()));
    }
}
}
