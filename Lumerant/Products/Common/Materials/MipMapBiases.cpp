#include "Common/Materials/MipMapBiases.h"

#include "Common/TextFiles/EntityListFile.h"

#include <CTuningControlListener.h>
#include <EngineException.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <regex>

namespace
{
const char* const kFileName = "mipmaps.txt";
const char* const kSource = "COrbelline::InitMipMapBiases";
}

namespace
{
// Cloned materials share their units' sampler with the original: a unit
// whose sampler others use too gets a copy of its own, so that a bias stays
// with the material it is meant for.
void OwnSampler(Ogre::TextureUnitState& unit)
{
    const Ogre::SamplerPtr shared = unit.getSampler();
    if (shared.use_count() <= 2)
        return;
    const Ogre::SamplerPtr own = Ogre::TextureManager::getSingleton().createSampler();
    own->setAddressingMode(shared->getAddressingMode());
    own->setFiltering(shared->getFiltering(Ogre::FT_MIN), shared->getFiltering(Ogre::FT_MAG),
                      shared->getFiltering(Ogre::FT_MIP));
    own->setAnisotropy(shared->getAnisotropy());
    own->setBorderColour(shared->getBorderColour());
    own->setCompareEnabled(shared->getCompareEnabled());
    own->setCompareFunction(shared->getCompareFunction());
    own->setMipmapBias(shared->getMipmapBias());
    unit.setSampler(own);
}
}

void SetMaterialMipmapBias(const Ogre::MaterialPtr& material, float bias)
{
    for (Ogre::Technique* technique : material->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
        {
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
            {
                OwnSampler(*unit);
                unit->setTextureMipmapBias(bias);
            }
        }
    }
}

std::vector<MipMapBiasLine> ReadMipMapBiasLines(const std::vector<std::string>& lines)
{
    std::vector<MipMapBiasLine> patterns;
    std::string group;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            group = line.substr(1, line.size() - 2);
        else if (!group.empty())
            patterns.push_back({group, line, i});
    }
    return patterns;
}

void InitMipMapBiases(Ogre::SceneManager* sceneManager, CTuningControlListener& listener)
{
    std::vector<std::string> lines;
    try
    {
        lines = LoadStringsFromFile(kFileName);
    }
    catch (const Ogre::Exception& error)
    {
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, error.getDescription(), kSource);
    }

    for (const MipMapBiasLine& line : ReadMipMapBiasLines(lines))
    {
        std::vector<Ogre::Entity*> entities;
        try
        {
            entities = FindEntities(line.pattern, sceneManager);
        }
        catch (const std::regex_error& error)
        {
            EntityListFile::LogSkippedLine(kFileName, line.lineIndex, "not a valid expression", line.pattern,
                                           error.what());
            continue;
        }
        for (Ogre::Entity* entity : entities)
        {
            for (unsigned int sub = 0; sub < entity->getNumSubEntities(); ++sub)
            {
                const Ogre::MaterialPtr material = entity->getSubEntity(sub)->getMaterial();
                listener.AddParameterLink("MipMapBiases." + line.group,
                                          [material](float bias) { SetMaterialMipmapBias(material, bias); });
            }
        }
    }
}
