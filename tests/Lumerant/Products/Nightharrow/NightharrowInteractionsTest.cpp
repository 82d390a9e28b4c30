// The haunted garden's camera interactions on its kit: a pumpkin that turns
// toward a camera in range once nine cameras have passed, plays its sound
// part-way through the turn and lights up from inside; the sound delays of
// the pumpkins and the scarecrow; a glow without fade time; the change-camera hook; and what the
// garden leaves in the process-wide tables when it goes.
#include "NightharrowScene.h"

#include "Nightharrow/Interactions/RotatePumpkinAction.h"
#include "Nightharrow/Interactions/RotateScarecrowAction.h"

#include <Common/Camera/CCameraControl.h>
#include <Common/CameraInteraction/ActionRegistry.h>
#include <Common/CameraInteraction/InteractionHooks.h>
#include <Common/CameraInteraction/InteractiveObject.h>

#include <CGlobalTimer.h>
#include <OgreBASSSound.h>
#include <TestRerun.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numeric>
#include <string>

namespace
{
using Nightharrow3D::RotatePumpkinAction;
using Nightharrow3D::RotateToCameraWithSoundsAction;

// The ambient level an entity's first pass is drawn with.
float Ambient(const Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getAmbient().r;
}

int Uses(const Nightharrow3D::TInteractionSound& entry)
{
    return std::accumulate(entry.sounds.m_UseCounts.begin(), entry.sounds.m_UseCounts.end(), 0);
}

// A glow ramp on its own, read as its figure's action reads it.
class GlowRamp : public Nightharrow3D::AmbientModifier
{
public:
    void ApplyAmbient(float) override {}
    using AmbientModifier::FadeOut;
    using AmbientModifier::Ignite;
    using AmbientModifier::ReadIgnition;
};

class NightharrowInteractionsTest : public ::testing::Test
{
protected:
    bool Load(bool sounds)
    {
        m_Garden = new Nightharrow();
        SceneHarnessOptions options = GardenOptions();
        options.recordSound = sounds;
        m_Harness = LoadGarden(m_Garden, options);
        if (!m_Harness)
            return false;
        m_Garden->enableSounds(true);
        m_Harness->Frame();
        return true;
    }

    // The object's action, of the given kind.
    template <class Kind>
    Kind* ActionOf(const std::string& object) const
    {
        for (const auto& [id, interactive] : m_Garden->GetInteractions().GetObjects())
            if (interactive->GetName() == object)
                return dynamic_cast<Kind*>(interactive->GetAction());
        return nullptr;
    }

    // Nine changes between two of the garden's cameras wake the interactions;
    // then the camera that the tour hands back stands at the place, looking
    // at the target, with its whole showing time ahead.
    void WakeAndStandAt(const Ogre::Vector3& place, const Ogre::Vector3& target)
    {
        for (int change = 0; change < 9; ++change)
            m_Garden->SetCurrentCamera(m_Garden->sceneManager->getCamera(change % 2 ? "Camera01_s_15" : "Camera02_s_15"));
        m_Harness->Frame();
        m_Garden->GetCameraControl()->SetCameraTime(0.0f);
        m_Visitor = m_Garden->GetCurrentCamera()->getParentSceneNode();
        MoveTo(place, target);
    }

    void MoveTo(const Ogre::Vector3& place, const Ogre::Vector3& target)
    {
        m_Visitor->setPosition(place);
        m_Visitor->lookAt(target, Ogre::Node::TS_WORLD);
        m_Visitor->_update(true, false);
    }

    float Now() const { return CGlobalTimer::getSingleton().total; }

    Nightharrow* m_Garden = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::SceneNode* m_Visitor = nullptr;
};
}

