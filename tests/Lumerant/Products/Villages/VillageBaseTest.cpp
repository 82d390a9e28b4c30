// The order every village shares, on the harbour village's kit: its
// options, clock hands on local time, units and their materials, smoke, sun
// and flares, and the sounds that the people's and doors' animations play.
#include "HathercombeHarness.h"

#include "Common/Units/TUnitEntityList.h"

#include <CUnit.h>
#include <LensFlaresSystem.h>
#include <Object.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <ScopedEnvironment.h>
#include <UnitController.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace
{
Ogre::Pass* VillageBaseFirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

Ogre::Entity* EntityOf(const SceneHarness& harness, const std::string& name)
{
    return Village(harness).sceneManager->getEntity(name);
}

bool Listed(const std::vector<Ogre::SceneNode*>& nodes, const std::string& name)
{
    for (const Ogre::SceneNode* node : nodes)
        for (const Ogre::MovableObject* object : node->getAttachedObjects())
            if (object->getName() == name)
                return true;
    return false;
}

// Plays the object's animation over and over from its first frame, as a
// person's script starts the door and the hand.
void PlayOnAndOn(const char* name)
{
    const std::vector<Object*> found = ObjectManager::getSingleton().FindObjects(std::regex(name));
    ASSERT_FALSE(found.empty()) << name;
    Object* object = found.front();
    object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(), 0.0f, 1.0f, -1, true, false);
}

// How many calls an object waits to make at times of its animation, read as
// only a derived class may.
struct TimedCallbacks : Object
{
    static size_t Of(const Object& object)
    {
        return (object.*(&TimedCallbacks::m_TimedCallbacks)).size();
    }
};

int Uses(const CRandomSelector<OgreBASS::CSound*>& list)
{
    int uses = 0;
    for (int count : list.m_UseCounts)
        uses += count;
    return uses;
}
}

TEST(VillageBaseTest, AnOptionIsOffOnlyForExactlyFalse)
{
    const struct
    {
        const char* option;
        const char* value;
        bool (VillageBase::*on)() const;
        bool expected;
    } cases[] = {
        {"EnableFlares", "false", &VillageBase::AreFlaresEnabled, true},
        {"EnableFlares", "False", &VillageBase::AreFlaresEnabled, false},
        {"EnableBoids", "False", &VillageBase::AreBoidsEnabled, false},
        {"EnableShadows", "FALSE", &VillageBase::AreShadowsEnabled, true},
        {"EnableLeaves", "False", &VillageBase::AreLeavesEnabled, false},
        {"EnableGrass", "False", &VillageBase::IsGrassEnabled, false},
        // Hathercombe does not offer the glow: the option is not even read.
        {"EnableGlow", "True", &VillageBase::IsGlowEnabled, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.option) + "=" + c.value);
        SceneHarnessOptions options = HathercombeOptions();
        options.options[c.option] = c.value;
        auto harness = LoadHathercombe(options);
        ASSERT_TRUE(harness);
        EXPECT_EQ((Village(*harness).*c.on)(), c.expected);
    }
}

TEST(VillageBaseTest, AtHalfPastThreeTheHandsShowTheTime)
{
    ScopedEnvironment utc;
    utc.Set("TZ", "UTC");
    SceneHarnessOptions options = HathercombeOptions();
    options.date = UtcTime(2026, 6, 21, 3, 30, 0);
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    harness->Frame(1);
    const ClockHands& hands = Village(*harness).GetClockHands();
    ASSERT_EQ(hands.GetHourHands().size(), 2u);
    ASSERT_EQ(hands.GetMinuteHands().size(), 2u);
    EXPECT_TRUE(Listed(hands.GetMinuteHands(), "Clock_Arrow_min2x")) << "a minute hand whatever follows its name";
    const auto check = [](const std::vector<Ogre::SceneNode*>& nodes, float angle) {
        for (const Ogre::SceneNode* node : nodes)
        {
            const Ogre::Quaternion turn = node->getInitialOrientation().Inverse() * node->getOrientation();
            Ogre::Radian turned;
            Ogre::Vector3 axis;
            turn.ToAngleAxis(turned, axis);
            EXPECT_NEAR(turned.valueRadians(), angle, 1e-4f) << node->getName();
            EXPECT_NEAR(axis.z, -1.0f, 1e-4f) << node->getName();
        }
    };
    check(hands.GetHourHands(), 1.8325957f);
    check(hands.GetMinuteHands(), static_cast<float>(M_PI));
}

