#include "MaterialCloning.h"

#include "EngineLog.h"
#include "GeometryHelpers.h"
#include "MaterialMetadataStorage.h"

#include <EngineException.h>
#include <util.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <cstring>
#include <set>

namespace
{
constexpr size_t kMaxConstantValues = 1024;

// The pass settings that CopyMaterialProperties carries over, with its own defaults.
struct PassState
{
    Ogre::ColourValue ambient = Ogre::ColourValue::White;
    Ogre::ColourValue diffuse = Ogre::ColourValue::White;
    Ogre::ColourValue specular = Ogre::ColourValue::White;
    Ogre::ColourValue emissive = Ogre::ColourValue::White;
    Ogre::CullingMode culling = Ogre::CULL_ANTICLOCKWISE;
    Ogre::CompareFunction alphaRejectFunction = Ogre::CMPF_LESS_EQUAL;
    unsigned char alphaRejectValue = 0;
    bool lighting = true;
    bool depthCheck = true;
    bool depthWrite = true;
    float depthBiasConstant = 0;
    float depthBiasSlopeScale = 0;
    Ogre::SceneBlendFactor source = Ogre::SBF_ONE;
    Ogre::SceneBlendFactor destination = Ogre::SBF_ZERO;
    Ogre::SceneBlendFactor sourceAlpha = Ogre::SBF_ONE;
    Ogre::SceneBlendFactor destinationAlpha = Ogre::SBF_ZERO;
    Ogre::SceneBlendOperation colourOperation = Ogre::SBO_ADD;
    Ogre::SceneBlendOperation alphaOperation = Ogre::SBO_ADD;
    bool writeRed = true, writeGreen = true, writeBlue = true, writeAlpha = true;

    void ReadFrom(const Ogre::Pass& pass)
    {
        ambient = pass.getAmbient();
        diffuse = pass.getDiffuse();
        specular = pass.getSpecular();
        emissive = pass.getSelfIllumination();
        culling = pass.getCullingMode();
        alphaRejectFunction = pass.getAlphaRejectFunction();
        alphaRejectValue = pass.getAlphaRejectValue();
        lighting = pass.getLightingEnabled();
        depthCheck = pass.getDepthCheckEnabled();
        depthWrite = pass.getDepthWriteEnabled();
        depthBiasConstant = pass.getDepthBiasConstant();
        depthBiasSlopeScale = pass.getDepthBiasSlopeScale();
        source = pass.getSourceBlendFactor();
        destination = pass.getDestBlendFactor();
        sourceAlpha = pass.getSourceBlendFactorAlpha();
        destinationAlpha = pass.getDestBlendFactorAlpha();
        colourOperation = pass.getSceneBlendingOperation();
        alphaOperation = pass.getSceneBlendingOperationAlpha();
        pass.getColourWriteEnabled(writeRed, writeGreen, writeBlue, writeAlpha);
    }

    void WriteTo(Ogre::Pass& pass) const
    {
        pass.setAmbient(ambient);
        pass.setDiffuse(diffuse);
        pass.setSpecular(specular);
        pass.setSelfIllumination(emissive);
        pass.setCullingMode(culling);
        pass.setAlphaRejectSettings(alphaRejectFunction, alphaRejectValue);
        pass.setLightingEnabled(lighting);
        pass.setDepthCheckEnabled(depthCheck);
        pass.setDepthWriteEnabled(depthWrite);
        pass.setDepthBias(depthBiasConstant, depthBiasSlopeScale);
        pass.setSeparateSceneBlending(source, destination, sourceAlpha, destinationAlpha);
        pass.setSeparateSceneBlendingOperation(colourOperation, alphaOperation);
        pass.setColourWriteEnabled(writeRed, writeGreen, writeBlue, writeAlpha);
    }
};

void CopyTextureUnit(const Ogre::TextureUnitState& source, Ogre::TextureUnitState& target, bool fragmentProgram)
{
    const unsigned int frames = source.getNumFrames();
    if (frames > 1)
    {
        std::vector<Ogre::String> names;
        for (unsigned int frame = 0; frame < frames; ++frame)
            names.push_back(source.getFrameTextureName(frame));
        target.setAnimatedTextureName(names.data(), frames, source.getAnimationDuration());
    }
    else if (!source.getTextureName().empty())
    {
        target.setTextureName(source.getTextureName());
    }
    target.setTextureCoordSet(source.getTextureCoordSet());

    // Read first: a cloned unit may share its sampler with the source.
    const Ogre::Sampler from = *source.getSampler();
    target.setTextureAddressingMode(from.getAddressingMode());
    target.setTextureFiltering(from.getFiltering(Ogre::FT_MIN), from.getFiltering(Ogre::FT_MAG),
                               from.getFiltering(Ogre::FT_MIP));
    target.setTextureMipmapBias(fragmentProgram ? 0.0f : from.getMipmapBias());
}

void CopyProgramParametersIfSupported(const Ogre::Pass& source, Ogre::Pass& target, Ogre::GpuProgramType type)
{
    if (!source.hasGpuProgram(type) || !target.hasGpuProgram(type))
        return;
    if (!source.getGpuProgram(type)->isSupported() || !target.getGpuProgram(type)->isSupported())
        return;
    CopyProgramParameters(source.getGpuProgramParameters(type), target.getGpuProgramParameters(type));
}

void CopyTechniqueProperties(Ogre::Technique& source, Ogre::Technique& target)
{
    source._compile(true);
    std::set<std::string> handledUnits;
    PassState state;
    for (unsigned short j = 0; j < source.getNumPasses(); ++j)
    {
        if (j >= target.getNumPasses())
            ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                          FormatString("Material %s has fewer passes than %s", target.getParent()->getName().c_str(),
                                       source.getParent()->getName().c_str()),
                          "CopyMaterialProperties");
        const Ogre::Pass& sourcePass = *source.getPass(j);
        Ogre::Pass& targetPass = *target.getPass(j);
        state.ReadFrom(sourcePass);
        const bool fragmentProgram = targetPass.hasFragmentProgram();

        for (const Ogre::TextureUnitState* sourceUnit : sourcePass.getTextureUnitStates())
        {
            if (!handledUnits.insert(sourceUnit->getName()).second)
                continue;
            for (Ogre::Pass* pass : target.getPasses())
            {
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                {
                    if (unit->getName() == sourceUnit->getName())
                        CopyTextureUnit(*sourceUnit, *unit, fragmentProgram);
                }
            }
        }
        CopyProgramParametersIfSupported(sourcePass, targetPass, Ogre::GPT_VERTEX_PROGRAM);
        CopyProgramParametersIfSupported(sourcePass, targetPass, Ogre::GPT_FRAGMENT_PROGRAM);
    }
    for (Ogre::Pass* pass : target.getPasses())
        state.WriteTo(*pass);
}
}

