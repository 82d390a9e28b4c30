#include "Pellucine/Faces/FaceMaterials.h"

#include <EngineLog.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Pellucine3D
{
namespace
{
void LogWarning(const std::string& message)
{
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->logMessage(message, Ogre::LML_WARNING);
}

enum class ProgramKind
{
    Vertex,
    Fragment,
};

void SetProgramParameter(Ogre::Technique* technique, ProgramKind kind, const std::string& materialName,
                         const std::string& parameterName, float value)
{
    for (unsigned short index = 0; index < technique->getNumPasses(); ++index)
    {
        Ogre::Pass* pass = technique->getPass(index);
        const bool hasProgram = kind == ProgramKind::Vertex ? pass->hasVertexProgram() : pass->hasFragmentProgram();
        if (!hasProgram)
            continue;
        try
        {
            SetNamedConstantIfExists(kind == ProgramKind::Vertex ? pass->getVertexProgramParameters()
                                                                 : pass->getFragmentProgramParameters(),
                                     parameterName, value);
        }
        catch (const Ogre::Exception&)
        {
            LogWarning(FormatString("Failed to find param %s in material %s (technique: %s; pass: %u)",
                                    parameterName.c_str(), materialName.c_str(), technique->getName().c_str(),
                                    static_cast<unsigned>(index)));
        }
    }
}

template <typename Action>
void ForEachNodeMaterial(Ogre::SceneNode* node, Action action)
{
    if (!node)
        return;
    for (Ogre::MovableObject* object : node->getAttachedObjects())
    {
        if (object->getMovableType() != "Entity")
            continue;
        for (Ogre::SubEntity* sub : static_cast<Ogre::Entity*>(object)->getSubEntities())
        {
            if (const Ogre::MaterialPtr& material = sub->getMaterial())
                action(material);
        }
    }
}

Ogre::Entity* FirstEntity(Ogre::SceneNode* node)
{
    if (!node || node->numAttachedObjects() == 0)
        return nullptr;
    Ogre::MovableObject* object = node->getAttachedObject(0);
    return object->getMovableType() == "Entity" ? static_cast<Ogre::Entity*>(object) : nullptr;
}
}

void SetFragmentProgramParameter(const std::string& materialName, const std::string& parameterName, float value)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(materialName);
    if (!material || material->getNumTechniques() == 0)
        return;
    SetProgramParameter(material->getTechnique(0), ProgramKind::Fragment, materialName, parameterName, value);
}

void SetVertexProgramParameter(const std::string& materialName, const std::string& parameterName, float value)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(materialName);
    if (!material)
        return;
    for (Ogre::Technique* technique : material->getTechniques())
        SetProgramParameter(technique, ProgramKind::Vertex, materialName, parameterName, value);
}

void SetDiffuseUnitAlpha(const Ogre::MaterialPtr& material, float alpha)
{
    if (!material)
        return;
    Ogre::Technique* technique = material->getBestTechnique();
    if (!technique || technique->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = technique->getPass(0);
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Diffuse"))
        unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f, alpha, 0.0f);
    // No fixed-function stage behind the programs: they read the alpha themselves.
    if (pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", alpha);
}

void SetNodePassDiffuse(Ogre::SceneNode* node, const Ogre::ColourValue& colour)
{
    ForEachNodeMaterial(node, [&colour](const Ogre::MaterialPtr& material) {
        Ogre::Technique* technique = material->getBestTechnique();
        if (technique && technique->getNumPasses() > 0)
            technique->getPass(0)->setDiffuse(colour);
    });
}

void SetNodeMaterialDiffuse(Ogre::SceneNode* node, const Ogre::ColourValue& colour)
{
    ForEachNodeMaterial(node, [&colour](const Ogre::MaterialPtr& material) { material->setDiffuse(colour); });
}

Ogre::ColourValue NodeSelfIllumination(Ogre::SceneNode* node)
{
    Ogre::Entity* entity = FirstEntity(node);
    if (!entity || entity->getNumSubEntities() == 0 || !entity->getSubEntity(0)->getMaterial())
        return Ogre::ColourValue::White;
    Ogre::Technique* technique = entity->getSubEntity(0)->getMaterial()->getBestTechnique();
    if (!technique || technique->getNumPasses() == 0)
        return Ogre::ColourValue::White;
    return technique->getPass(0)->getSelfIllumination();
}

void SetNodeDigitScroll(Ogre::SceneNode* node, unsigned digit)
{
    Ogre::Entity* entity = FirstEntity(node);
    if (!entity || entity->getNumSubEntities() == 0)
        return;
    const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
    if (!material || material->getNumTechniques() == 0)
        return;
    Ogre::Technique* technique = material->getTechnique(0);
    if (technique->getNumPasses() == 0 || technique->getPass(0)->getNumTextureUnitStates() == 0)
        return;
    Ogre::TextureUnitState* unit = technique->getPass(0)->getTextureUnitState(0);
    unit->setTextureUScroll(static_cast<float>(digit) * 0.1f);
}
}
