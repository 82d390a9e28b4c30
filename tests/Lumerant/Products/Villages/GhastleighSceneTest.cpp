// The haunted village on its kit: which entities burn as flipbook flames and
// how, the ropes that sway and the one that does not, the defines of the plain
// and the ambient-lit materials (and what they draw), the lamps that light
// the units, and the glow.
#include "GhastleighHarness.h"

#include "Common/Lights/LightSystem.h"

#include <BaseApplication.h>
#include <CGlowOgre.h>
#include <CUnit.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
Ogre::Pass* GhastleighFirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

std::string FragmentDefines(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0)->getFragmentProgram()->getParameter("preprocessor_defines");
}

Ogre::MaterialPtr Material(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Ghastleigh with a material the define must pass by: "Diffuse_old", made from the template before the scene starts.
class WithAnOldDiffuse : public Ghastleigh
{
public:
    bool createScene() override
    {
        CloneMaterial("Diffuse", "Diffuse_old", "General");
        return Ghastleigh::createScene();
    }
};
}

TEST(GhastleighSceneTest, OnlyBbFlameEntitiesBurnEachFromItsOwnFrameAtThirtyFramesASecond)
{
    auto harness = LoadGhastleigh();
    ASSERT_TRUE(harness);
    Ogre::SceneManager* scene = Haunted(*harness).sceneManager;
    const Ogre::MaterialPtr flameMaterial = Material("Flame 01");
    ASSERT_TRUE(flameMaterial);
    const Ogre::Pass* shared = flameMaterial->getTechnique(0)->getPass(0);
    std::vector<std::string> firstFrames;
    for (const char* name : {"bb_Flame01", "bb_Flame_big"})
    {
        SCOPED_TRACE(name);
        Ogre::Entity* flame = scene->getEntity(name);
        EXPECT_EQ(flame->getSubEntity(0)->getMaterialName(), std::string(name) + "_material");
        const Ogre::Pass* pass = GhastleighFirstPass(flame);
        EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_SOURCE_ALPHA);
        EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ONE);
        // Depth and fog as the scene's material gave them.
        EXPECT_EQ(pass->getDepthWriteEnabled(), shared->getDepthWriteEnabled());
        EXPECT_EQ(pass->getFogOverride(), shared->getFogOverride());
        const Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        ASSERT_EQ(unit->getNumFrames(), 8u);
        EXPECT_EQ(unit->getAnimationDuration(), 8.0f * (1.0f / 30.0f));
        firstFrames.push_back(unit->getFrameTextureName(0));
    }
    EXPECT_NE(firstFrames[0], firstFrames[1]) << "the two flames flicker out of step";
    for (const char* name : {"bb2_Flame01", "Flame_bb01"})
    {
        SCOPED_TRACE(name);
        Ogre::Entity* other = scene->getEntity(name);
        EXPECT_NE(other->getSubEntity(0)->getMaterialName(), std::string(name) + "_material");
        EXPECT_NE(GhastleighFirstPass(other)->getDestBlendFactor(), Ogre::SBF_ONE);
    }
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("bb2_Flame01_material", Ogre::RGN_DEFAULT));
}