bool CloneMaterial(const std::string& sourceName, const std::string& newName, const std::string& group)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr source = materials.getByName(sourceName, Ogre::RGN_AUTODETECT);
    if (!source)
        return false;
    Ogre::MaterialPtr previous = materials.getByName(newName, Ogre::RGN_AUTODETECT);
    if (previous)
        materials.remove(previous);

    Ogre::MaterialPtr clone = source->clone(newName, !group.empty(), group);
    if (previous)
    {
        CopyMaterialProperties(previous, clone);
        ReassignMaterialToEntities(newName);
    }
    else
    {
        CopyMaterialProperties(source, clone);
    }

    MaterialMetadataStorage& storage = MaterialMetadataStorage::Instance();
    const std::string& metadata = storage.GetMetadata(sourceName);
    if (!metadata.empty())
        storage.Entries().insert_or_assign(newName, std::string(metadata));
    MaterialMetadataStorage::ProcessMaterialMetadata(clone);
    return true;
}

bool CloneMaterialDefaultGroup(const std::string& sourceName, const std::string& newName)
{
    return CloneMaterial(sourceName, newName, Ogre::RGN_DEFAULT);
}

void ReapplyCloneProperties(const std::string& fromName, const std::string& toName)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr from = materials.getByName(fromName, Ogre::RGN_AUTODETECT);
    Ogre::MaterialPtr to = materials.getByName(toName, Ogre::RGN_AUTODETECT);
    if (!from || !to)
    {
        LogEngineMessage(
            FormatString("Failed to find material %s on clone properties", (from ? toName : fromName).c_str()));
        return;
    }
    CopyMaterialProperties(from, to);
}

void CopyMaterialProperties(const Ogre::MaterialPtr& from, const Ogre::MaterialPtr& to)
{
    from->compile(true);
    from->load();
    if (from->getNumTechniques() == 0)
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, FormatString("Material %s has no techniques", from->getName().c_str()),
                      "CopyMaterialProperties");
    const unsigned short techniques = to->getNumTechniques();
    for (unsigned short t = 0; t < techniques; ++t)
    {
        Ogre::Technique* source = from->getTechnique(t < from->getNumTechniques() ? t : 0);
        CopyTechniqueProperties(*source, *to->getTechnique(t));
    }
    to->compile(true);
    to->load();
}

void CopyProgramParameters(Ogre::GpuProgramParametersSharedPtr from, Ogre::GpuProgramParametersSharedPtr to)
{
    for (const auto& [name, source] : from->getConstantDefinitions().map)
    {
        if (source.isSampler())
            continue;
        const Ogre::GpuConstantDefinition* target = to->_findNamedConstantDefinition(name, false);
        if (!target)
            continue;
        const size_t count = size_t(source.elementSize) * source.arraySize;
        // Larger or mismatched constants would read or write past a buffer.
        if (count > kMaxConstantValues || size_t(target->elementSize) * target->arraySize < count ||
            Ogre::GpuConstantDefinition::getBaseType(source.constType) !=
                Ogre::GpuConstantDefinition::getBaseType(target->constType))
            continue;
        if (source.isFloat())
            std::memcpy(to->getFloatPointer(target->physicalIndex), from->getFloatPointer(source.physicalIndex),
                        count * sizeof(float));
        else if (source.isDouble())
            std::memcpy(to->getDoublePointer(target->physicalIndex), from->getDoublePointer(source.physicalIndex),
                        count * sizeof(double));
        else
            std::memcpy(to->getIntPointer(target->physicalIndex), from->getIntPointer(source.physicalIndex),
                        count * sizeof(int));
    }
}