// Recording needs a process whose audio library has not started yet.
TEST_F(NightharrowInteractionsTest, APumpkinTurnsPlaysOnceLightsUpAndDimsAgain)
{
    if (TestRerun::InANewProcess())
        return;
    ASSERT_TRUE(Load(true));
    // Only pumpkin 03 reaches the visitor.
    for (int n = 1; n <= 9; ++n)
        if (n != 3)
            m_Garden->tuning.SetParameter("CameraInteractions.Actions.Pumpkin0" + std::to_string(n) + ".Range", 0.0f);
    RotatePumpkinAction* pumpkin = ActionOf<RotatePumpkinAction>("Pumpkin03");
    ASSERT_NE(nullptr, pumpkin);
    ASSERT_NE(nullptr, pumpkin->GetInside());
    ASSERT_NE(nullptr, pumpkin->GetHalo());
    const Nightharrow3D::TInteractionSound& fright = pumpkin->GetSounds().at("Pumpkin_noise_dummy_03");
    const Ogre::Vector3 at = m_Garden->sceneManager->getSceneNode("Pumpkin_noise_dummy_03")->_getDerivedPosition();
    WakeAndStandAt(at + Ogre::Vector3(0, -1200, 300), at);

    // Every pumpkin's delay is the last table key's (funny, 0.6); the turn takes |yaw| / 1.8 s.
    const float delay = pumpkin->GetSoundDelay(m_Garden->sceneManager->getSceneNode("Pumpkin_noise_dummy_03"));
    EXPECT_FLOAT_EQ(0.6f, delay);
    float started = -1.0f;
    float played = -1.0f;
    bool playing = false;
    float lastInside = 0.0f;
    float minimumInside = 1.0f;
    while (Now() - (started < 0 ? Now() : started) < 2.3f)
    {
        m_Harness->Frame();
        if (started < 0 && pumpkin->GetProgress() > 0.0f)
            started = Now() - 1.0f / 30.0f;
        if (played < 0 && Uses(fright) > 0)
        {
            played = Now();
            for (OgreBASS::CSound* sound : fright.sounds.m_Items)
                playing = playing || sound->IsPlaying();
        }
        const float inside = Ambient(pumpkin->GetInside());
        minimumInside = std::min(minimumInside, inside);
        if (started >= 0 && Now() - started < 1.45f)
        {
            EXPECT_NEAR(0.1f, inside, 1e-4f) << "dark until 1.5 s after the turn starts";
            EXPECT_NEAR(0.0f, Ambient(pumpkin->GetHalo()), 1e-4f);
        }
        lastInside = inside;
        ASSERT_LT(Now(), 60.0f) << "the pumpkin never turned";
    }
    ASSERT_GE(started, 0.0f);
    ASSERT_GE(played, 0.0f);
    EXPECT_EQ(1, Uses(fright)) << "once per turn";
    EXPECT_FLOAT_EQ(1.0f, lastInside) << "full half a second after the glow starts";
    EXPECT_FLOAT_EQ(1.0f, Ambient(pumpkin->GetHalo()));
    EXPECT_GE(minimumInside, 0.1f - 1e-5f);
    // The sound came once the turn had got past its delay, well before it faced the camera.
    EXPECT_GT(played - started, 0.2f);
    EXPECT_LT(played - started, 1.3f);
    EXPECT_TRUE(playing);
    // Pumpkin 06 draws from its own copy of the same group, and so does the scene.
    RotatePumpkinAction* other = ActionOf<RotatePumpkinAction>("Pumpkin06");
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(0, Uses(other->GetSounds().at("Pumpkin_noise_dummy_03")));
    EXPECT_EQ(0, std::accumulate(m_Garden->GetSounds().m_pumpkinFrightSounds.m_UseCounts.begin(),
                                 m_Garden->GetSounds().m_pumpkinFrightSounds.m_UseCounts.end(), 0));

    // Out of range it turns back and fades out over half a second; the inside keeps its floor.
    MoveTo(at + Ogre::Vector3(0, -9000, 300), at);
    const float away = Now();
    while (Now() - away < 0.6f)
    {
        m_Harness->Frame();
        EXPECT_GE(Ambient(pumpkin->GetInside()), 0.1f - 1e-5f);
    }
    EXPECT_NEAR(0.0f, Ambient(pumpkin->GetHalo()), 1e-4f);
    EXPECT_NEAR(0.1f, Ambient(pumpkin->GetInside()), 1e-4f);

    // Lit and then refused a start (out of range): dark again.
    pumpkin->ApplyAmbient(1.0f);
    EXPECT_FALSE(pumpkin->Start(true));
    EXPECT_NEAR(0.1f, Ambient(pumpkin->GetInside()), 1e-4f);
    EXPECT_NEAR(0.0f, Ambient(pumpkin->GetHalo()), 1e-4f);
}

TEST_F(NightharrowInteractionsTest, AGlowTunedToNoFadeTimeSwitchesAtOnceAfterItsDelay)
{
    ASSERT_TRUE(Load(false));
    const struct
    {
        float duration;
        float delay;
    } cases[] = {{0.0f, 0.5f}, {0.0f, 0.0f}, {-1.0f, 0.5f}};
    for (const auto& tuned : cases)
    {
        SCOPED_TRACE(testing::Message() << "duration " << tuned.duration << ", delay " << tuned.delay);
        m_Garden->tuning.SetParameter("GlowRamp.IgnitionDuration", tuned.duration);
        m_Garden->tuning.SetParameter("GlowRamp.IgnitionDelay", tuned.delay);
        GlowRamp glow;
        glow.AddToTuning(&m_Garden->tuning, "GlowRamp");
        glow.Ignite();
        const float lit = Now() + tuned.delay;
        float level = glow.ReadIgnition();
        while (Now() < lit + 0.1f)
        {
            m_Harness->Frame();
            level = glow.ReadIgnition();
            ASSERT_TRUE(std::isfinite(level));
            if (Now() < lit - 0.05f)
                EXPECT_LT(level, 0.0f) << "dark through the delay";
        }
        EXPECT_GE(level, 1.0f);
        glow.FadeOut();
        m_Harness->Frame();
        level = glow.ReadIgnition();
        ASSERT_TRUE(std::isfinite(level));
        EXPECT_LE(level, 0.0f);
    }
}

