// The firework's particles and emitters on their own: fades, drag, gravity,
// the bursts' first frame and end, and the trail's rate.
#include "Drifthollow/Fireworks/CFireWorkFragmentEmitter.h"
#include "Drifthollow/Fireworks/CFireWorkParticle.h"
#include "Drifthollow/Fireworks/CFireWorkRocket.h"
#include "Drifthollow/Fireworks/CFireWorkTrail.h"
#include "Drifthollow/Fireworks/TFireWorkParticleOptions.h"

#include <gtest/gtest.h>

namespace
{
// Room enough for every burst of these tests.
constexpr size_t kRoom = 10000;

CFireWorkParticle Born(const Drifthollow3D::TFireWorkParticleOptions& options, const Ogre::Vector3& velocity)
{
    TFireWorkParticleTemplate from;
    from.velocity = velocity;
    from.size = 1.0f;
    CFireWorkParticle particle;
    particle.Init(from, options);
    return particle;
}
}

TEST(FireworkParticleTest, FadesInFirstNeverReachFullInAShortLifeAndSaturate)
{
    struct Case
    {
        float life, fadeIn, fadeOut, maxAlpha, age, alpha;
    } cases[] = {
        // Within both fades: the fade-in wins.
        {1.0f, 0.8f, 0.8f, 1.0f, 0.4f, 0.5f},
        // A life shorter than both fades never reaches full opacity.
        {1.0f, 0.6f, 0.6f, 1.0f, 0.5f, 0.5f / 0.6f},
        {4.0f, 0.5f, 0.5f, 1.0f, 2.0f, 1.0f},
        {4.0f, 0.5f, 0.5f, 1.0f, 3.75f, 0.5f},
        // An opacity factor above 1 saturates rather than wraps in the packed byte.
        {4.0f, 0.5f, 0.5f, 3.0f, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        Drifthollow3D::TFireWorkParticleOptions options;
        options.ParticleLifeTimeFrom = options.ParticleLifeTimeTo = c.life;
        options.ParticleStartTransparenceTime = c.fadeIn;
        options.ParticleEndTransparenceTime = c.fadeOut;
        options.ParticleMaxTransparence = c.maxAlpha;
        CFireWorkParticle particle = Born(options, Ogre::Vector3::ZERO);
        particle.Update(c.age);
        EXPECT_NEAR(particle.alpha, c.alpha, 1e-5f) << "life " << c.life << " age " << c.age;
    }
}

TEST(FireworkParticleTest, DragGravityAndGrowth)
{
    Drifthollow3D::TFireWorkParticleOptions options;
    options.AirDragCoefficient = 1.0f;
    options.GravitationFractor = 0.0f;
    // |v| dt c 0.7 = 100 * 0.1 * 0.7 = 7 >= 1: a tenth is left, not a reversal.
    CFireWorkParticle fast = Born(options, Ogre::Vector3(100.0f, 0.0f, 0.0f));
    fast.Update(0.1f);
    EXPECT_NEAR(fast.velocity.x, 10.0f, 1e-4f);
    EXPECT_NEAR(fast.position.x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fast.velocity.z, 0.0f);

    options.AirDragCoefficient = 0.0f;
    options.GravitationFractor = 3.0f;
    CFireWorkParticle falling = Born(options, Ogre::Vector3::ZERO);
    falling.sizeSpeed = -20.0f;
    falling.Update(0.5f);
    EXPECT_NEAR(falling.velocity.z, -2.0f * 0.5f * 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(falling.size, 0.0f);
}

TEST(FireworkParticleTest, ABurstStartsAtItsOriginAndEmitsOnlyForTheRestOfItsTime)
{
    Drifthollow3D::TFireWorkParticleOptions options;
    options.ParticleStartSizeFrom = 0.0f;
    CFireWorkFragmentEmitter burst;
    burst.options = &options;
    burst.origin = Ogre::Vector3(10.0f, 20.0f, 30.0f);
    burst.fragments = 4;
    burst.particlesPerFragment = 100;
    burst.timeLength = 0.3125f;
    burst.speed = 600.0f;
    burst.InitFragments();

    EXPECT_EQ(burst.Update(0.125f, kRoom), 50);
    for (const Ogre::Vector3& place : burst.positions)
        EXPECT_EQ(place, burst.origin);
    for (int i = 0; i < 50; ++i)
    {
        const TFireWorkParticleTemplate spark = burst.EmitOne();
        // Within one frame's travel (and fall) of the origin.
        EXPECT_LE(spark.position.distance(burst.origin), 600.0f * 0.125f + 200.0f * 0.125f + 1e-3f);
    }
    EXPECT_EQ(burst.Update(0.125f, kRoom), 50);
    EXPECT_NE(burst.positions[0], burst.origin);
    // 0.25 s gone of 0.3125: this frame counts 0.0625 s only, the next nothing.
    EXPECT_EQ(burst.Update(0.125f, kRoom), 25);
    EXPECT_EQ(burst.Update(0.125f, kRoom), 0);
}

TEST(FireworkParticleTest, AStillFragmentLeavesItsSparksWhereItStands)
{
    Drifthollow3D::TFireWorkParticleOptions options;
    options.ParticleStartSizeFrom = 0.0f;
    options.ParticleStartSizeTo = 8.0f;
    CFireWorkFragmentEmitter burst;
    burst.options = &options;
    burst.fragments = 1;
    burst.speed = 0.0f;
    burst.gravityAcceleration = 0.0f;
    burst.timeLength = 1.0f;
    burst.InitFragments();
    burst.Update(0.5f, kRoom);
    const TFireWorkParticleTemplate spark = burst.EmitOne();
    EXPECT_TRUE(std::isfinite(spark.position.x) && std::isfinite(spark.size));
    EXPECT_EQ(spark.position, Ogre::Vector3::ZERO);
    EXPECT_NEAR(spark.size, 0.5f * 8.0f, 1e-5f);
}

TEST(FireworkParticleTest, ARocketLeavesSmokeOnlyForWholePuffsAndArrivesAtOnceWhereItStarts)
{
    CFireWorkTrail trail;
    CFireWorkRocket rocket(nullptr, &trail, 30);
    rocket.Launch(Ogre::Vector3::ZERO, Ogre::Vector3(0.0f, 0.0f, 1000.0f), 100.0f, 100.0f, nullptr);
    // 30 a second for 1/60 s is half a puff: none.
    rocket.Update(1.0f / 60.0f);
    EXPECT_TRUE(trail.emitter.pendingPositions.empty());
    rocket.Update(0.1f);
    EXPECT_EQ(trail.emitter.pendingPositions.size(), 3u);

    CFireWorkRocket still(nullptr, &trail, 30);
    still.Launch(Ogre::Vector3(5.0f, 5.0f, 5.0f), Ogre::Vector3(5.0f, 5.0f, 5.0f), 100.0f, 100.0f, nullptr);
    still.Update(1.0f / 60.0f);
    EXPECT_TRUE(still.arrived);
}