TEST(VillageBaseTest, UnitsShareASkinPerMaterialAndUnskinnedOnesKeepTheirs)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    // Both birds wear the one skin of their shared material, each in the copy
    // the shade boxes darken for it alone.
    for (const char* bird : {"Swan01", "Duck01"})
        EXPECT_TRUE(std::regex_match(EntityOf(*harness, bird)->getSubEntity(0)->getMaterialName(),
                                     std::regex(R"(Swan&duck 01_skin_ShadVol\d+)")))
            << bird;
    EXPECT_TRUE(harness->Log().Contains("Unit_cart01 has no skeleton."));
    // The cart still has its record; its own material is a Phong copy numbered for it.
    EXPECT_EQ(village.GetUnitEntityLists().size(), 5u);
    EXPECT_TRUE(std::regex_match(EntityOf(*harness, "Unit_cart01")->getSubEntity(0)->getMaterialName(),
                                 std::regex(R"(Cart 01\d+_ShadVol\d+)")));
    EXPECT_FALSE(EntityOf(*harness, "Unit_walk01")->isVisible());
    EXPECT_FALSE(EntityOf(*harness, "Unit_hat01_mat01")->isVisible());
}

TEST(VillageBaseTest, SmokeScrollsByItsNamesKeyAndTheSunBlendsWithOrWithoutFlares)
{
    for (const char* flares : {"True", "False"})
    {
        SCOPED_TRACE(flares);
        SceneHarnessOptions options = HathercombeOptions();
        options.options["EnableFlares"] = flares;
        auto harness = LoadHathercombe(options);
        ASSERT_TRUE(harness);
        VillageBase& village = Village(*harness);
        for (const char* sun : {"bb_Sun01", "bb_Sun02"})
        {
            const Ogre::Pass* pass = VillageBaseFirstPass(EntityOf(*harness, sun));
            EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_SOURCE_ALPHA);
            EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ONE);
            EXPECT_FALSE(pass->getDepthWriteEnabled());
        }
        EXPECT_EQ(village.GetLensFlares() != nullptr, std::string(flares) == "True");
        if (village.GetLensFlares())
        {
            EXPECT_EQ(village.GetLensFlares()->GetFlareCount(), 9u);
        }

        // "bb_Smoke" scrolls by the key "1_1", "bb_Smoke01_02" by "01_02".
        village.tuning.SetParameter("SmokeTextured.TextureAnim_Speed.1_1", 0.5f);
        village.tuning.SetParameter("SmokeTextured.TextureAnim_Speed.01_02", 0.25f);
        harness->Frame(2);
        const auto scroll = [&](const char* smoke) {
            const Ogre::TextureUnitState* unit = VillageBaseFirstPass(EntityOf(*harness, smoke))->getTextureUnitState(0);
            for (const auto& [type, effect] : unit->getEffects())
                if (type == Ogre::TextureUnitState::ET_VSCROLL || type == Ogre::TextureUnitState::ET_UVSCROLL)
                    return effect.arg1;
            return 0.0f;
        };
        EXPECT_FLOAT_EQ(std::fabs(scroll("bb_Smoke")), 0.5f);
        EXPECT_FLOAT_EQ(std::fabs(scroll("bb_Smoke01_02")), 0.25f);
    }
}

