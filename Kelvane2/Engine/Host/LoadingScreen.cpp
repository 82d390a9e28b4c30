#include "LoadingScreen.h"

#include "LoadingScreenRect.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace
{
const char* const kLoadingGroup = "Startup";

// The first of the names that the resources hold as a readable picture,
// loaded as a texture. A picture that cannot be read counts as missing.
Ogre::TexturePtr LoadFirstTexture(std::initializer_list<std::string> names)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const std::string& name : names)
    {
        if (!groups.resourceExistsInAnyGroup(name))
            continue;
        try
        {
            return Ogre::TextureManager::getSingleton().load(name, groups.findGroupContainingResource(name));
        }
        catch (const Ogre::Exception& e)
        {
            LogEngineMessage(FormatString("LoadingScreen: %s", e.getFullDescription().c_str()));
            Ogre::TextureManager::getSingleton().remove(name, groups.findGroupContainingResource(name));
        }
    }
    return Ogre::TexturePtr();
}
}

LoadingScreen::LoadingScreen(Ogre::SceneManager* manager, const std::string& language)
    : sceneManager(manager)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(kLoadingGroup))
        groups.createResourceGroup(kLoadingGroup, true);

    logoTexture = LoadFirstTexture({"logo.jpg", "default_logo.jpg"});
    captionTexture = LoadFirstTexture({FormatString("loading_logo_%s.png", language.c_str())});

    float y = 0.0f;
    if (logoTexture)
    {
        logoRect = AddRect("logo", logoTexture, 0.0f);
        y = -static_cast<float>(logoTexture->getHeight());
    }
    if (captionTexture)
    {
        if (std::fabs(y) > std::numeric_limits<float>::epsilon())
            y -= static_cast<float>(captionTexture->getHeight());
        captionRect = AddRect("loading", captionTexture, y);
    }
}

LoadingScreenRect* LoadingScreen::AddRect(const char* prefix, const Ogre::TexturePtr& texture, float cy)
{
    auto* rect = new LoadingScreenRect(FormatString("%s%i", prefix, NextUniqueNameNumber()), 0.0f, cy,
                                       static_cast<float>(texture->getWidth()),
                                       static_cast<float>(texture->getHeight()));
    rect->SetTexture(texture);
    sceneManager->getRootSceneNode()->attachObject(rect);
    return rect;
}

LoadingScreen::~LoadingScreen()
{
    delete logoRect;
    delete captionRect;
    logoTexture.reset();
    captionTexture.reset();
}

void LoadingScreen::SetContentScale(float scale)
{
    if (logoRect)
        logoRect->SetContentScale(scale);
    if (captionRect)
        captionRect->SetContentScale(scale);
}
