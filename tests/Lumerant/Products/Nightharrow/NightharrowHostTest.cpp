// The haunted garden's host: the folders it gives the scene, and the effect
// pictures the scene finds in them by name.
#include "NightharrowScene.h"
#include "Nightharrow/Nightharrow/NightharrowWallpaper.h"

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"

#include <OgreTextureManager.h>

#include <gtest/gtest.h>

// The program's textures are one recursive folder that the engine lists for
// every scene (as the harness does): the host lists none of its subfolders,
// and the splashes still find their drop picture, which lies in one of them,
// by its bare name.
TEST(NightharrowHostTest, TheProgramsTexturesGiveTheEffectPicturesByNameWithoutAFolderOfTheirOwn)
{
    {
        LumerantTestApp app("nightharrow-host");
        OpenSceneHost<NightharrowWallpaper> host("Nightharrow", "", {});
        ASSERT_TRUE(host.CreateApplication());
        for (const ResourceLocation& location : host.m_App->resourceLocations)
            EXPECT_NE(0u, location.name.rfind("Resources/Base/Textures", 0)) << location.name;
    }

    auto harness = LoadGarden(new Nightharrow());
    ASSERT_NE(nullptr, harness);
    const Ogre::TexturePtr drops =
        Ogre::TextureManager::getSingleton().getByName("WaterParticle.tga", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(drops) << "the splashes' drop picture";
    EXPECT_TRUE(drops->isLoaded());
    EXPECT_GT(drops->getWidth(), 1u);
}
