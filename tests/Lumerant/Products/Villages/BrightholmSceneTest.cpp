// The sunny harbour: its boats (and their absence when switched off), its
// lamp glass, and the village glow with the occluders its units bring.
#include "HathercombeHarness.h"

#include "Common/Shadows/CShadowVolumes.h"
#include "Villages/Brightholm/Brightholm.h"

#include <BrightholmKit.h>
#include <CGlowOgre.h>
#include <CUnit.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <list>
#include <set>

namespace
{
// Brightholm as its host builds it, with or without boats, and a glow where asked.
class TestBrightholm : public Brightholm
{
public:
    TestBrightholm(bool boats, bool glow)
    {
        SetBoatsEnabled(boats);
        m_glowAllowed = glow;
    }
};

SceneHarnessOptions BrightholmOptions()
{
    SceneHarnessOptions options;
    options.recordSound = true;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Materials/Village");
    options.AddContentFolder(SceneKits::FolderOf("BrightholmWallpaper"));
    return options;
}

// The kit's pond lists with the hulls and oars also under the water, so that
// the pond's own list (what its depth picture draws) holds boat objects too,
// and its glow's occluders with the hulls among them.
SceneHarnessOptions BoatListsOptions()
{
    SceneHarnessOptions options = BrightholmOptions();
    const std::string folder = TestPaths::MakeTempDir("boat-lists");
    std::ofstream(folder + "/Underwater.txt") << "Underwater_.*\nBoat0[1-4]\nVeslo0[1-4]\n";
    std::ofstream(folder + "/glow_occluders.txt") << "Bridge01\nPostoffice01\nBoat0[1-4]\n";
    options.folders.insert(options.folders.begin(), folder);
    return options;
}

std::unique_ptr<SceneHarness> LoadBrightholm(bool boats, bool glow = false,
                                             SceneHarnessOptions options = BrightholmOptions())
{
    EnterTestWorkingFolder();
    auto harness = std::make_unique<SceneHarness>(new TestBrightholm(boats, glow), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

Brightholm& Harbour(const SceneHarness& harness)
{
    return *static_cast<Brightholm*>(harness.App());
}

template <class List>
bool Holds(const List& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(), [&name](const Ogre::Entity* e) { return e->getName() == name; });
}

Ogre::Pass* BrightholmFirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}
}

TEST(BrightholmSceneTest, WithTheBoatsOffNoneOfTheirObjectsIsLeftAnywhere)
{
    auto harness = LoadBrightholm(false, true, BoatListsOptions());
    ASSERT_TRUE(harness);
    Brightholm& harbour = Harbour(*harness);
    EXPECT_EQ(harbour.GetBoatUnits(), nullptr);
    // The glow's occluders and the shade boxes' objects are entities the
    // scene still has (compared as pointers: a removed one is freed).
    std::set<const Ogre::Entity*> live;
    for (const auto& [name, object] : harbour.sceneManager->getMovableObjects("Entity"))
        live.insert(static_cast<const Ogre::Entity*>(object));
    ASSERT_NE(harbour.GetGlow(), nullptr);
    for (const Ogre::Entity* occluder : harbour.GetGlow()->GetOccluders())
        EXPECT_EQ(1u, live.count(occluder));
    ASSERT_NE(harbour.GetShadowVolumes(), nullptr);
    std::set<const CShadowVolumes::ShadowedObject*> shaded;
    for (const auto& object : harbour.GetShadowVolumes()->GetShadowedObjects())
    {
        EXPECT_EQ(1u, live.count(object->entity));
        shaded.insert(object.get());
    }
    for (const TUnitEntityList& record : harbour.GetUnitEntityLists())
        EXPECT_TRUE(!record.shadowVolumeRecord || shaded.count(record.shadowVolumeRecord));
    const std::list<Ogre::Entity*>& depthObjects = harbour.GetPond().GetDepthObjects();
    Ogre::SceneManager* scene = harbour.sceneManager;
    for (const char* name : Brightholm::kBoatObjects)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(scene->hasEntity(name));
        EXPECT_FALSE(scene->hasSceneNode(name));
        EXPECT_FALSE(Holds(harbour.GetAbovewaterEntities(), name));
        EXPECT_FALSE(Holds(harbour.GetUnderwaterEntities(), name));
        EXPECT_FALSE(Holds(harbour.GetSpecularObjects(), name));
        EXPECT_FALSE(Holds(harbour.GetSpecularOccluders(), name));
        EXPECT_FALSE(Holds(depthObjects, name));
        for (const TUnitEntityList& record : harbour.GetUnitEntityLists())
            EXPECT_FALSE(Holds(record.entities, name));
    }
    // The rest of the pond's list stays, in order.
    EXPECT_TRUE(Holds(harbour.GetAbovewaterEntities(), "Bank_bale01"));
    EXPECT_TRUE(Holds(harbour.GetUnderwaterEntities(), "Underwater_dinghy01"));
    EXPECT_TRUE(Holds(depthObjects, "Underwater_dinghy01"));
    harness->Frame(3);
}