TEST(VillageBaseTest, AnimationsPlayTheirSoundsAtTheirFrames)
{
    SceneHarnessOptions options = HathercombeOptions();
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    VillageBase& village = Village(*harness);
    using List = VillageBase::EventSounds;
    for (List list : {List::DoorOpening, List::DoorClosing, List::Knocking, List::Keys})
        ASSERT_EQ(village.GetEventSounds(list).m_Items.size(), 2u);
    // Sounds off: each event still picks, counts and moves a sound, silently.
    village.enableSounds(false);
    PlayOnAndOn("Door01");
    PlayOnAndOn("Unit_m01_Bip01 R Hand");
    const auto uses = [&](List list) { return Uses(village.GetEventSounds(list)); };
    harness->Frame(6);
    EXPECT_EQ(uses(List::DoorOpening), 1);
    EXPECT_EQ(uses(List::DoorClosing), 0);
    harness->Frame(10);
    EXPECT_EQ(uses(List::DoorClosing), 1);
    harness->Frame(60);
    EXPECT_EQ(uses(List::Keys), 0);
    harness->Frame(10);
    EXPECT_EQ(uses(List::Keys), 1);
    harness->Frame(62);
    EXPECT_EQ(uses(List::Knocking), 0);
    harness->Frame(10);
    EXPECT_EQ(uses(List::Knocking), 1);

    // The door opened again and again: its two sounds took turns.
    const CRandomSelector<OgreBASS::CSound*>& opening = village.GetEventSounds(List::DoorOpening);
    EXPECT_GE(uses(List::DoorOpening), 4);
    EXPECT_LE(std::abs(opening.m_UseCounts[0] - opening.m_UseCounts[1]), 1);
    const Ogre::Vector3 door = village.sceneManager->getSceneNode("Door01")->_getDerivedPosition();
    const OgreBASS::CSound* last = opening.m_Items[opening.m_LastIndex];
    EXPECT_LT((const_cast<OgreBASS::CSound*>(last)->Get3DPosition() - door).length(), 1.0f);
    for (OgreBASS::CSound* sound : opening.m_Items)
        EXPECT_FALSE(sound->IsPlaying());
}

TEST(VillageBaseTest, TheKitsScriptStartsTheDoorAndTheHandSoTheirSoundsPlay)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    VillageBase& village = Village(*harness);
    village.enableSounds(false);
    for (const char* name : {"Door01", "Unit_m01_Bip01 R Hand"})
    {
        const std::vector<Object*> found = ObjectManager::getSingleton().FindObjects(std::regex(name));
        ASSERT_FALSE(found.empty()) << name;
        EXPECT_TRUE(found.front()->IsAnimationStarted(false)) << name;
    }
    // Past the knock at frame 152, with nothing started by hand.
    harness->Frame(160);
    using List = VillageBase::EventSounds;
    for (List list : {List::DoorOpening, List::DoorClosing, List::Knocking, List::Keys})
        EXPECT_GE(Uses(village.GetEventSounds(list)), 1) << static_cast<int>(list);
}

TEST(VillageBaseTest, AVillageWithoutPeopleHasNoEventSounds)
{
    SceneHarnessOptions options = HathercombeOptions();
    UseValues(options, "Units.People.NumPeople_5 0\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    VillageBase& village = Village(*harness);
    using List = VillageBase::EventSounds;
    for (List list : {List::DoorOpening, List::DoorClosing, List::Knocking, List::Keys})
        EXPECT_TRUE(village.GetEventSounds(list).m_Items.empty());
    EXPECT_TRUE(village.music);
    EXPECT_EQ(village.sounds.size(), 7u) << "the music and the seven ambiences stay";
    // The script still plays the door and the hand, but no trigger was set on them.
    for (const char* pattern : {"Door[0-9]{2}", ".*R Hand"})
    {
        const std::vector<Object*> found = ObjectManager::getSingleton().FindObjects(std::regex(pattern));
        ASSERT_FALSE(found.empty()) << pattern;
        for (const Object* object : found)
            EXPECT_EQ(TimedCallbacks::Of(*object), 0u) << object->GetName();
    }
}
