#pragma once

#include <OgrePrerequisites.h>
#include <OgreTexture.h>

#include <string>

class LoadingScreenRect;

// The logo and the localised "loading" caption of the loading scene: the
// caption sits directly below the logo, either alone is centred.
class LoadingScreen
{
public:
    LoadingScreen(Ogre::SceneManager* sceneManager, const std::string& language);
    virtual ~LoadingScreen();

    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Passes the window's content scale to both rectangles.
    void SetContentScale(float scale);

    Ogre::SceneManager* sceneManager;
    Ogre::TexturePtr logoTexture;
    Ogre::TexturePtr captionTexture;
    LoadingScreenRect* logoRect = nullptr;
    LoadingScreenRect* captionRect = nullptr;

private:
    LoadingScreenRect* AddRect(const char* prefix, const Ogre::TexturePtr& texture, float cy);
};
