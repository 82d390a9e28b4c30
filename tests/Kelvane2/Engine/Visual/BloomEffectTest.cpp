#include "EffectTestScene.h"

#include <BloomEffect.h>
#include <CRandomBlur.h>
#include <OffscreenRendererEffectChain.h>
#include <TextureTransform.h>
#include <TuningControl.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreTexture.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const unsigned int kSide = 128;

// An effect that answers with a texture of its own and notes what it was given.
class RecordingEffect : public OffscreenRenderer::Effect
{
public:
    explicit RecordingEffect(Ogre::TexturePtr output)
        : m_Output(std::move(output))
    {
    }

    void Init(WindowRecord* record) override { initialised.push_back(record); }
    void RemoveTarget(WindowRecord* record) override { removed.push_back(record); }
    Ogre::TexturePtr Apply(WindowRecord*, const Ogre::TexturePtr& texture) override
    {
        input = texture;
        return m_Output;
    }

    std::vector<WindowRecord*> initialised;
    std::vector<WindowRecord*> removed;
    Ogre::TexturePtr input;

private:
    Ogre::TexturePtr m_Output;
};

class BloomEffectTest : public ::testing::Test
{
protected:
    BloomEffectTest()
    {
        m_Record.width = kSide;
        m_Record.height = kSide;
        m_Record.renderWindow = m_Scene.GetWindow();
        m_Record.viewport = m_Scene.GetViewport();
        m_Renderer->SetSceneManager(m_Scene.GetSceneManager());
    }

    // A white square filling the middle ninth of the picture.
    void AddWhiteSquare() { m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 2.0f, Ogre::ColourValue::White); }

    BloomEffect* AddBloom(const std::string& prefix)
    {
        BloomEffect* bloom = new BloomEffect;
        OffscreenRenderer::EffectChain* chain = new OffscreenRenderer::EffectChain;
        chain->Add(bloom);
        m_Renderer->SetEffect(chain);
        m_Renderer->AddToTuning(&m_Tuning, prefix);
        return bloom;
    }

    EffectTestScene m_Scene{kSide, kSide};
    // Before the renderer: its effects unlink themselves from it when they go.
    TuningControl m_Tuning;
    std::unique_ptr<OffscreenRenderer> m_Renderer{new OffscreenRenderer};
    WindowRecord m_Record;
};
}

TEST_F(BloomEffectTest, SetSceneManagerMakesOneOffscreenCamera)
{
    Ogre::Camera* camera = m_Renderer->GetCamera();
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ(0u, camera->getName().rfind("OSRCamera", 0));
    EXPECT_TRUE(camera->isAttached());

    m_Renderer->SetSceneManager(m_Scene.GetSceneManager());

    EXPECT_EQ(camera, m_Renderer->GetCamera());
    EXPECT_EQ(2u, m_Scene.GetSceneManager()->getCameras().size());
}

TEST_F(BloomEffectTest, TheChainPassesEachOutputOnAndReachesEveryWindow)
{
    const Ogre::TexturePtr first = m_Scene.MakeTexture(2, 2, std::vector<uint8_t>(12, 0));
    const Ogre::TexturePtr second = m_Scene.MakeTexture(2, 2, std::vector<uint8_t>(12, 0));
    RecordingEffect* one = new RecordingEffect(first);
    RecordingEffect* two = new RecordingEffect(second);
    m_Renderer->AddTarget(&m_Record);
    OffscreenRenderer::EffectChain* chain = new OffscreenRenderer::EffectChain;
    chain->Add(one);
    chain->Add(two);
    m_Renderer->SetEffect(chain);
    m_Renderer->AddToTuning(&m_Tuning, "Offscreen");

    ASSERT_TRUE(m_Renderer->Render(&m_Record));

    EXPECT_EQ(std::vector<WindowRecord*>{&m_Record}, one->initialised);
    EXPECT_EQ(first, two->input);
    EXPECT_EQ(second, m_Renderer->GetResultTexture(&m_Record));
    EXPECT_TRUE(m_Tuning.HasParameter("Offscreen.Enable"));

    m_Renderer->RemoveTarget(&m_Record);
    EXPECT_EQ(std::vector<WindowRecord*>{&m_Record}, two->removed);
}

