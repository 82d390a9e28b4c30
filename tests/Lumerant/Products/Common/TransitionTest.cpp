#include <Common/Transitions/TTransition.h>

#include <gtest/gtest.h>

TEST(TransitionTest, EasesHalfWayAtHalfTimeAndEndsExactlyOnTheTarget)
{
    TVector3Transition position;
    position.Jump(Ogre::Vector3(1.0f, 2.0f, 3.0f), 4.0f);
    position.MoveTo(Ogre::Vector3(3.0f, 2.0f, -1.0f));
    EXPECT_EQ(Ogre::Vector3(1.0f, 2.0f, 3.0f), position.start);
    EXPECT_EQ(0.0f, position.elapsed);

    position.Update(1.0f);
    // A quarter of the time covers (1 - cos(pi / 4)) / 2 of the way: slow at first.
    EXPECT_NEAR(1.0f + 2.0f * 0.1464466f, position.current.x, 1e-5f);
    position.Update(1.0f);
    EXPECT_TRUE(position.current.positionEquals(Ogre::Vector3(2.0f, 2.0f, 1.0f), 1e-5f));
    position.Update(2.0f);
    EXPECT_EQ(Ogre::Vector3(3.0f, 2.0f, -1.0f), position.current);
    position.Update(5.0f);
    EXPECT_EQ(Ogre::Vector3(3.0f, 2.0f, -1.0f), position.current);
    EXPECT_EQ(4.0f, position.elapsed);

    // One step longer than the whole transition lands on the target.
    TFloatTransition fov;
    fov.Jump(0.5f, 2.0f);
    fov.MoveTo(1.5f);
    fov.Update(2.5f);
    EXPECT_EQ(1.5f, fov.current);
}

TEST(TransitionTest, ARestartTowardsTheValueOrItsTargetChangesNothing)
{
    TFloatTransition fov;
    fov.Jump(1.0f, 2.0f);
    fov.MoveTo(1.0f);
    EXPECT_EQ(2.0f, fov.elapsed) << "at rest on the requested value";

    fov.MoveTo(3.0f);
    fov.Update(0.5f);
    const float partWay = fov.current;
    fov.MoveTo(3.0f);
    EXPECT_EQ(0.5f, fov.elapsed) << "already heading there: no new start";
    EXPECT_EQ(1.0f, fov.start);
    fov.Update(0.5f);
    EXPECT_GT(fov.current, partWay);

    // A new end starts from where the value is now.
    const float now = fov.current;
    fov.MoveTo(0.0f);
    EXPECT_EQ(now, fov.start);
    EXPECT_EQ(0.0f, fov.target);
    EXPECT_EQ(0.0f, fov.elapsed);
}