TEST(GhastleighSceneTest, RopesUnderTheRootSwayAsTheirStrengthSaysAndOthersHangStill)
{
    auto harness = LoadGhastleigh();
    ASSERT_TRUE(harness);
    Ghastleigh& village = Haunted(*harness);
    Ogre::SceneNode* swinging = village.sceneManager->getSceneNode("Rope_01");
    Ogre::SceneNode* well = village.sceneManager->getSceneNode("Rope_02");
    const Ogre::Quaternion wellRest = well->getOrientation();
    const auto turnAfter = [&](int frames) {
        harness->Frame(frames);
        return swinging->getInitialOrientation().Inverse() * swinging->getOrientation();
    };
    struct Case
    {
        float strength;
        bool sways;
    };
    // Raised after a stop, and back to 0: the axis stays on but the amplitude is gone.
    const Case cases[] = {{0.25f, true}, {0.0f, false}, {0.4f, true}, {0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("strength " + std::to_string(c.strength));
        village.tuning.SetParameter("RopeRotation.Strength", c.strength);
        const Ogre::Quaternion a = turnAfter(5);
        const Ogre::Quaternion b = turnAfter(5);
        if (c.sways)
        {
            EXPECT_FALSE(a.equals(b, Ogre::Radian(1e-4f))) << "the rope moves";
            // About the rope's own z axis only: x and y of the turn stay 0.
            EXPECT_NEAR(a.x, 0.0f, 1e-6f);
            EXPECT_NEAR(a.y, 0.0f, 1e-6f);
        }
        else
        {
            EXPECT_TRUE(a.equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-5f)));
            EXPECT_TRUE(b.equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-5f)));
        }
        EXPECT_TRUE(well->getOrientation().equals(wellRest, Ogre::Radian(1e-6f))) << "the well's rope hangs still";
    }
}

TEST(GhastleighSceneTest, PlainMaterialsTakeTheirColourAndBackdropsBatsAndRavenTheAmbientLight)
{
    auto harness = LoadGhastleigh(GhastleighOptions(), new WithAnOldDiffuse());
    ASSERT_TRUE(harness);
    EXPECT_TRUE(Has(FragmentDefines(Material("Diffuse")), "USE_MATERIAL_DIFFUSE_COLOR=1"));
    EXPECT_FALSE(Has(FragmentDefines(Material("Diffuse_old")), "USE_MATERIAL_DIFFUSE_COLOR"))
        << "only the material named exactly Diffuse";
    const std::string roof = FragmentDefines(Material("Roof 01"));
    EXPECT_TRUE(Has(roof, "USE_MATERIAL_DIFFUSE_COLOR=1")) << "a scene material cloned from the template";
    EXPECT_FALSE(Has(roof, "ENABLE_AMBIENT"));
    for (const char* name : {"Back 01", "Bat 01", "Raven 01"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Has(FragmentDefines(Material(name)), "ENABLE_AMBIENT=1"));
        EXPECT_TRUE(Has(FragmentDefines(Material(name)), "USE_MATERIAL_DIFFUSE_COLOR=1"));
    }
    EXPECT_EQ(GhastleighFirstPass(Haunted(*harness).sceneManager->getEntity("Tree_leaves01"))->getDepthBiasConstant(), 10.0f);
}

TEST(GhastleighSceneTest, TheMaterialColourAndTheAmbientLightReachThePixels)
{
    auto harness = LoadGhastleigh(GhastleighOptions(), new WithAnOldDiffuse());
    ASSERT_TRUE(harness);
    Ghastleigh& village = Haunted(*harness);
    // Past the fade from black that starts every camera.
    harness->Frame(45);
    // A card of a plain scene material filling the view.
    Ogre::SceneManager* scene = village.sceneManager;
    const Ogre::Camera* camera = village.GetCurrentCamera();
    Ogre::Entity* card = scene->createEntity("TestCard", Ogre::SceneManager::PT_PLANE);
    card->setMaterialName("Roof 01");
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    node->setPosition(camera->getDerivedPosition() + camera->getDerivedDirection() * 150.0f);
    node->setOrientation(camera->getDerivedOrientation());
    node->attachObject(card);
    const auto centreOf = [&](const std::string& material, const Ogre::ColourValue& diffuse,
                              const Ogre::ColourValue& ambient) {
        card->setMaterialName(material);
        Material(material)->getTechnique(0)->getPass(0)->setDiffuse(diffuse);
        scene->setAmbientLight(ambient);
        harness->Frame(2);
        return harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    };
    const auto centreAt = [&](const Ogre::ColourValue& diffuse, const Ogre::ColourValue& ambient) {
        return centreOf("Roof 01", diffuse, ambient);
    };
    const uint32_t white = centreAt(Ogre::ColourValue::White, Ogre::ColourValue::White);
    const uint32_t red = centreAt(Ogre::ColourValue(1, 0, 0), Ogre::ColourValue::White);
    EXPECT_EQ(red & 0x00FFFFu, 0u) << std::hex << red << " of " << white << ": the roof keeps only its red";
    EXPECT_EQ(red >> 16, white >> 16) << std::hex << red << " of " << white;
    EXPECT_GT(red >> 16, 0x20u) << std::hex << red;
    EXPECT_EQ(centreAt(Ogre::ColourValue::White, Ogre::ColourValue::Black), white) << "a roof takes no ambient light";
    // A material of the template without the defines, as every other scene has
    // them, draws its texture alone: neither its colour nor the ambient light.
    Material("Diffuse_old")->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureName(
        Material("Roof 01")->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName());
    EXPECT_EQ(centreOf("Diffuse_old", Ogre::ColourValue(1, 0, 0), Ogre::ColourValue::Black), white);
    // Given the backdrop's define, the roof goes dark without ambient light.
    AddProgramDefinesToMaterials("Roof 01", "ENABLE_AMBIENT=1", "", "");
    EXPECT_EQ(centreAt(Ogre::ColourValue::White, Ogre::ColourValue::Black), 0u);
    EXPECT_EQ(centreAt(Ogre::ColourValue::White, Ogre::ColourValue::White), white);
}

