// The territory drawn in grey on the political map and normally on every
// other map.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"

#include <EngineLog.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <exception>

namespace Orbelline3D
{
void COrbelline::ShowNodeIfPresent(const char* name, bool visible)
{
    if (sceneManager->hasSceneNode(name))
        sceneManager->getSceneNode(name)->setVisible(visible, true);
}

void COrbelline::ApplyCrimeaVisibility()
{
    try
    {
        const bool political = mapRecord->GetMapKind() == kMapPolitical;
        ShowNodeIfPresent("Continent_Crimea grey", political);
        ShowNodeIfPresent("Continent_Crimea", !political);
    }
    catch (const std::exception&)
    {
        LogEngineMessage("Error: Failed to check c\\objects!");
    }
}
}