TEST(BrightholmSceneTest, WithTheBoatsOnTheyRowUnlitAndTheSkinnedOnesWearTheSkin)
{
    auto harness = LoadBrightholm(true, true, BoatListsOptions());
    ASSERT_TRUE(harness);
    Brightholm& harbour = Harbour(*harness);
    ASSERT_NE(harbour.GetBoatUnits(), nullptr);
    // The lists the boats-off scene must clear do hold the boats.
    EXPECT_TRUE(Holds(harbour.GetUnderwaterEntities(), "Veslo02"));
    EXPECT_TRUE(Holds(harbour.GetPond().GetDepthObjects(), "Boat03"));
    ASSERT_NE(harbour.GetGlow(), nullptr);
    EXPECT_TRUE(Holds(harbour.GetGlow()->GetOccluders(), "Boat01"));
    ASSERT_NE(harbour.GetBoatUnits()->GetUnitManager(), nullptr);
    const std::vector<CUnit*>& boats = harbour.GetBoatUnits()->GetUnitManager()->GetUnits();
    ASSERT_EQ(boats.size(), 6u);
    EXPECT_TRUE(Holds(harbour.GetAbovewaterEntities(), "Boat01"));
    const Ogre::MaterialPtr skin = Ogre::MaterialManager::getSingleton().getByName("DiffuseSkin", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(skin);
    const std::string skinProgram = skin->getTechnique(0)->getPass(0)->getVertexProgramName();
    bool skinned = false;
    bool unskinned = false;
    for (CUnit* boat : boats)
    {
        Ogre::Entity* entity = boat->GetEntity();
        ASSERT_NE(entity, nullptr);
        if (entity->hasSkeleton())
        {
            skinned = true;
            EXPECT_EQ(BrightholmFirstPass(entity)->getVertexProgramName(), skinProgram) << entity->getName();
        }
        else
        {
            unskinned = true;
            EXPECT_FALSE(BrightholmFirstPass(entity)->getLightingEnabled()) << entity->getName();
        }
    }
    EXPECT_TRUE(skinned && unskinned) << "the kit has boats of both kinds";
    const Ogre::Vector3 start = boats.front()->GetPosition();
    harness->Frame(20);
    EXPECT_NE(boats.front()->GetPosition(), start) << "the boats move after the village units";
}

TEST(BrightholmSceneTest, LampGlassBlendsByAlphaAndTheMusicIsTheHarbours)
{
    auto harness = LoadBrightholm(true);
    ASSERT_TRUE(harness);
    Ogre::Pass* lamp = BrightholmFirstPass(Harbour(*harness).sceneManager->getEntity("Lighthouse_lamp01"));
    EXPECT_EQ(lamp->getSourceBlendFactor(), Ogre::SBF_SOURCE_ALPHA);
    EXPECT_EQ(lamp->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    EXPECT_EQ(Harbour(*harness).GetMusicFile(), "chronelle_v2.mp3");
    EXPECT_NE(Harbour(*harness).music, nullptr) << "the MPEG music decodes";
    // All four stream materials are there: nothing is missing.
    EXPECT_EQ(LinesWith(harness->Log(), "Failed to find material"), 0u);
}

TEST(BrightholmSceneTest, TheGlowSkipsShadowTwinsAndWaterBirdsButNotThePeople)
{
    auto harness = LoadBrightholm(true, true);
    ASSERT_TRUE(harness);
    const CGlowOgre* glow = Harbour(*harness).GetGlow();
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(glow->IsInitialised());
    const auto occluder = [glow](const std::string& name) { return Holds(glow->GetOccluders(), name); };
    EXPECT_FALSE(occluder("Lamp_shadow")) << "a projection twin";
    EXPECT_TRUE(occluder("_shadow")) << "too short a name for a twin";
    EXPECT_FALSE(occluder("Duckling01"));
    EXPECT_FALSE(occluder("Swan01"));
    EXPECT_TRUE(occluder("Dune01"));
    EXPECT_TRUE(occluder("Unit01"));
    EXPECT_TRUE(occluder("Unit_hat01"));
    EXPECT_TRUE(occluder("Bridge01"));
    const auto& objects = glow->GetGlowObjects();
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                            [](const Ogre::MovableObject* o) { return o->getName() == "Street_lamp01_glass"; }));
    EXPECT_TRUE(glow->IsUsingAdvancedSettings());
    // The two helpers stand on the pond's bank for the passes only: the camera never shows them.
    const Ogre::Viewport* view = Harbour(*harness).camera->getViewport();
    ASSERT_NE(view, nullptr);
    for (const char* helper : {"Lamp_shadow", "_shadow"})
        EXPECT_EQ(Harbour(*harness).sceneManager->getEntity(helper)->getVisibilityFlags() & view->getVisibilityMask(),
                  0u)
            << helper;
    EXPECT_EQ(LinesWith(harness->Log(), "[unclosed"), 1u) << "the bad pattern is logged and skipped";
    harness->Frame(3);
}

