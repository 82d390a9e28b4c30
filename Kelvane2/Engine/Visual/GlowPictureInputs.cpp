#include "GlowPictureInputs.h"

#include "EngineLookups.h"
#include "ProgramWrittenBuffers.h"

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreLight.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTexture.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace
{
bool DrivenByTime(Ogre::GpuProgramParameters::AutoConstantType type)
{
    return type >= Ogre::GpuProgramParameters::ACT_TIME && type <= Ogre::GpuProgramParameters::ACT_FPS;
}

template <typename T>
void AddRange(std::vector<unsigned char>& record, const T* values, size_t count)
{
    const size_t bytes = count * sizeof(T);
    const size_t at = record.size();
    record.resize(at + bytes);
    if (bytes != 0)
        std::memcpy(record.data() + at, values, bytes);
}

template <typename T>
void AddList(std::vector<unsigned char>& record, const std::vector<T>& values)
{
    AddRange(record, values.data(), values.size());
}
}

void GlowPictureInputs::Begin()
{
    m_Current.clear();
    m_Unknown = false;
}

void GlowPictureInputs::AddTarget(const Ogre::TexturePtr& texture)
{
    Add(texture.get());
    Add(texture->getWidth());
    Add(texture->getHeight());
}

void GlowPictureInputs::AddSceneLighting(const Ogre::SceneManager& sceneManager)
{
    Add(sceneManager.getFogMode());
    for (const Ogre::ColourValue& colour : {sceneManager.getFogColour(), sceneManager.getAmbientLight()})
        Add(colour);
    for (const float value : {sceneManager.getFogDensity(), sceneManager.getFogStart(), sceneManager.getFogEnd()})
        Add(value);
}

bool GlowPictureInputs::AddShape(Ogre::Entity& entity, bool drawn)
{
    Add(&entity);
    Add(drawn);
    if (!drawn)
        return false;
    Add(entity._getParentNodeFullTransform());
    if (entity.hasVertexAnimation())
        AddUnknown();
    if (entity.hasSkeleton())
    {
        Add(entity._getNumBoneMatrices());
        for (unsigned short i = 0; i < entity._getNumBoneMatrices(); ++i)
            Add(entity._getBoneMatrices()[i]);
    }
    if (VerticesWrittenByTheProgram(entity.getMesh()->sharedVertexData))
        AddUnknown();
    for (Ogre::SubEntity* subEntity : entity.getSubEntities())
    {
        if (VerticesWrittenByTheProgram(subEntity->getSubMesh()->vertexData))
            AddUnknown();
    }
    return true;
}

void GlowPictureInputs::AddGlowObject(Ogre::Entity& entity, bool drawn)
{
    if (!AddShape(entity, drawn))
        return;
    const Ogre::LightList& lights = entity.queryLights();
    Add(lights.size());
    for (const Ogre::Light* light : lights)
        AddLight(*light);
    for (Ogre::SubEntity* subEntity : entity.getSubEntities())
    {
        const Ogre::Pass* pass = AddFirstPass(*subEntity);
        if (pass)
            AddPass(*pass, *subEntity);
    }
}

void GlowPictureInputs::AddOccluder(Ogre::Entity& entity, bool drawn)
{
    if (!AddShape(entity, drawn))
        return;
    // Drawn as depth only with the occluder's pass: of its own first pass
    // only the cut-out (the first texture and the alpha rejection) counts.
    for (Ogre::SubEntity* subEntity : entity.getSubEntities())
    {
        const Ogre::Pass* pass = AddFirstPass(*subEntity);
        const bool cutOut = pass && pass->getNumTextureUnitStates() > 0;
        Add(cutOut);
        if (!cutOut)
            continue;
        AddTexture(*pass->getTextureUnitState(0));
        Add(pass->getAlphaRejectFunction());
        Add(pass->getAlphaRejectValue());
    }
}

