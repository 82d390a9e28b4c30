#include "Common/Effects/Ice.h"

#include "Common/Effects/MaterialConstants.h"
#include "Common/Effects/WatermillWater.h"

#include <CRandomBlur.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// A template with two light maps shows the second frame of a two-frame "Lightmap" on "Lightmap2".
void ShowSecondLightmapFrame(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    Ogre::TextureUnitState* lightmap = pass ? pass->getTextureUnitState("Lightmap") : nullptr;
    Ogre::TextureUnitState* second = pass ? pass->getTextureUnitState("Lightmap2") : nullptr;
    if (lightmap && second && lightmap->getNumFrames() > 1)
        second->setTextureName(lightmap->getFrameTextureName(1));
}

// The first four floats of a fragment constant the material's program declares.
std::optional<Ogre::Vector4> FragmentConstant(const Ogre::MaterialPtr& material, const char* name)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = FirstPassFragmentParameters(material);
    const Ogre::GpuConstantDefinition* definition =
        parameters ? parameters->_findNamedConstantDefinition(name) : nullptr;
    if (!definition || !definition->isFloat() || definition->elementSize < 4)
        return std::nullopt;
    return Ogre::Vector4(parameters->getFloatPointer(definition->physicalIndex));
}

// How far the bumps move a look-up of the material's reflection from the
// point's own place on screen, in texture coordinates; none when the look-up
// is scaled away from that place.
std::optional<float> LookupShift(const Ogre::MaterialPtr& material)
{
    const std::optional<Ogre::Vector4> scale = FragmentConstant(material, "ProjectionScale");
    const std::optional<Ogre::Vector4> intensity = FragmentConstant(material, "PixelBumpReflectIntensity");
    if (!scale || !intensity || scale->x != 1.0f || scale->y != 1.0f)
        return std::nullopt;
    return std::max(std::fabs(intensity->x), std::fabs(intensity->y));
}
}

Ice::Ice(TuningControl* tuningControl, const std::string& prefix, Ogre::SceneManager* sceneManager)
    : Ice(tuningControl, prefix, sceneManager, Options())
{
}

Ice::Ice(TuningControl* tuningControl, const std::string& prefix, Ogre::SceneManager* sceneManager,
         const Options& options)
    : CTuningControlListener(tuningControl)
    , m_Prefix(prefix)
    , m_SceneManager(sceneManager)
    , m_Options(options)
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
    // The blur keeps its result until its source or settings change.
    m_Blur = std::make_unique<CRandomBlur>(m_SceneManager, texture, 512, true);
    // The ice looks the blurred reflection up in the window's space, as the
    // water its reflection.
    m_Blur->KeepWithinTheSource();
    const std::string& p = m_Prefix;
    AddParameterLink(p + "Blur_UseAdvancedSettings", p + "BlurFactor", p + "Blur_IterNum", p + "Blur_StepNum",
                     p + "Blur_Disp", [this](float advanced, float factor, float iterations, float steps, float disp) {
                         if (advanced > 0.5f)
                             m_Blur->SetSettings(static_cast<int>(iterations), static_cast<int>(steps), disp);
                         else
                             m_Blur->SetTotalBlur(static_cast<int>(factor));
                         // A switch between the two ways may leave the amount as it was.
                         m_Blur->rendered = false;
                     });
}

void Ice::AddIceMaterial(const std::string& name, const std::string& templateName)
{
    if (!CloneMaterial(templateName, name, Ogre::RGN_DEFAULT))
        return;
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_DEFAULT);
    material->load();
    ShowSecondLightmapFrame(material);
    LinkMaterialSettings(material);
    if (m_Options.specular)
        SetupSpecular(material);
    m_Materials.push_back(material);
}

