#include "GLRenderRoot.h"

#include <LogCapture.h>
#include <OffscreenRenderer.h>
#include <WindowRecord.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreResourceGroupManager.h>
#include <OgreTexture.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const unsigned int kWidth = 160;
const unsigned int kHeight = 90;

class OffscreenRendererTest : public ::testing::Test
{
protected:
    OffscreenRendererTest()
        : m_Root(GLRenderRoot::Shown(kWidth, kHeight))
        , m_Renderer(new OffscreenRenderer)
    {
        m_Record.width = kWidth;
        m_Record.height = kHeight;
        m_Record.renderWindow = m_Root.GetWindow();
        m_Record.viewport = m_Root.GetViewport();
        m_Record.viewport->setBackgroundColour(Ogre::ColourValue(0.0f, 1.0f, 0.0f));
    }

    Ogre::RenderTarget* TargetOf(const Ogre::TexturePtr& texture) { return texture->getBuffer()->getRenderTarget(); }

    GLRenderRoot m_Root;
    std::unique_ptr<OffscreenRenderer> m_Renderer;
    WindowRecord m_Record;
};
}

TEST_F(OffscreenRendererTest, AddTargetMovesTheSceneIntoATextureOfTheWindowsSize)
{
    m_Renderer->AddTarget(&m_Record);

    const Ogre::TexturePtr& texture = m_Renderer->GetResultTexture(&m_Record);
    ASSERT_TRUE(texture);
    EXPECT_EQ(0u, texture->getName().rfind("RT_", 0));
    EXPECT_EQ(OffscreenRenderer::kResourceGroup, texture->getGroup());
    EXPECT_EQ(kWidth, texture->getWidth());
    EXPECT_EQ(kHeight, texture->getHeight());

    EXPECT_EQ(4u, m_Record.viewport->getVisibilityMask());
    EXPECT_EQ(unsigned(Ogre::FBT_COLOUR), m_Record.viewport->getClearBuffers());

    Ogre::RenderTarget* target = TargetOf(texture);
    EXPECT_FALSE(target->isAutoUpdated());
    ASSERT_EQ(1u, target->getNumViewports());
    Ogre::Viewport* offscreen = target->getViewport(0);
    EXPECT_EQ(m_Root.GetCamera(), offscreen->getCamera());
    EXPECT_EQ(3u, offscreen->getVisibilityMask());
    EXPECT_EQ(unsigned(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL), offscreen->getClearBuffers());
    EXPECT_EQ(Ogre::ColourValue(0.0f, 1.0f, 0.0f), offscreen->getBackgroundColour());
}

TEST_F(OffscreenRendererTest, EachWindowIsRegisteredOnceWithConsecutiveTextureNumbers)
{
    WindowRecord second = m_Record;
    m_Renderer->AddTarget(&m_Record);
    const Ogre::TexturePtr first = m_Renderer->GetResultTexture(&m_Record);
    m_Renderer->AddTarget(&m_Record);
    m_Renderer->AddTarget(&second);

    EXPECT_EQ(first, m_Renderer->GetResultTexture(&m_Record));
    const std::string secondName = m_Renderer->GetResultTexture(&second)->getName();
    EXPECT_EQ(std::stoi(first->getName().substr(3)) + 1, std::stoi(secondName.substr(3)));
}

TEST_F(OffscreenRendererTest, ATextureThatCannotBeMadeLeavesTheWindowDrawingTheScene)
{
    LogCapture log;
    m_Record.width = 0;
    const unsigned int clearBuffers = m_Record.viewport->getClearBuffers();

    m_Renderer->AddTarget(&m_Record);

    EXPECT_TRUE(log.Contains("Offscreen renderer could not create render texture."));
    EXPECT_FALSE(m_Renderer->Render(&m_Record));
    EXPECT_FALSE(m_Renderer->GetResultTexture(&m_Record));
    EXPECT_EQ(3u, m_Record.viewport->getVisibilityMask());
    EXPECT_EQ(clearBuffers, m_Record.viewport->getClearBuffers());
}

TEST_F(OffscreenRendererTest, WindowsWithoutViewportOrCameraAreNotRegistered)
{
    WindowRecord bare;
    bare.width = kWidth;
    bare.height = kHeight;
    m_Renderer->AddTarget(&bare);

    EXPECT_FALSE(m_Renderer->IsTarget(&bare));
    EXPECT_FALSE(m_Renderer->Render(&bare));
    EXPECT_FALSE(m_Renderer->GetResultTexture(&bare));
}

TEST_F(OffscreenRendererTest, RenderDrawsTheCamerasPictureIntoTheTexture)
{
    m_Renderer->AddTarget(&m_Record);

    ASSERT_TRUE(m_Renderer->Render(&m_Record));

    EXPECT_EQ(nullptr, m_Renderer->GetCurrentViewport());
    const std::vector<uint8_t> pixels = m_Root.ReadPixels(TargetOf(m_Renderer->GetResultTexture(&m_Record)));
    for (const unsigned int x : {0u, kWidth / 2, kWidth - 1})
    {
        const uint8_t* pixel = &pixels[((kHeight / 2) * kWidth + x) * 4];
        EXPECT_LT(pixel[0], 8);
        EXPECT_GT(pixel[1], 247) << "the window's background colour";
        EXPECT_LT(pixel[2], 8);
    }
}

TEST_F(OffscreenRendererTest, RemoveTargetGivesTheWindowItsViewportBack)
{
    m_Renderer->AddTarget(&m_Record);
    const std::string name = m_Renderer->GetResultTexture(&m_Record)->getName();

    m_Renderer->RemoveTarget(&m_Record);
    m_Renderer->RemoveTarget(&m_Record);

    EXPECT_FALSE(m_Renderer->IsTarget(&m_Record));
    EXPECT_FALSE(m_Renderer->Render(&m_Record));
    EXPECT_EQ(3u, m_Record.viewport->getVisibilityMask());
    EXPECT_EQ(unsigned(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL), m_Record.viewport->getClearBuffers());
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(name));
}

TEST_F(OffscreenRendererTest, IsASingleInstanceThatTakesItsResourceGroupAlong)
{
    EXPECT_THROW(OffscreenRenderer(), Ogre::Exception);
    m_Renderer->AddTarget(&m_Record);
    ASSERT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(OffscreenRenderer::kResourceGroup));
    m_Renderer->RemoveTarget(&m_Record);

    m_Renderer.reset();

    EXPECT_FALSE(OffscreenRenderer::getSingletonPtr());
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(OffscreenRenderer::kResourceGroup));
}
