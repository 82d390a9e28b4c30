#include "EffectTestScene.h"

#include <ManualDrawCamera.h>

#include <OgreRoot.h>
#include <OgreSceneManager.h>

#include <gtest/gtest.h>

// Hand-drawn passes share one camera, given each draw's matrices, for as long
// as a scene manager that drew with it lives; a scene manager made after the
// last one went gets a camera of its own.
TEST(ManualDrawCameraTest, OneCameraServesTheDrawsWhileASceneManagerThatDrewWithItLives)
{
    EffectTestScene scene;
    Ogre::Root& root = Ogre::Root::getSingleton();
    Ogre::SceneManager* other = root.createSceneManager();
    const Ogre::Affine3 shifted(Ogre::Vector3(1.0f, 2.0f, 3.0f), Ogre::Quaternion::IDENTITY);
    Ogre::Matrix4 projection = Ogre::Matrix4::IDENTITY;
    projection[0][0] = 2.0f;

    const Ogre::Camera* first = &ManualDrawCamera::With(scene.GetSceneManager(), shifted, projection);
    EXPECT_EQ(shifted, first->getViewMatrix());
    EXPECT_EQ(projection, first->getProjectionMatrix());
    EXPECT_EQ(Ogre::Vector3::ZERO, first->getDerivedPosition());
    const Ogre::Camera* again = &ManualDrawCamera::With(other, Ogre::Affine3::IDENTITY, Ogre::Matrix4::IDENTITY);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Ogre::Affine3::IDENTITY, again->getViewMatrix());
    EXPECT_EQ(Ogre::Matrix4::IDENTITY, again->getProjectionMatrix());

    // The first scene manager still draws: the camera stays.
    root.destroySceneManager(other);
    EXPECT_EQ(first, &ManualDrawCamera::With(scene.GetSceneManager(), shifted, projection));

    Ogre::SceneManager* later = root.createSceneManager();
    EXPECT_EQ(shifted, ManualDrawCamera::With(later, shifted, projection).getViewMatrix());
    root.destroySceneManager(later);
}
