// The festive lake village: its hearts and ribbons drawn opaque, the ribbons
// unfiltered on samplers of their own, on Verdancy's yachts and music of its own.
#include "VerdancyHarness.h"

#include "Villages/Brannoway/Brannoway.h"

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

namespace
{
Ogre::Pass* FirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

struct Filtering
{
    Ogre::FilterOptions min;
    Ogre::FilterOptions mag;
    Ogre::FilterOptions mip;
    bool operator==(const Filtering& other) const
    {
        return min == other.min && mag == other.mag && mip == other.mip;
    }
};

Filtering FilteringOf(const Ogre::Sampler& sampler)
{
    return {sampler.getFiltering(Ogre::FT_MIN), sampler.getFiltering(Ogre::FT_MAG), sampler.getFiltering(Ogre::FT_MIP)};
}
}

TEST(BrannowaySceneTest, HeartsAndRibbonsAreOpaqueAndOnlyRibbonsLoseTheirFiltering)
{
    auto harness = LoadLake(new Brannoway(), LakeOptions("BrannowayWallpaper"));
    ASSERT_TRUE(harness);
    Verdancy& village = Lake(*harness);
    EXPECT_EQ(village.GetSceneFile(), "brannoway.SSS");
    EXPECT_EQ(village.GetMusicFile(), "music01.ogg");
    EXPECT_EQ(village.GetYachts().size(), 8u) << "the lake's yachts sail here too";
    Ogre::SceneManager* scene = village.sceneManager;

    const Filtering unfiltered{Ogre::FO_POINT, Ogre::FO_POINT, Ogre::FO_NONE};
    const struct
    {
        const char* entity;
        bool ribbon;
    } cases[] = {{"Hearts01", false}, {"Hearts_Ribbons01", false}, {"Ribbons01", true}, {"Ribbons02", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entity);
        Ogre::Pass* pass = FirstPass(scene->getEntity(c.entity));
        EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_ONE);
        EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ZERO);
        const Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        EXPECT_EQ(FilteringOf(*unit->getSampler()) == unfiltered, c.ribbon);
        if (c.ribbon)
        {
            EXPECT_NE(unit->getSampler(), Ogre::TextureManager::getSingleton().getDefaultSampler());
        }
    }
    // The pictures of other materials keep the usual filtering.
    EXPECT_FALSE(FilteringOf(*Ogre::TextureManager::getSingleton().getDefaultSampler()) == unfiltered);
    harness->Frame(3);
}