TEST_F(NightharrowInteractionsTest, EveryPumpkinFollowsTheLastDelayKeyChangedAndTheScarecrowItsOwn)
{
    ASSERT_TRUE(Load(false));
    Ogre::SceneManager* scene = m_Garden->sceneManager;
    std::vector<RotatePumpkinAction*> pumpkins;
    for (int n = 1; n <= 9; ++n)
    {
        pumpkins.push_back(ActionOf<RotatePumpkinAction>("Pumpkin0" + std::to_string(n)));
        ASSERT_NE(nullptr, pumpkins.back()) << n;
        EXPECT_EQ(9u, pumpkins.back()->GetSounds().size()) << "the whole table";
    }
    auto* scarecrow = ActionOf<Nightharrow3D::RotateScarecrowAction>("Scarecrow");
    ASSERT_NE(nullptr, scarecrow);
    const auto delayOf = [scene](const RotateToCameraWithSoundsAction* action, int n) {
        return action->GetSoundDelay(scene->getSceneNode("Pumpkin_noise_dummy_0" + std::to_string(n)));
    };
    Ogre::SceneNode* scarecrowNode = scene->getSceneNode("Scarecrow_noise_dummy_01");

    for (int n = 1; n <= 9; ++n)
        EXPECT_FLOAT_EQ(0.6f, delayOf(pumpkins[n - 1], n)) << "Sounds.PumpkinFunny.Delay, whatever its group";
    EXPECT_FLOAT_EQ(0.7f, scarecrow->GetSoundDelay(scarecrowNode));

    m_Garden->tuning.SetParameter("Sounds.PumpkinGrowl.Delay", 0.9f);
    for (int n = 1; n <= 9; ++n)
        EXPECT_FLOAT_EQ(0.9f, delayOf(pumpkins[n - 1], n)) << n;
    EXPECT_FLOAT_EQ(0.7f, scarecrow->GetSoundDelay(scarecrowNode));
    m_Garden->tuning.SetParameter("Sounds.Scarecrow.Delay", 0.25f);
    EXPECT_FLOAT_EQ(0.25f, scarecrow->GetSoundDelay(scarecrowNode));
    EXPECT_FLOAT_EQ(0.9f, delayOf(pumpkins[0], 1));

    // Each pumpkin lights its own copies of the inside and halo materials.
    EXPECT_NE(pumpkins[0]->GetInside()->getSubEntity(0)->getMaterialName(),
              pumpkins[1]->GetInside()->getSubEntity(0)->getMaterialName());
    pumpkins[0]->ApplyAmbient(0.5f);
    EXPECT_FLOAT_EQ(0.6f, Ambient(pumpkins[0]->GetInside()));
    EXPECT_FLOAT_EQ(0.5f, Ambient(pumpkins[0]->GetHalo()));
    EXPECT_FLOAT_EQ(0.0f, Ambient(pumpkins[1]->GetHalo()));

    // A pumpkin whose inside and halo children hold nothing to light turns
    // without them, and the log says which.
    Ogre::SceneNode* bare = scene->getRootSceneNode()->createChildSceneNode("Pumpkin_bare");
    bare->createChildSceneNode("Pumpkin_inside_bare");
    bare->createChildSceneNode("Pumpkin_Halo_bare");
    RotatePumpkinAction unlit(nlohmann::json::parse(R"({"object": "Pumpkin_bare"})"), scene, {});
    EXPECT_EQ(nullptr, unlit.GetInside());
    EXPECT_EQ(nullptr, unlit.GetHalo());
    for (const char* child : {"Pumpkin_inside_bare", "Pumpkin_Halo_bare"})
        EXPECT_TRUE(m_Harness->Log().Contains(std::string("RotatePumpkin 'Pumpkin_bare': ") + child +
                                              " holds no entity with a part to light; the pumpkin turns without it."))
            << child;
    unlit.ApplyAmbient(1.0f);
    unlit.Reset(m_Garden->GetCurrentCamera());
}

TEST_F(NightharrowInteractionsTest, AnAskedForCameraChangeLeavesJustTheFadeAndTheGardenTakesItsHooksAlong)
{
    using namespace CameraInteractionSystem;
    ASSERT_EQ(nullptr, FindActionType("RotatePumpkin"));
    ASSERT_TRUE(Load(false));
    for (const char* type : {"RotatePumpkin", "SkeletonAnimation", "RotateScarecrow"})
        EXPECT_NE(nullptr, FindActionType(type)) << type;

    CCameraControl* cameras = m_Garden->GetCameraControl();
    ASSERT_NE(nullptr, cameras);
    ChangeCameraFunction();
    EXPECT_NEAR(cameras->GetCurrentCycleTime() - cameras->GetFadeTime(), cameras->GetCameraTime(), 1e-4f);
    // Asked again when less than the fade is left: back to the full fade.
    cameras->SetCameraTime(cameras->GetCurrentCycleTime() - 0.1f);
    ChangeCameraFunction();
    EXPECT_NEAR(cameras->GetCurrentCycleTime() - cameras->GetFadeTime(), cameras->GetCameraTime(), 1e-4f);

    m_Harness.reset();
    for (const char* type : {"RotatePumpkin", "SkeletonAnimation", "RotateScarecrow"})
        EXPECT_EQ(nullptr, FindActionType(type)) << type;
    ChangeCameraFunction();
}
