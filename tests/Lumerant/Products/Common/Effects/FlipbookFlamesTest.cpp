#include "EffectsTestKit.h"

#include <Common/Effects/FlipbookFlames.h>

#include <CTuningControlListener.h>
#include <Rand15.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
const std::vector<std::string> kFrames = {"SnowParticle.tga", "Snowcolors01.tga", "Snowcolors02.tga",
                                          "Snowcolors03.tga"};

Ogre::Pass* PassOf(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}
}

class FlipbookFlamesTest : public ::testing::Test
{
protected:
    FlipbookFlamesTest()
    {
        SeedRand15(1);
        Ogre::MaterialPtr flipbook = Ogre::MaterialManager::getSingleton().create("Flipbook", "General");
        flipbook->getTechnique(0)->getPass(0)->createTextureUnitState()->setAnimatedTextureName(kFrames.data(), 4, 1.0f);
        Ogre::MaterialManager::getSingleton().create("Halo", "General");
    }

    Ogre::Entity* Add(const std::string& name, const std::string& material = "Flipbook")
    {
        Ogre::Entity* entity = m_Root.GetSceneManager()->createEntity(name, Ogre::SceneManager::PT_PLANE);
        entity->setMaterialName(material);
        m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
        return entity;
    }

    // The frames per second and first frame of a flame.
    static std::pair<float, size_t> Playing(Ogre::Entity* flame)
    {
        const Ogre::TextureUnitState* unit = PassOf(flame)->getTextureUnitState(0);
        const auto first = std::find(kFrames.begin(), kFrames.end(), unit->getFrameTextureName(0));
        return {static_cast<float>(unit->getNumFrames()) / unit->getAnimationDuration(),
                static_cast<size_t>(first - kFrames.begin())};
    }

    EffectsTestRoot m_Root;
    CTuningControlListener m_Tuning{&m_Root.tuning};
};

TEST_F(FlipbookFlamesTest, EveryCandleFlickersOnItsOwnFromItsOwnFrame)
{
    for (const auto& [from, to] : {std::pair<float, float>(20.0f, 30.0f), {30.0f, 20.0f}})
    {
        SCOPED_TRACE(::testing::Message() << from << " to " << to);
        m_Root.GetSceneManager()->destroyAllEntities();
        m_Root.tuning.SetParameter("Flames.FPS_From", from);
        m_Root.tuning.SetParameter("Flames.FPS_To", to);
        std::vector<Ogre::Entity*> candles;
        for (int i = 0; i < 24; ++i)
            candles.push_back(Add("bb_Candle_flame" + std::to_string(i)));
        Ogre::Entity* lamp = Add("Lamp_flame01");
        const FlipbookFlames flames(m_Root.GetSceneManager(), m_Tuning, FlipbookFlames::Candles());

        EXPECT_EQ(24u, flames.Flames().size());
        std::set<std::string> materials;
        std::set<size_t> firstFrames;
        std::set<float> rates;
        for (Ogre::Entity* candle : candles)
        {
            materials.insert(candle->getSubEntity(0)->getMaterialName());
            EXPECT_EQ(candle->getName() + "_material", candle->getSubEntity(0)->getMaterialName());
            EXPECT_EQ(55, candle->getRenderQueueGroup());
            const Ogre::Pass* pass = PassOf(candle);
            EXPECT_EQ(Ogre::SBF_ONE, pass->getSourceBlendFactor());
            EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
            EXPECT_FALSE(pass->getDepthWriteEnabled());
            EXPECT_TRUE(pass->getFogOverride());
            EXPECT_EQ(Ogre::FOG_NONE, pass->getFogMode());
            const auto [fps, first] = Playing(candle);
            EXPECT_GE(fps, 20.0f - 1e-3f);
            EXPECT_LE(fps, 30.0f + 1e-3f);
            ASSERT_LT(first, kFrames.size());
            firstFrames.insert(first);
            rates.insert(fps);
            // The frames keep their order, turned round to start at the first.
            const Ogre::TextureUnitState* unit = PassOf(candle)->getTextureUnitState(0);
            for (size_t k = 0; k < kFrames.size(); ++k)
                EXPECT_EQ(kFrames[(first + k) % kFrames.size()], unit->getFrameTextureName(k));
        }
        EXPECT_EQ(24u, materials.size());
        EXPECT_GT(firstFrames.size(), 1u);
        // Each its own rate: no two of them flicker in step.
        EXPECT_GT(rates.size(), 12u);
        EXPECT_EQ("Flipbook", lamp->getSubEntity(0)->getMaterialName());
    }
}

TEST_F(FlipbookFlamesTest, EqualBoundsPlayEveryFlameAtThatRate)
{
    m_Root.tuning.GetParameter("Flames.FPS_From", 25.0f);
    m_Root.tuning.GetParameter("Flames.FPS_To", 25.0f);
    Ogre::Entity* flame = Add("bb_Candle_flame01");
    FlipbookFlames(m_Root.GetSceneManager(), m_Tuning, FlipbookFlames::Candles());
    EXPECT_FLOAT_EQ(4.0f / 25.0f, PassOf(flame)->getTextureUnitState(0)->getAnimationDuration());
}

TEST_F(FlipbookFlamesTest, StylesChooseFlamesHalosBlendingAndRate)
{
    Ogre::Entity* torch = Add("bb_Torch_flame01");
    Ogre::Entity* fire = Add("Emberlow_fire02");
    Ogre::Entity* halo = Add("bb2_Torch_halo01", "Halo");
    Ogre::Entity* neither = Add("bb_Torch_halo01", "Halo");
    const FlipbookFlames torches(m_Root.GetSceneManager(), m_Tuning, FlipbookFlames::Torches());
    EXPECT_EQ((std::vector<Ogre::Entity*>{fire, torch}), torches.Flames());
    EXPECT_EQ((std::vector<Ogre::Entity*>{halo}), torches.Halos());
    EXPECT_EQ(56, halo->getRenderQueueGroup());
    EXPECT_EQ("Halo", halo->getSubEntity(0)->getMaterialName());
    EXPECT_FALSE(PassOf(halo)->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::RENDER_QUEUE_MAIN, neither->getRenderQueueGroup());

    m_Root.GetSceneManager()->destroyAllEntities();
    Ogre::Entity* village = Add("bb_Flame01");
    Ogre::Entity* notAFlame = Add("bb2_Flame01");
    const FlipbookFlames villages(m_Root.GetSceneManager(), m_Tuning, FlipbookFlames::VillageFlames());
    EXPECT_EQ((std::vector<Ogre::Entity*>{village}), villages.Flames());
    EXPECT_EQ(Ogre::RENDER_QUEUE_MAIN, village->getRenderQueueGroup());
    const Ogre::Pass* pass = PassOf(village);
    EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, pass->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
    EXPECT_TRUE(pass->getDepthWriteEnabled());
    EXPECT_FLOAT_EQ(4.0f * (1.0f / 30.0f), pass->getTextureUnitState(0)->getAnimationDuration());
    EXPECT_EQ("Flipbook", notAFlame->getSubEntity(0)->getMaterialName());
}
