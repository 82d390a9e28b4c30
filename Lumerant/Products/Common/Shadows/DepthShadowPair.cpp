#include "Common/Shadows/DepthShadowPair.h"

#include "Common/TextFiles/EntityListFile.h"

#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

#include <functional>
#include <regex>
#include <vector>

namespace
{
const char* const kCamera = "Camera_shadow_global_01";

// Words of an option of at least this length hold these markers.
bool HasMarker(const std::string& option, const char* marker, size_t minimumLength)
{
    return option.size() >= minimumLength && option.find(marker) != std::string::npos;
}

// The entities of each line's pattern (its first word) with the line's second
// word; a line that is no pattern is logged and skipped.
void ForEachListed(const std::string& fileName, Ogre::SceneManager* sceneManager,
                   const std::function<void(Ogre::Entity*, const std::string&)>& action)
{
    const std::vector<std::string> lines = LoadStringsFromFile(fileName);
    std::vector<std::string> words;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SplitByRegex(words, lines[i], MakeTextRegex("[\t ]+"));
        if (words.empty() || words[0].empty())
            continue;
        std::vector<Ogre::Entity*> entities;
        try
        {
            entities = FindEntities(words[0], sceneManager);
        }
        catch (const std::regex_error& error)
        {
            EntityListFile::LogSkippedLine(fileName, i, "not a valid expression", lines[i], error.what());
            continue;
        }
        const std::string option = words.size() > 1 ? words[1] : std::string();
        for (Ogre::Entity* entity : entities)
            action(entity, option);
    }
}

void CloneReceiverMaterials(Ogre::Entity* entity)
{
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        const std::string name = subEntity->getMaterialName();
        if (name.find("_DepthShadows") != std::string::npos)
            continue;
        if (CloneMaterialDefaultGroup(name, name + "_DepthShadows"))
            subEntity->setMaterialName(name + "_DepthShadows", Ogre::RGN_AUTODETECT);
    }
}
}

bool DepthShadowPair::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& peoplePattern,
                           const std::string& propsPattern)
{
    if (!sceneManager->hasCamera(kCamera))
        return false;
    Ogre::Camera* camera = sceneManager->getCamera(kCamera);
    if (camera->getProjectionType() != Ogre::PT_ORTHOGRAPHIC)
        return false;

    SetTuningControl(tuning);
    GetParameter("DepthShadows.ProjCamera.OrthoWidth", camera->getOrthoWindowWidth());
    GetParameter("DepthShadows.ProjCamera.OrthoHeight", camera->getOrthoWindowHeight());
    AddParameterLink("DepthShadows.ProjCamera.OrthoWidth", "DepthShadows.ProjCamera.OrthoHeight",
                     [camera](float width, float height) { camera->setOrthoWindow(width, height); });
    AddParameterLink("DepthShadows.Enable", [this](float value) {
        const bool enabled = value > 1.1920929e-7f;
        units.SetEnabled(enabled);
        landscape.SetEnabled(enabled);
    });
    units.Init(sceneManager, camera, tuning, "DepthShadows.Units");
    landscape.Init(sceneManager, camera, tuning, "DepthShadows.Landscape");

    ForEachListed("Shadows_ToUnits_Casters.txt", sceneManager,
                  [this](Ogre::Entity* entity, const std::string&) { units.m_casters.insert(entity); });
    ForEachListed("Shadows_FromUnits_Receivers.txt", sceneManager, [this](Ogre::Entity* entity,
                                                                          const std::string& option) {
        if (HasMarker(option, "clone_material", 14))
            CloneReceiverMaterials(entity);
        landscape.AddReceiver(entity, HasMarker(option, "custom_threshold", 16), HasMarker(option, "custom_depthbias", 16));
    });
    for (Ogre::Entity* entity : FindEntities(peoplePattern, sceneManager))
    {
        units.AddReceiver(entity, false, false);
        units.m_casters.insert(entity);
        landscape.m_casters.insert(entity);
    }
    ForEachListed("Shadows_ToUnits_Receivers.txt", sceneManager,
                  [this](Ogre::Entity* entity, const std::string&) { units.AddReceiver(entity, false, false); });
    ForEachListed("Shadows_FromUnits_Casters.txt", sceneManager,
                  [this](Ogre::Entity* entity, const std::string&) { landscape.m_casters.insert(entity); });
    if (!propsPattern.empty())
    {
        for (Ogre::Entity* entity : FindEntities(propsPattern, sceneManager))
        {
            units.AddReceiver(entity, false, false);
            landscape.m_casters.insert(entity);
        }
    }
    return true;
}

void DepthShadowPair::Update()
{
    units.Update();
    landscape.Update();
}