TEST(GhastleighSceneTest, UnitsAreLitByTheirNearestLampsAndTheLightsAreTunedByGroup)
{
    auto harness = LoadGhastleigh();
    ASSERT_TRUE(harness);
    Ghastleigh& village = Haunted(*harness);
    LightSystem* lights = village.GetLightSystem();
    ASSERT_NE(lights, nullptr);
    ASSERT_NE(village.GetUnitController(), nullptr);
    const std::vector<CUnit*>& units = village.GetUnitController()->GetUnitManager()->GetUnits();
    ASSERT_FALSE(units.empty());
    for (CUnit* unit : units)
    {
        SCOPED_TRACE(unit->GetEntity()->getName());
        EXPECT_EQ(unit->GetEntity()->getListener(), lights->GetMovableObjectListener());
    }
    // The first villager walks the street between the lamps: its nearest light is a lamp.
    const Ogre::LightList* nearest = lights->GetMovableObjectListener()->objectQueryLights(units.front()->GetEntity());
    ASSERT_NE(nearest, nullptr);
    ASSERT_FALSE(nearest->empty());
    EXPECT_EQ(nearest->front()->getName().rfind("Lamp_", 0), 0u) << nearest->front()->getName();
    // One set of values for the ten lamps; none per light.
    village.tuning.SetParameter("Light.Lamp.Color.G", 0.25f);
    EXPECT_FLOAT_EQ(village.sceneManager->getLight("Lamp_7")->getDiffuseColour().g, 0.25f);
    EXPECT_FALSE(village.tuning.HasParameter("Light.Lamp_7.Range"));
    EXPECT_FALSE(village.tuning.HasParameter("Light.Omni01.Range")) << "no light settings of their own";
    harness->Frame(3);
}

TEST(GhastleighSceneTest, TheFlamesLanternsAndPumpkinsGlow)
{
    auto harness = LoadGhastleigh();
    ASSERT_TRUE(harness);
    const CGlowOgre* glow = Haunted(*harness).GetGlow();
    ASSERT_NE(glow, nullptr) << "the scene offers the glow and the options leave it on";
    const auto& objects = glow->GetGlowObjects();
    for (const char* name : {"bb_Flame01", "bb_Flame_big", "Lantern_glass05", "Pumpkin01"})
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                                [name](const Ogre::MovableObject* o) { return o->getName() == name; }))
            << name;
    harness->Frame(3);
    EXPECT_EQ(LinesWith(harness->Log(), "Exception"), 0u);
}