const Ogre::Pass* GlowPictureInputs::AddFirstPass(Ogre::SubEntity& subEntity)
{
    const Ogre::Material* material = subEntity.getMaterial().get();
    Add(material);
    // Scene content may come without a technique or a pass: nothing is drawn of it.
    const Ogre::Pass* pass = FindFirstPass(material);
    Add(pass);
    return pass;
}

void GlowPictureInputs::AddTexture(const Ogre::TextureUnitState& unit)
{
    const Ogre::TexturePtr& texture = unit._getTexturePtr();
    Add(texture.get());
    if (texture && (WrittenByTheProgram(texture->getUsage()) || (texture->getUsage() & Ogre::TU_RENDERTARGET)))
        AddUnknown();
}

void GlowPictureInputs::AddPass(const Ogre::Pass& pass, const Ogre::SubEntity& subEntity)
{
    for (const Ogre::ColourValue& colour :
         {pass.getAmbient(), pass.getDiffuse(), pass.getSpecular(), pass.getSelfIllumination()})
        Add(colour);
    Add(pass.getShininess());
    Add(pass.getAlphaRejectFunction());
    Add(pass.getAlphaRejectValue());
    for (const Ogre::TextureUnitState* unit : pass.getTextureUnitStates())
    {
        AddTexture(*unit);
        Add(unit->getTextureTransform());
    }
    if (pass.hasVertexProgram())
        AddParameters(*pass.getVertexProgramParameters(), subEntity);
    if (pass.hasFragmentProgram())
        AddParameters(*pass.getFragmentProgramParameters(), subEntity);
}

void GlowPictureInputs::AddParameters(const Ogre::GpuProgramParameters& parameters, const Ogre::SubEntity& subEntity)
{
    const Ogre::GpuProgramParameters::AutoConstantList& autos = parameters.getAutoConstantList();
    for (const Ogre::GpuProgramParameters::AutoConstantEntry& entry : autos)
    {
        if (DrivenByTime(entry.paramType))
            AddUnknown();
        else if (entry.paramType == Ogre::GpuProgramParameters::ACT_CUSTOM && subEntity.hasCustomParameter(entry.data))
            Add(subEntity.getCustomParameter(entry.data));
    }
    if (!parameters.hasNamedParameters())
    {
        AddList(m_Current, parameters.getFloatConstantList());
        AddList(m_Current, parameters.getIntConstantList());
        return;
    }
    // The values the program is given; those the engine fills in at every
    // draw (the view's, the lights') come from the rest of the record.
    const auto& floats = parameters.getFloatConstantList();
    const auto& ints = parameters.getIntConstantList();
    for (const auto& named : parameters.getConstantDefinitions().map)
    {
        const Ogre::GpuConstantDefinition& definition = named.second;
        const size_t first = definition.physicalIndex;
        const size_t count = definition.elementSize * definition.arraySize;
        if (definition.isFloat())
        {
            const bool automatic = std::any_of(autos.begin(), autos.end(), [first](const auto& entry) {
                return entry.physicalIndex == first;
            });
            if (!automatic && first + count <= floats.size())
                AddRange(m_Current, floats.data() + first, count);
        }
        else if ((definition.isInt() || definition.isSampler()) && first + count <= ints.size())
        {
            AddRange(m_Current, ints.data() + first, count);
        }
    }
}

void GlowPictureInputs::AddLight(const Ogre::Light& light)
{
    Add(&light);
    Add(light.getType());
    Add(light.getDerivedPosition());
    Add(light.getDerivedDirection());
    Add(light.getDiffuseColour());
    Add(light.getSpecularColour());
    Add(light.getAttenuationRange());
    Add(light.getAttenuationConstant());
    Add(light.getAttenuationLinear());
    Add(light.getAttenuationQuadric());
    Add(light.getSpotlightInnerAngle().valueRadians());
    Add(light.getSpotlightOuterAngle().valueRadians());
    Add(light.getSpotlightFalloff());
    Add(light.getPowerScale());
}

bool GlowPictureInputs::Changed()
{
    const bool changed = m_Unknown || m_Current != m_Last;
    m_Last.swap(m_Current);
    return changed;
}
