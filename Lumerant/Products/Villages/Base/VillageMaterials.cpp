// The village's reflective materials (windows, silver, gold, paint and the
// fresnel lamp glass, each group's strengths tuned) and its fountain: basin
// water that shows the pond's ripples and what lies beneath, and streams
// whose textures run down and turn.
#include "Villages/Base/VillageBase.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

namespace
{
const char* const kEnvSpecPrefixes[] = {"Window", "Silver", "Gold", "Paint"};
const char* const kLampGlass[] = {"Lamp_glass 01", "Lamp_glass 02", "Lamp_glass 03", "Glass_glass 01"};
constexpr Ogre::uint8 kLampGlassQueue = 60;
const std::string kFountainBump = "Scene.units_sss.Materials.Water_fountain_01.Bump.";
const std::string kFountain = "Scene.units_sss.Materials.Water_fountain_01.";

Ogre::MaterialPtr MaterialNamed(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

Ogre::GpuProgramParametersSharedPtr FragmentParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    return pass && pass->hasFragmentProgram() ? pass->getFragmentProgramParameters()
                                              : Ogre::GpuProgramParametersSharedPtr();
}

Ogre::Entity* EntityNamed(Ogre::SceneManager* sceneManager, const std::string& name)
{
    return sceneManager->hasEntity(name) ? sceneManager->getEntity(name) : nullptr;
}

// The scene's material of that name becomes a copy of the template; null when either is missing.
Ogre::MaterialPtr CloneOnto(const std::string& templateName, const std::string& name)
{
    const Ogre::MaterialPtr own = MaterialNamed(name);
    if (!own || !CloneMaterial(templateName, name, own->getGroup()))
        return Ogre::MaterialPtr();
    return MaterialNamed(name);
}
}

void VillageBase::SetEnvSpecParameter(const std::string& constant, const std::string& prefix, float value)
{
    const auto group = m_envSpecGroups.find(prefix);
    if (group == m_envSpecGroups.end())
        return;
    for (const Ogre::MaterialPtr& material : group->second)
        SetNamedConstantIfExists(FragmentParameters(material), constant, value);
}

void VillageBase::InitEnvSpecObjects()
{
    // In the manager's order: by handle.
    Ogre::ResourceManager::ResourceMapIterator all = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (all.hasMoreElements())
    {
        const Ogre::ResourcePtr resource = all.getNext();
        const std::string& name = resource->getName();
        for (const char* prefix : kEnvSpecPrefixes)
        {
            if (name.rfind(prefix, 0) == 0)
            {
                m_envSpecGroups[prefix].push_back(Ogre::static_pointer_cast<Ogre::Material>(resource));
                break;
            }
        }
    }
    for (const auto& [prefix, materials] : m_envSpecGroups)
    {
        const std::string parameter = "EnvSpecMaterials." + prefix + ".";
        GetParameter(parameter + "BumpFactor", 10.0f);
        for (const char* constant : {"environmentFactor", "specularFactor", "bumpFactor"})
        {
            std::string name = constant;
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            AddParameterLink(parameter + name, [this, constant, prefix = prefix](float value) {
                SetEnvSpecParameter(constant, prefix, value);
            });
        }
    }

    GetParameter("LampGlass.FresnelPow", 3.0f);
    GetParameter("LampGlass.MinReflect", 0.5f);
    GetParameter("LampGlass.ReflectFactor", 0.9f);
    for (const char* name : kLampGlass)
    {
        const Ogre::MaterialPtr glass = CloneOnto("Village/Glass", name);
        if (!glass)
            continue;
        FindFirstPass(glass)->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
        for (const auto& [entityName, object] : sceneManager->getMovableObjects("Entity"))
        {
            auto* entity = static_cast<Ogre::Entity*>(object);
            if (entity->getNumSubEntities() > 0 && entity->getSubEntity(0)->getMaterialName() == name)
                entity->setRenderQueueGroup(kLampGlassQueue);
        }
        if (const Ogre::GpuProgramParametersSharedPtr parameters = FragmentParameters(glass))
            AddParameterLink("LampGlass.FresnelPow", "LampGlass.MinReflect", "LampGlass.ReflectFactor",
                             [glass, parameters](float power, float least, float factor) {
                                 SetNamedConstantIfExists(parameters, "fresnelParams",
                                                          Ogre::Vector3(power, least, factor));
                             });
    }
}