// Where a hat stands between the camera and a street lamp, the glow
// picture holds none of the lamp's light; around the hat the lamp glows.
TEST(BrightholmSceneTest, AHatBeforeALampHidesItsGlowWhereItStandsButNotAroundIt)
{
    auto harness = LoadBrightholm(true, true);
    ASSERT_TRUE(harness);
    Brightholm& harbour = Harbour(*harness);
    CGlowOgre* glow = harbour.GetGlow();
    ASSERT_TRUE(glow && glow->IsInitialised());
    Ogre::SceneManager* scene = harbour.sceneManager;
    const Ogre::Vector3 lamp = scene->getEntity("Street_lamp01_glass")->getWorldBoundingBox(true).getCenter();
    Ogre::Entity* hat = scene->getEntity("Unit_hat01");
    ASSERT_TRUE(Holds(glow->GetOccluders(), "Unit_hat01"));

    // A narrow square view from the street straight at the lamp's glass.
    Ogre::Camera* view = scene->createCamera("GlowTestCamera");
    Ogre::SceneNode* eye = scene->getRootSceneNode()->createChildSceneNode(lamp - Ogre::Vector3(0, 300, 0));
    eye->attachObject(view);
    eye->lookAt(lamp, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    view->setFOVy(Ogre::Degree(10));
    view->setAspectRatio(1.0f);
    view->setNearClipDistance(1.0f);
    Ogre::RenderTarget* target = glow->GetTexture()->getBuffer()->getRenderTarget();
    // The scene picks its first camera in its first frame.
    harness->Frame(1);

    // The glow picture's red at a point of the lamp's plane, in the lamp's half-widths from its centre.
    const Ogre::Vector3 half = scene->getEntity("Street_lamp01_glass")->getWorldBoundingBox(true).getHalfSize();
    const auto redAt = [&](float across) {
        const Ogre::Vector3 place = view->getProjectionMatrix() * view->getViewMatrix() *
                                    (lamp + Ogre::Vector3(across * half.x, 0, 0));
        const size_t width = glow->GetTexture()->getWidth();
        const size_t height = glow->GetTexture()->getHeight();
        std::vector<uint8_t> rgba(width * height * 4);
        target->copyContentsToMemory(Ogre::Box(0, 0, width, height),
                                     Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, rgba.data()));
        const auto column = static_cast<size_t>((place.x + 1.0f) * 0.5f * static_cast<float>(width - 1));
        return rgba[(height / 2 * width + column) * 4];
    };
    const struct
    {
        bool hatInFront;
        bool centreGlows;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hatInFront ? "the hat before the lamp" : "the hat elsewhere");
        // Half way to the lamp, a third of its own width: it covers the
        // lamp's middle half and leaves its sides in view.
        Ogre::SceneNode* hatNode = hat->getParentSceneNode();
        hatNode->_setDerivedPosition(c.hatInFront ? lamp - Ogre::Vector3(0, 150, 0) : lamp + Ogre::Vector3(0, 0, 5000));
        hatNode->setScale(Ogre::Vector3::UNIT_SCALE * (half.x / hat->getBoundingBox().getHalfSize().x) / 4.0f);
        target->getViewport(0)->setCamera(view);
        harness->Frame(1);
        if (c.centreGlows)
            EXPECT_GT(redAt(0.0f), 32) << "the lamp's middle";
        else
            EXPECT_LT(redAt(0.0f), 8) << "no light through the hat";
        EXPECT_GT(redAt(0.8f), 32) << "the lamp's side beside the hat";
        EXPECT_LT(redAt(4.0f), 8) << "beside the lamp";
    }
}
