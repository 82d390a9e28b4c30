#include "Common/Effects/Snowfall/CSnowfallParticleRenderer.h"

#include "Common/Effects/Shared/EffectMaterial.h"
#include "Common/Effects/Snowfall/CSnowfallParticleCollection.h"
#include "Common/Effects/Snowfall/TSnowfallParticleOptions.h"

#include <EngineLog.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

namespace Snow
{
namespace
{
const char* const kMaterialName = "SnowfallParticle";

void SetUnitTexture(Ogre::Pass* pass, const std::string& unitName, const Ogre::TexturePtr& texture, bool logMissing)
{
    Ogre::TextureUnitState* unit = pass->getTextureUnitState(unitName);
    if (unit)
        unit->setTexture(texture);
    else if (logMissing)
        LogEngineMessage(
            FormatString("CSnowfallParticleRenderer: texture unit state %s not found.", unitName.c_str()));
}
}

CSnowfallParticleRenderer::~CSnowfallParticleRenderer()
{
    DestroyGeometry();
}

void CSnowfallParticleRenderer::InitMaterial()
{
    material = Ogre::MaterialManager::getSingleton().getByName(kMaterialName, Ogre::RGN_AUTODETECT);
    SetupTextureUnits();
}

void CSnowfallParticleRenderer::SetupTextureUnits()
{
    Ogre::Pass* pass = EffectFirstPass(material, "CSnowfallParticleRenderer");
    if (!pass)
        return;
    if (particleTexture)
        SetUnitTexture(pass, "Diffuse", particleTexture, false);
    if (colourTextures.size() == 1)
    {
        SetUnitTexture(pass, "Lightmap", colourTextures.front(), false);
        return;
    }
    for (size_t i = 0; i < colourTextures.size(); ++i)
        SetUnitTexture(pass, FormatString("Light%lu", static_cast<unsigned long>(i + 1)), colourTextures[i], true);
}

void CSnowfallParticleRenderer::UpdateGeometry()
{
    if (!material)
        InitMaterial();
    if (!sceneManager || !material || !collection)
        return;
    if (const auto buffer = m_Geometry.Prepare(sceneManager, "Snowfall", kQuads, material->getName()))
        m_Geometry.SetDrawnQuads(collection->Render(*buffer));
}

void CSnowfallParticleRenderer::UpdateShaderParameters()
{
    if (!collection)
        return;
    UpdateGeometry();
    const Ogre::GpuProgramParametersSharedPtr parameters = EffectVertexParameters(material);
    if (!parameters)
        return;
    SetNamedConstantIfExists(parameters, "snowColor",
                             Ogre::Vector4(snowColour[0], snowColour[1], snowColour[2], snowColour[3]));
    SetNamedConstantIfExists(parameters, "sceneSize", Ogre::Vector2(sceneSize, sceneHeight));
    SetNamedConstantIfExists(parameters, "obstacleMin", obstacleMin);
    SetNamedConstantIfExists(parameters, "obstacleMax", obstacleMax);
    if (options)
        SetNamedConstantIfExists(parameters, "snowAreaSize",
                                 Ogre::Vector4(options->windowWidth, options->windowWidth, options->topLevel,
                                               options->bottomLevel));
    SetNamedConstantIfExists(parameters, "particleSize", Ogre::Vector2(particleSizeNear, particleSizeFar));
}

void CSnowfallParticleRenderer::DestroyGeometry()
{
    m_Geometry.Destroy();
}

void CSnowfallParticleRenderer::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const std::string obstacle = prefix + ".Obstacle.";
    const std::string effect = prefix + ".Effect.";
    const struct
    {
        std::string name;
        float value;
    } defaults[] = {
        {obstacle + "Draw", 0.0f},           {obstacle + "MinCorner.x", -100.0f}, {obstacle + "MinCorner.y", -100.0f},
        {obstacle + "MinCorner.z", 0.0f},    {obstacle + "MaxCorner.x", 100.0f},  {obstacle + "MaxCorner.y", 100.0f},
        {obstacle + "MaxCorner.z", 200.0f},  {effect + "SceneSize", 7000.0f},     {effect + "SceneHeight", 400.0f},
        {effect + "SnowColor.r", 0.1f},      {effect + "SnowColor.g", 0.1f},      {effect + "SnowColor.b", 0.3f},
    };
    for (const auto& entry : defaults)
        GetParameter(entry.name, entry.value);

    atlas.Link(*this, prefix);
    AddParameterLink(obstacle + "Draw", [this](float value) { drawObstacle = value > 0.01f; });
    AddParameterLink(obstacle + "MinCorner.x", obstacle + "MinCorner.y", obstacle + "MinCorner.z",
                     [this](float x, float y, float z) { obstacleMin = Ogre::Vector3(x, y, z); });
    AddParameterLink(obstacle + "MaxCorner.x", obstacle + "MaxCorner.y", obstacle + "MaxCorner.z",
                     [this](float x, float y, float z) { obstacleMax = Ogre::Vector3(x, y, z); });
    AddParameterLink(effect + "SceneSize", effect + "SceneHeight", [this](float size, float height) {
        sceneSize = size;
        sceneHeight = height;
    });
    AddParameterLink(effect + "SnowColor.r", effect + "SnowColor.g", effect + "SnowColor.b",
                     [this](float r, float g, float b) { snowColour = {r, g, b, 1.0f}; });
    AddParameterLink(effect + "ParticleSizeNear", effect + "ParticleSizeFar", [this](float nearSize, float farSize) {
        particleSizeNear = nearSize;
        particleSizeFar = farSize;
    });
}
}
