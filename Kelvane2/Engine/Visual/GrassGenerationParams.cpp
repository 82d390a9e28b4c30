#include "GrassGenerationParams.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <OgreString.h>

bool GrassGenerationParams::Validate()
{
    const char* error = nullptr;
    if (!Sample)
        error = "Grass instance is NULL.";
    else if (!Surface)
        error = "Grass surface is NULL.";
    else if (HeightCells <= 0)
        error = "Surface height cells must be > 0.";
    else if (WidthCells <= 0)
        error = "Surface width cells must be > 0.";
    else if (!(GrassPerCell > 0.0f))
        error = "Grasses per cell must be > 0.";
    else if (HeightMap.getWidth() == 0 && !LoadHeightMap())
        error = "Failed to load height map.";
    else if (WidthSubAreas <= 0)
        error = "Width sub areas must be greater than 0.";
    else if (HeightSubAreas <= 0)
        error = "Height sub areas must be greater than 0.";
    else if (static_cast<uint32_t>(MinHeight) > 255)
        error = "Grass min height must be in range [0..255].";
    if (!error)
        return true;
    LogEngineMessage(std::string("Error while generating grass. ") + error);
    return false;
}

bool GrassGenerationParams::LoadHeightMap()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceExistsInAnyGroup(HeightMapName))
        return false;
    const size_t dot = HeightMapName.rfind('.');
    std::string type = dot == std::string::npos ? std::string() : HeightMapName.substr(dot + 1);
    Ogre::StringUtil::toUpperCase(type);
    try
    {
        HeightMap.load(groups.openResource(HeightMapName, groups.findGroupContainingResource(HeightMapName)), type);
    }
    catch (const Ogre::Exception& exception)
    {
        // A broken image is scene data the grass can do without.
        LogEngineMessage(FormatString("While loading %s: %s", HeightMapName.c_str(), exception.getDescription().c_str()));
        return false;
    }
    return HeightMap.getWidth() != 0;
}
