#include "EffectScene.h"

#include <Common/Effects/ReflectionDrawOrder.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;

class ReflectionDrawOrderTest : public EffectSceneTest
{
protected:
    Ogre::Entity* Object(float y, bool transparent, bool attached = true)
    {
        Ogre::Entity* entity = AddBox({-10, y - 10, -10}, {10, y + 10, 10}, Ogre::ColourValue::White);
        if (transparent)
            entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->setSceneBlending(
                Ogre::SBT_TRANSPARENT_ALPHA);
        if (!attached)
            entity->getParentSceneNode()->detachObject(entity);
        return entity;
    }
};

TEST_F(ReflectionDrawOrderTest, OpaqueFirstThenTransparentFarToNearThenTransparentWithoutANode)
{
    Load();
    Ogre::Entity* nearGlass = Object(100.0f, true);
    Ogre::Entity* farGlass = Object(5000.0f, true);
    Ogre::Entity* farWall = Object(9000.0f, false);
    Ogre::Entity* looseGlass = Object(0.0f, true, false);
    Ogre::Entity* looseWall = Object(0.0f, false, false);
    Ogre::Entity* nearWall = Object(10.0f, false);
    EXPECT_TRUE(IsTransparentEntity(nearGlass));
    EXPECT_FALSE(IsTransparentEntity(nearWall));

    std::vector<Ogre::Entity*> entities = {looseGlass, nearGlass, farWall, looseWall, farGlass, nearWall};
    // Every starting order ends the same way for the transparent ones; the
    // opaque ones keep their order (a stable sort).
    std::sort(entities.begin(), entities.end());
    do
    {
        std::vector<Ogre::Entity*> sorted = entities;
        SortForReflection(sorted, Ogre::Vector3::ZERO);
        ASSERT_EQ(6u, sorted.size());
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(IsTransparentEntity(sorted[i]));
        EXPECT_THAT(std::vector<Ogre::Entity*>(sorted.begin() + 3, sorted.end()),
                    ElementsAre(farGlass, nearGlass, looseGlass));
    } while (std::next_permutation(entities.begin(), entities.end()));
}
