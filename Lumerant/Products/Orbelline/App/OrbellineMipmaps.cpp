// Texture sharpness per kind of object: the mipmap bias of each category of
// materials, the text and weather ones switching with the camera's motion.
#include "Orbelline/App/Orbelline.h"

#include <SetNamedConstantIfExists.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <array>
#include <regex>

namespace Orbelline3D
{
namespace
{
constexpr int kCategoryCount = 9;

// The material names of categories 1 to 8 (0 takes what none of them does).
const std::array<std::regex, kCategoryCount>& CategoryExpressions()
{
    static const std::array<std::regex, kCategoryCount> expressions = {
        std::regex(".*"),         std::regex("OrbellineText.*|Font.*"), std::regex("bb2_Points 01"),
        std::regex("Build.*"),    std::regex("Weather.*"),              std::regex("Rotation.*"),
        std::regex("Stars.*"),    std::regex("Animal.*"),               std::regex("TreeCrown.*")};
    return expressions;
}

bool InCategory(const std::string& name, int category)
{
    const std::array<std::regex, kCategoryCount>& expressions = CategoryExpressions();
    if (category != 0)
        return std::regex_match(name, expressions[category]);
    for (int other = 1; other < kCategoryCount; ++other)
        if (std::regex_match(name, expressions[other]))
            return false;
    return true;
}

void ApplyBias(Ogre::Material& material, float bias)
{
    for (Ogre::Technique* technique : material.getTechniques())
        for (Ogre::Pass* pass : technique->getPasses())
        {
            const bool inShader =
                pass->hasFragmentProgram() &&
                SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "mipmapBias", bias);
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                unit->setTextureMipmapBias(inShader ? 0.0f : bias);
        }
}

// The mode-dependent categories with their values, in the order they are applied.
struct ModeBias
{
    int category;
    const char* key;
};
constexpr ModeBias kModeBiases[] = {{7, "MipmapBias.Faunelle"},        {3, "MipmapBias.Buildings"},
                                    {5, "MipmapBias.RotatingObjects"}, {6, "MipmapBias.Stars"},
                                    {2, "MipmapBias.Points"},          {8, "MipmapBias.Trees"}};
}

void COrbelline::SetMipmapBias(float bias, int category)
{
    if (category < 0 || category >= kCategoryCount)
        return;
    Ogre::ResourceManager::ResourceMapIterator resources =
        Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        auto* material = static_cast<Ogre::Material*>(resources.getNext().get());
        if (InCategory(material->getName(), category))
            ApplyBias(*material, bias);
    }
}

void COrbelline::ApplyMipmapBiases()
{
    for (const ModeBias& entry : kModeBiases)
    {
        const bool fromMode = modeValues && modeValues->HasParameter(entry.key);
        TuningControl& values = fromMode ? *modeValues : tuning;
        SetMipmapBias(values.GetParameter(entry.key, 0.0f).Value, entry.category);
    }
}

void COrbelline::ApplyMovingBiases(bool moving)
{
    SetMipmapBias(moving ? textMovingBias : textStillBias, 1);
    SetMipmapBias(moving ? weatherMovingBias : weatherStillBias, 4);
}
}