void VillageBase::InitFountain()
{
    Ogre::Entity* reflective = EntityNamed(sceneManager, "Water_fountain01");
    if (m_refractionTexture)
    {
        if (reflective && reflective->getNumSubEntities() > 0)
        {
            const Ogre::MaterialPtr water =
                CloneOnto("Village/FountainWater", reflective->getSubEntity(0)->getMaterialName());
            Ogre::Pass* pass = FindFirstPass(water);
            if (pass)
            {
                if (Ogre::TextureUnitState* bump = pass->getTextureUnitState("Bump"))
                    bump->setTexture(m_bumpTexture);
                if (Ogre::TextureUnitState* projection = pass->getTextureUnitState("Projection"))
                    projection->setTexture(m_refractionTexture);
            }
            if (pass && pass->hasVertexProgram())
            {
                const Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
                for (const char* layer : {"1", "2", "3"})
                {
                    const std::string displ = kFountainBump + "Displ" + layer;
                    AddParameterLink(displ + ".x", displ + ".y", kFountainBump + "Tile",
                                     [water, vertex, layer](float x, float y, float tile) {
                                         SetNamedConstantIfExists(vertex, std::string("BumpParams") + layer,
                                                                  Ogre::Vector3(x, y, tile));
                                     });
                }
            }
            if (pass && pass->hasFragmentProgram())
            {
                const Ogre::GpuProgramParametersSharedPtr fragment = pass->getFragmentProgramParameters();
                AddParameterLink(kFountain + "FresnelPow", [water, fragment](float power) {
                    SetNamedConstantIfExists(fragment, "fresnelPower", power);
                });
                AddParameterLink(kFountain + "ReflectDistort", kFountain + "RefractDistort",
                                 [water, fragment](float reflect, float refract) {
                                     SetNamedConstantIfExists(fragment, "normalStrength",
                                                              Ogre::Vector2(reflect, refract));
                                 });
            }
        }
        if (Ogre::Entity* plain = EntityNamed(sceneManager, "Water_fountain02"))
            plain->setVisible(false);
    }
    else if (reflective)
    {
        reflective->setVisible(false);
    }
    InitFountainStreams();
}

void VillageBase::InitFountainStreams()
{
    const struct
    {
        const char* material;
        const char* parameter;
        bool turns;
    } streams[] = {{"Fontan_water 01", "Fountain.Streams.Stream01_speed", false},
                   {"Fontan_water 02", "Fountain.Streams.Stream02_speed", false},
                   {"Fontan_flat_water 01", "Fountain.Streams.Water01_rot_speed", true},
                   {"Fontan_flat_water 02", "Fountain.Streams.Water02_rot_speed", true}};
    for (const auto& stream : streams)
    {
        const Ogre::MaterialPtr material = CloneOnto("DiffuseAlphaAnimated", stream.material);
        Ogre::Pass* pass = FindFirstPass(material);
        if (!pass || pass->getNumTextureUnitStates() == 0)
        {
            LogEngineMessage(FormatString("Failed to find material \"%s\"", stream.material));
            continue;
        }
        const bool turns = stream.turns;
        AddParameterLink(stream.parameter, [material, turns](float speed) {
            Ogre::TextureUnitState* unit = FindFirstPass(material)->getTextureUnitState(0);
            if (turns)
                unit->setRotateAnimation(speed);
            else
                unit->setScrollAnimation(0.0f, -speed);
        });
    }
}