TEST_F(BloomEffectTest, ADisabledEffectShowsThePlainPicture)
{
    // A bloom drawn in full until the case's value is set to 0; one of no
    // strength would add black, and draws nothing either.
    struct Case
    {
        const char* name;
        const char* zeroed;
    };
    const Case cases[] = {{"no effect", nullptr},
                          {"disabled bloom", "Offscreen.Bloom.Enable"},
                          {"bloom of no strength", "Offscreen.Bloom.Strength"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Renderer->AddTarget(&m_Record);
        if (c.zeroed)
        {
            AddBloom("Offscreen");
            m_Tuning.SetParameter("Offscreen.Bloom.Enable", 1.0f);
            m_Tuning.SetParameter("Offscreen.Bloom.Strength", 1.0f);
            m_Tuning.SetParameter("Offscreen.Bloom.BlurStrength", 400.0f);
            ASSERT_TRUE(m_Renderer->Render(&m_Record));
            EXPECT_NE(0u, m_Renderer->GetResultTexture(&m_Record)->getName().rfind("RT_", 0)) << "drawn in full";
            m_Tuning.SetParameter(c.zeroed, 0.0f);
        }
        ASSERT_TRUE(m_Renderer->Render(&m_Record));
        EXPECT_EQ(0u, m_Renderer->GetResultTexture(&m_Record)->getName().rfind("RT_", 0));
        m_Renderer->RemoveTarget(&m_Record);
    }
}

TEST_F(BloomEffectTest, TheBrightPassHasHalfTheWindowsSize)
{
    struct Case
    {
        uint32_t width, height, brightWidth, brightHeight;
    };
    const Case cases[] = {{1366, 768, 683, 384}, {1366, 767, 683, 383}};
    BloomEffect* bloom = AddBloom("Offscreen");
    for (const Case& c : cases)
    {
        WindowRecord record;
        record.width = c.width;
        record.height = c.height;
        bloom->Init(&record);
        const TextureTransform* bright = bloom->GetBrightPass(&record);
        ASSERT_NE(nullptr, bright);
        EXPECT_EQ(c.brightWidth, bright->GetOutput()->getWidth());
        EXPECT_EQ(c.brightHeight, bright->GetOutput()->getHeight());
        bloom->RemoveTarget(&record);
        EXPECT_EQ(nullptr, bloom->GetBrightPass(&record));
    }
}

TEST_F(BloomEffectTest, TuningReachesTheBloomAndItsRegisteredWindows)
{
    m_Renderer->AddTarget(&m_Record);
    m_Renderer->AddToTuning(&m_Tuning, "Clock");
    BloomEffect* bloom = new BloomEffect;
    m_Renderer->SetEffect(bloom);

    ASSERT_NE(nullptr, bloom->GetBrightPass(&m_Record));
    EXPECT_EQ(1.0f, m_Tuning.GetParameter("Clock.Bloom.Enable", 5.0f).Value);
    m_Tuning.SetParameter("Clock.Bloom.Threshold", 0.25f);
    m_Tuning.SetParameter("Clock.Bloom.Strength", 2.0f);
    m_Tuning.SetParameter("Clock.Bloom.BlurStrength", 25.9f);
    EXPECT_EQ(Ogre::Vector4(0.25f, 0.0f, 2.0f, 0.0f), bloom->GetParams());
    EXPECT_FLOAT_EQ(25.9f, bloom->GetBlurStrength());
}

TEST_F(BloomEffectTest, ABrightSquareGlowsBeyondItsEdges)
{
    AddWhiteSquare();
    m_Renderer->AddTarget(&m_Record);
    AddBloom("Offscreen");
    m_Tuning.SetParameter("Offscreen.Bloom.Threshold", 0.5f);
    m_Tuning.SetParameter("Offscreen.Bloom.Range", 0.1f);
    m_Tuning.SetParameter("Offscreen.Bloom.Strength", 1.0f);
    m_Tuning.SetParameter("Offscreen.Bloom.BlurStrength", 400.0f);

    ASSERT_TRUE(m_Renderer->Render(&m_Record));
    const std::vector<uint8_t> bloomed = m_Scene.ReadTexture(m_Renderer->GetResultTexture(&m_Record));
    m_Tuning.SetParameter("Offscreen.Bloom.Enable", 0.0f);
    ASSERT_TRUE(m_Renderer->Render(&m_Record));
    const std::vector<uint8_t> plain = m_Scene.ReadTexture(m_Renderer->GetResultTexture(&m_Record));

    // The square spans pixels 43 to 85; 4 pixels off its right edge.
    const unsigned int x = 89;
    const unsigned int y = kSide / 2;
    EXPECT_EQ(255, RedAt(plain, kSide, kSide / 2, y));
    EXPECT_EQ(0, RedAt(plain, kSide, x, y));
    EXPECT_GT(RedAt(bloomed, kSide, x, y), 8);
    EXPECT_EQ(0, RedAt(bloomed, kSide, 4, 4)) << "far from the square";
}
