#include "GLRenderRoot.h"

#include <MeshUtil.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>


namespace
{
TEST(RenderUtilTest, RenderTexturesNeedPowerOfTwoSizesUnlessAllowed)
{
    GLRenderRoot root;
    Ogre::Camera* camera = root.GetCamera();
    EXPECT_FALSE(CreateRenderTexture(300, 256, camera, Ogre::PF_BYTE_RGBA, "RTT", false, true));
    EXPECT_FALSE(CreateRenderTexture(256, 256, nullptr, Ogre::PF_BYTE_RGBA, "RTT", false, true));
    Ogre::TexturePtr first = CreateRenderTexture(300, 256, camera, Ogre::PF_BYTE_RGBA, "RTT", true, false);
    Ogre::TexturePtr second = CreateRenderTexture(256, 256, camera, Ogre::PF_BYTE_RGBA, "RTT", false, true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(300u, first->getWidth());
    const int firstNumber = std::stoi(first->getName().substr(3));
    EXPECT_EQ("RTT" + std::to_string(firstNumber + 1), second->getName());
    EXPECT_FALSE(first->getBuffer()->getRenderTarget()->isAutoUpdated());
    EXPECT_TRUE(second->getBuffer()->getRenderTarget()->isAutoUpdated());
}

TEST(RenderUtilTest, ScreenRectCoversTheVisibleBox)
{
    GLRenderRoot root;
    Ogre::Camera* camera = root.GetCamera();
    camera->setAspectRatio(1);
    camera->setFOVy(Ogre::Radian(Ogre::Math::HALF_PI));
    camera->getParentSceneNode()->setPosition(0, 0, 200);
    Ogre::SceneManager* manager = root.GetSceneManager();
    Ogre::Entity* box = manager->createEntity(Ogre::SceneManager::PT_CUBE);
    Ogre::SceneNode* node = manager->getRootSceneNode()->createChildSceneNode();
    node->attachObject(box);
    Ogre::Viewport* viewport = root.GetWindow()->getViewport(0);

    float left, top, right, bottom;
    GetScreenRect(box, viewport, left, top, right, bottom);
    // The near face spans 100 units at distance 150 of a 400-unit wide view.
    EXPECT_NEAR(32 - 32 * 50.0f / 150, left, 0.5f);
    EXPECT_NEAR(32 + 32 * 50.0f / 150, right, 0.5f);
    EXPECT_NEAR(left, top, 0.5f);

    node->setPosition(-2000, 0, 0);
    GetScreenRect(box, viewport, left, top, right, bottom);
    EXPECT_EQ(0, left);
    EXPECT_EQ(0, right);
}
}
