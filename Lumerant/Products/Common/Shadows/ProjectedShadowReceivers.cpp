#include "Common/Shadows/ProjectedShadowReceivers.h"

#include "Common/Materials/PlainTexture.h"
#include "Common/Shadows/ProjectedShadowPass.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace
{
const char* const kReceiverMaterial = "ProjShadowSolid";

void SetUnitTexture(Ogre::Pass* pass, const std::string& unitName, const Ogre::TexturePtr& texture)
{
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(unitName))
        unit->setTexture(texture);
}

// Until a pass projects its picture, every unit shows the picture's clear
// grey, which leaves the receiver as it is: a unit without a texture would
// show the engine's warning texture (the first frame draws before the
// shadows, and one pass leaves the "Ambient" unit to the grey for good).
void ShowClearGrey(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass)
        return;
    for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
    {
        if (unit->getTextureName().empty())
            unit->setTexture(PlainTexture(ProjectedShadowPass::kClearGrey));
    }
}

// The names of the list; a list the content lacks names none (logged).
std::vector<std::string> ReceiverNames(const std::string& listFile)
{
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(listFile))
    {
        LogEngineMessage(FormatString("%s: not found; nothing receives projected shadows.", listFile.c_str()));
        return {};
    }
    return LoadStringsFromFile(listFile);
}
}

Ogre::Entity* ProjectedShadowReceivers::MakeTwin(Ogre::SceneManager* sceneManager, Ogre::Entity* receiver,
                                                 Visibility visibility)
{
    const std::string name = receiver->getName() + "_shadow";
    Ogre::Entity* twin = nullptr;
    if (sceneManager->hasEntity(name))
    {
        twin = sceneManager->getEntity(name);
        twin->setVisible(visibility == Visibility::Shown || receiver->getVisible());
    }
    else
    {
        twin = receiver->clone(name);
        if (Ogre::SceneNode* node = receiver->getParentSceneNode())
            node->attachObject(twin);
        twin->setVisible(visibility == Visibility::Shown || receiver->getVisible());
    }
    // The group after the receiver's; after the last group the first.
    const int next = receiver->getRenderQueueGroup() + 1;
    twin->setRenderQueueGroup(static_cast<Ogre::uint8>(next > Ogre::RENDER_QUEUE_MAX ? 0 : next));
    m_Twins.push_back(twin);
    return twin;
}

void ProjectedShadowReceivers::MakeTwins(Ogre::SceneManager* sceneManager, const std::string& listFile,
                                         Visibility visibility)
{
    for (const std::string& line : ReceiverNames(listFile))
    {
        if (!sceneManager->hasEntity(line))
            continue;
        Ogre::Entity* twin = MakeTwin(sceneManager, sceneManager->getEntity(line), visibility);
        twin->setMaterialName(kReceiverMaterial, Ogre::RGN_AUTODETECT);
        if (twin->getNumSubEntities() > 0)
            ShowClearGrey(twin->getSubEntity(0)->getMaterial());
    }
}

void ProjectedShadowReceivers::MakeTwinsWithOwnMaterials(Ogre::SceneManager* sceneManager,
                                                         const std::string& listFile, Visibility visibility)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const std::string& line : ReceiverNames(listFile))
    {
        if (!sceneManager->hasEntity(line))
            continue;
        Ogre::Entity* receiver = sceneManager->getEntity(line);
        Ogre::Entity* twin = MakeTwin(sceneManager, receiver, visibility);
        for (size_t i = 0; i < twin->getNumSubEntities(); ++i)
        {
            Ogre::SubEntity* subEntity = twin->getSubEntity(i);
            const Ogre::MaterialPtr own = subEntity->getMaterial();
            if (own->getNumTechniques() > 0 && own->getTechnique(0)->getName() == "shadow")
                continue;
            // A twin of an earlier set wears its receiver's clone already: it is taken as it is.
            if (i < receiver->getNumSubEntities() &&
                own->getName() == receiver->getSubEntity(i)->getMaterialName() + "_shadow")
            {
                m_OwnMaterials.push_back(own);
                continue;
            }
            const std::string name = own->getName() + "_shadow";
            if (!CloneMaterial(kReceiverMaterial, name, ""))
                continue;
            const Ogre::MaterialPtr clone = materials.getByName(name, Ogre::RGN_AUTODETECT);
            Ogre::Pass* pass = FindFirstPass(clone);
            Ogre::Pass* ownPass = FindFirstPass(own);
            if (pass && ownPass && ownPass->getNumTextureUnitStates() > 0)
            {
                // A first unit without a picture leaves the clone's own.
                const std::string& picture = ownPass->getTextureUnitState(0)->getTextureName();
                Ogre::TextureUnitState* diffuse = pass->getTextureUnitState("Diffuse");
                if (diffuse && !picture.empty())
                    diffuse->setTextureName(picture);
            }
            ShowClearGrey(clone);
            subEntity->setMaterial(clone);
            m_OwnMaterials.push_back(clone);
        }
    }
}

void ProjectedShadowReceivers::Project(const std::vector<ProjectedShadowPass*>& passes)
{
    if (m_OwnMaterials.empty())
    {
        Ogre::Pass* pass =
            FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(kReceiverMaterial, Ogre::RGN_AUTODETECT));
        if (!pass || passes.empty() || !passes[0]->IsActive() || pass->getNumTextureUnitStates() == 0)
            return;
        Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        unit->setTexture(passes[0]->Result());
        unit->setProjectiveTexturing(true, passes[0]->GetCamera());
        if (pass->hasVertexProgram())
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "texProjMatrix",
                                     passes[0]->TextureProjection());
        return;
    }
    const char* const units[] = {"Direct", "Ambient"};
    const char* const matrices[] = {"texProjMatrix1", "texProjMatrix2"};
    for (const Ogre::MaterialPtr& material : m_OwnMaterials)
    {
        // The program projects one picture or two.
        if (Ogre::Pass* pass = FindFirstPass(material); pass && pass->hasVertexProgram() && pass->hasFragmentProgram())
        {
            const float count = static_cast<float>(std::min<size_t>(passes.size(), 2));
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "shadowCount", count);
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "shadowCount", count);
        }
    }
    for (size_t i = 0; i < passes.size() && i < 2; ++i)
    {
        if (!passes[i]->IsActive())
            continue;
        const Ogre::TexturePtr picture = passes[i]->Result();
        const Ogre::Matrix4 projection = passes[i]->TextureProjection();
        for (const Ogre::MaterialPtr& material : m_OwnMaterials)
        {
            Ogre::Pass* pass = FindFirstPass(material);
            if (!pass)
                continue;
            SetUnitTexture(pass, units[i], picture);
            if (pass->hasVertexProgram())
                SetNamedConstantIfExists(pass->getVertexProgramParameters(), matrices[i], projection);
        }
    }
}

void ProjectedShadowReceivers::Hide()
{
    for (Ogre::Entity* twin : m_Twins)
        twin->setVisible(false);
}

std::string ProjectedShadowReceivers::FindListFile(const std::string& name)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceExistsInAnyGroup(name))
        return name;
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const std::string wanted = lower(name);
    for (const std::string& group : groups.getResourceGroups())
    {
        const Ogre::StringVectorPtr names = groups.findResourceNames(group, "*");
        for (const std::string& found : *names)
        {
            if (lower(found) == wanted)
                return found;
        }
    }
    return std::string();
}