void Ice::LinkMaterialSettings(const Ogre::MaterialPtr& material)
{
    // Each link holds its own reference to the material.
    const std::string b = m_Prefix + "Bump.";
    AddParameterLink(b + "Tile", [this, material](float tile) {
        SetConstant(material, "BumpTile", Ogre::Vector4(tile, tile, tile, tile), true);
    });
    AddParameterLink(b + "Fresnel", [this, material](float fresnel) {
        SetConstant(material, "Fresnel", Ogre::Vector4(fresnel, fresnel, fresnel, fresnel), false);
    });
    AddParameterLink(b + "ReflectIntencity", [this, material](float intensity) {
        SetConstant(material, "PixelBumpReflectIntensity", Ogre::Vector4(intensity, intensity, 1.0f, 0.0f), false);
    });
    if (m_Options.specular)
    {
        AddParameterLink(m_Prefix + "Specular.Power", m_Prefix + "Specular.Level",
                         [this, material](float power, float level) {
                             SetConstant(material, "SpecularParams", Ogre::Vector4(power, level, 0.0f, 0.0f), false);
                         });
    }
    AddParameterLink(b + "ReflectionColor.R", b + "ReflectionColor.G", b + "ReflectionColor.B",
                     [this, material](float r, float g, float bl) {
                         SetConstant(material, "ReflectionColor", Ogre::Vector4(r, g, bl, 1.0f), false);
                     });
    if (m_Options.projectionScale)
    {
        AddParameterLink(b + "ProjectionScale.x", b + "ProjectionScale.y", b + "ProjectionScale.z",
                         [this, material](float x, float y, float z) {
                             SetConstant(material, "ProjectionScale", Ogre::Vector4(x, y, z, 0.0f), false);
                         });
    }
}

void Ice::SetConstant(const Ogre::MaterialPtr& material, const std::string& name, const Ogre::Vector4& value,
                      bool vertex) const
{
    if (m_Options.logMissingConstants)
        SetMaterialProgramParameter(material, name, value, vertex);
    else
        SetNamedConstantIfExists(vertex ? FirstPassVertexParameters(material) : FirstPassFragmentParameters(material),
                                 name, value);
}

void Ice::FindSurfaces()
{
    m_Surfaces.clear();
    const auto wearsIce = [this](Ogre::SubEntity* subEntity) {
        return std::any_of(m_Materials.begin(), m_Materials.end(), [subEntity](const Ogre::MaterialPtr& material) {
            return subEntity->getMaterialName() == material->getName();
        });
    };
    for (const auto& [name, object] : m_SceneManager->getMovableObjects("Entity"))
    {
        auto* entity = static_cast<Ogre::Entity*>(object);
        const auto& subEntities = entity->getSubEntities();
        if (std::any_of(subEntities.begin(), subEntities.end(), wearsIce))
            m_Surfaces.push_back(entity);
    }
}

WaterLookupArea Ice::ReadReflection(const Ogre::Matrix4& viewProjection)
{
    if (!m_Blur || m_Surfaces.empty())
        return WaterLookupArea();
    float shift = 0.0f;
    for (const Ogre::MaterialPtr& material : m_Materials)
    {
        const std::optional<float> own = LookupShift(material);
        if (!own)
        {
            m_Blur->SetReadArea(WaterLookupArea().TextureArea());
            return WaterLookupArea();
        }
        shift = std::max(shift, *own);
    }
    const Ogre::TexturePtr& blurred = m_Blur->GetTexture(0);
    const auto read = [&](Ogre::Entity* surface) {
        return WaterLookupArea::Of(surface->getWorldBoundingBox(true), viewProjection, shift, blurred->getWidth(),
                                   blurred->getHeight());
    };
    WaterLookupArea area = read(m_Surfaces.front());
    for (Ogre::Entity* surface : m_Surfaces)
        area = area.Joined(read(surface));
    m_Blur->SetReadArea(area.TextureArea());
    return WaterLookupArea::OfTexture(m_Blur->SourceArea());
}

void Ice::SetupSpecular(const Ogre::MaterialPtr& material)
{
    AddMaterialProgramDefines(material, light ? "ENABLE_SPECULAR=1" : "", "ENABLE_SPECULAR.*", "");
    if (light)
        SetLightConstants(material, *light);
}

void Ice::Update()
{
    if (m_Blur)
        m_Blur->sourceChanged = true;
    ShowBlurred();
}

void Ice::Follow(const WatermillWater& water)
{
    SetReflectionTexture(water.GetReflectionTexture());
    Update(water.GetReflectionDraws());
}

void Ice::Update(uint64_t sourceDraws)
{
    if (m_Blur && sourceDraws != m_SourceDraws)
        m_Blur->sourceChanged = true;
    m_SourceDraws = sourceDraws;
    ShowBlurred();
}

void Ice::ShowBlurred()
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
