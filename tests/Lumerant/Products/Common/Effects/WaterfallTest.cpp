#include "EffectScene.h"

#include <Common/Effects/Waterfall.h>

#include <CGlobalTimer.h>
#include <ReferencePicture.h>
#include <TestMesh.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{
const Ogre::ColourValue kYellow(1.0f, 1.0f, 0.0f);

// What the falling water looks like over a yellow box, drawn with its pictures
// at a fixed 1024 x 1024; the bumps stand still, so that no moment differs.
const char* const kWaterfallLookReference = "/tests/Lumerant/Products/Common/Effects/WaterfallLook.png";
const char* const kLookValues = "Waterfall.RefractIntensity 1\nWaterfall.DepthAttenuation 0.0005\n"
                                "Waterfall.RefractDepthColor.b 0.6\nWaterfall.BumpSpeed 0\n"
                                "Waterfall.BumpStrength 0.3\n";

}

class WaterfallTest : public EffectSceneTest
{
protected:
    void Start(const std::string& values = std::string(), bool withTemplates = true)
    {
        // The effect goes before the scene it was made in.
        m_Waterfall.reset();
        Load(values, withTemplates);
        m_Waterfall = std::make_unique<Waterfall>();
        m_Waterfall->Init(Manager(), &m_Scene->tuning);
    }

    // An entity of two squares in one material, and one in another, each
    // texture spanning its square. Seen from the front (-Z), the middle one
    // stands before the large one and the other's small one behind both: no
    // two share a depth, so the picture does not hang on the order in which
    // the engine draws the two materials.
    Ogre::Entity* AddFall(const std::string& shared, const std::string& other)
    {
        const std::string name = MakeUniqueName("TestFall");
        const auto at = [](TexturedPart square, float z) {
            for (Ogre::Vector3& position : square.positions)
                position.z = z;
            return square;
        };
        MakeTexturedMesh(name, {at(Square(400.0f, shared), 1.0f), Square(300.0f, shared),
                                at(Square(200.0f, other), 2.0f)});
        Ogre::Entity* entity = Manager()->createEntity(name, name);
        Manager()->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
        return entity;
    }

    // A scene material with texture units of these names.
    static std::string SceneMaterial(const std::vector<std::string>& units)
    {
        const std::string name = MakeUniqueName("SceneWater");
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT);
        for (const std::string& unit : units)
            material->getTechnique(0)->getPass(0)->createTextureUnitState()->setName(unit);
        return name;
    }

    // A fall square that faces the scene's camera 1500 ahead of it, with a yellow
    // box behind it, in view; the scene updates the waterfall every frame.
    Ogre::Entity* ShowFallOverBox()
    {
        Start(kLookValues);
        Ogre::Camera* camera = m_Scene->GetCurrentCamera();
        const Ogre::Vector3 eye = camera->getDerivedPosition();
        const Ogre::Vector3 ahead = camera->getDerivedDirection();
        Ogre::Entity* fall = AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Diffuse"}));
        fall->getParentSceneNode()->setPosition(eye + ahead * 1500.0f);
        // Turned round so that its front, which the water's culling keeps, faces the camera.
        fall->getParentSceneNode()->setOrientation(camera->getDerivedOrientation() *
                                                   Ogre::Quaternion(Ogre::Degree(180.0f), Ogre::Vector3::UNIT_Y));
        m_Waterfall->AddWaterfallObject(fall->getName(), "Waterfall.");
        const Ogre::Vector3 behind = eye + ahead * 2500.0f;
        m_Waterfall->refractionObjects = {AddBox(behind - 150.0f, behind + 150.0f, kYellow)};
        m_Scene->everyFrame = [this] { m_Waterfall->Update(m_Scene->GetCurrentCamera()); };
        return fall;
    }

    std::unique_ptr<Waterfall> m_Waterfall;
};

TEST_F(WaterfallTest, SubEntitiesSharingAMaterialShareOneClone)
{
    Start();
    const std::string shared = SceneMaterial({"Diffuse"});
    Ogre::Entity* fall = AddFall(shared, SceneMaterial({"Alpha"}));
    m_Waterfall->AddWaterfallObject(fall->getName(), "Waterfall.");

    ASSERT_EQ(2u, m_Waterfall->GetMaterials().size());
    const Ogre::MaterialPtr& first = fall->getSubEntity(0)->getMaterial();
    EXPECT_EQ(first, fall->getSubEntity(1)->getMaterial());
    EXPECT_THAT(first->getName(), StartsWith(shared + "_"));
    EXPECT_EQ(54, fall->getRenderQueueGroup());
    const Ogre::Pass* plain = first->getTechnique(0)->getPass(0);
    EXPECT_THAT(plain->getFragmentProgramName(), StartsWith("Waterfall/FragmentProgram"));
    EXPECT_TRUE(plain->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::CULL_ANTICLOCKWISE, plain->getCullingMode());
    EXPECT_EQ(m_Waterfall->GetRefractionTexture(), plain->getTextureUnitState("Refraction")->_getTexturePtr());
    // The blank bump unit took the base bump texture.
    EXPECT_EQ("bump.dds", m_Waterfall->GetBumpTexture()->getName());

    // An "Alpha" unit chooses the alpha template, without depth writes.
    const Ogre::Pass* alpha = fall->getSubEntity(2)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_THAT(alpha->getFragmentProgramName(), StartsWith("WaterfallAlpha/FragmentProgram"));
    EXPECT_FALSE(alpha->getDepthWriteEnabled());

    // One set of links for the shared clone: its parameter registered with its default.
    EXPECT_FLOAT_EQ(1000.0f, m_Scene->tuning.GetParameter("Waterfall.RefractFadeEndDistance", 0.0f).Value);
    m_Scene->tuning.SetParameter("Waterfall.BumpSpeed", 3.0f);
    EXPECT_EQ((std::vector<float>{3.0f, 1.0f}), FragmentConstant(first, "BumpSpeed"));
    m_Scene->tuning.SetParameter("Waterfall.Specular.Level", 0.5f);
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f}), FragmentConstant(first, "SpecularParams"));
}

TEST_F(WaterfallTest, FoamTakesItsTemplateByDepthAndBlends)
{
    Start();
    Ogre::Entity* withDepth = AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Diffuse"}));
    Ogre::Entity* without = AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Diffuse"}));
    m_Waterfall->AddFoamObject(withDepth->getName(), "Foam.High.", true);
    m_Waterfall->AddFoamObject(without->getName(), "Foam.Low.", false);
    ASSERT_EQ(4u, m_Waterfall->GetMaterials().size());
    const Ogre::Pass* foam = withDepth->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_THAT(foam->getFragmentProgramName(), StartsWith("WaterfallFoam/FragmentProgram"));
    EXPECT_TRUE(foam->isTransparent());
    EXPECT_FALSE(foam->getDepthWriteEnabled());
    EXPECT_EQ(16.0f, foam->getDepthBiasConstant());
    EXPECT_EQ(m_Waterfall->GetDepthTexture(), foam->getTextureUnitState("Depth")->_getTexturePtr());
    EXPECT_THAT(without->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramName(),
                StartsWith("WaterfallFoamNoDepth/FragmentProgram"));
    EXPECT_EQ(54, withDepth->getRenderQueueGroup());
}

TEST_F(WaterfallTest, WithoutTemplatesOrContentItLogsAndSkips)
{
    Start(std::string(), false);
    EXPECT_TRUE(m_Harness->Log().Contains("Waterfall::Init(): Can't find depth material."));
    Ogre::Entity* fall = AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Diffuse"}));
    const std::string before = fall->getSubEntity(2)->getMaterial()->getName();
    m_Waterfall->AddWaterfallObject(fall->getName(), "Waterfall.");
    m_Waterfall->AddFoamObject(fall->getName(), "Foam.", true);
    m_Waterfall->AddWaterfallObject("NoSuchEntity", "Waterfall.");
    EXPECT_TRUE(m_Harness->Log().Contains("Waterfall::AddWaterfallObject(): Can't clone waterfall material."));
    EXPECT_TRUE(m_Harness->Log().Contains("Waterfall::AddFoamObject(): Can't clone foam material."));
    EXPECT_TRUE(m_Waterfall->GetMaterials().empty());
    EXPECT_EQ(before, fall->getSubEntity(2)->getMaterial()->getName());
    // Objects without programs are left out of the refraction; the depth pass is left out.
    m_Waterfall->refractionObjects = {fall, AddBox({-300, -300, -300}, {300, 300, 300}, kYellow)};
    m_Waterfall->Update(m_Camera);
    EXPECT_TRUE(m_Harness->Log().Contains(
        "Waterfall error: material " + fall->getSubEntity(0)->getMaterial()->getName() + " has no pass to draw with."));
    EXPECT_GT(CountColour(ReadColour(m_Waterfall->GetRefractionTexture()), kYellow), 1000);

    // A scene manager without cameras makes no textures, and no frame draws.
    Ogre::SceneManager* empty = Ogre::Root::getSingleton().createSceneManager();
    Waterfall lonely;
    lonely.Init(empty, &m_Scene->tuning);
    EXPECT_TRUE(m_Harness->Log().Contains("Waterfall::Init(): No camera for the refraction."));
    EXPECT_FALSE(lonely.GetRefractionTexture());
    lonely.Update(m_Camera);
    Ogre::Root::getSingleton().destroySceneManager(empty);
}

TEST_F(WaterfallTest, TheProjectionScaleAndTimeReachEveryClone)
{
    Start();
    Ogre::Entity* fall = AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Alpha"}));
    Ogre::Entity* foam = AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Diffuse"}));
    m_Waterfall->AddWaterfallObject(fall->getName(), "Waterfall.");
    m_Waterfall->AddFoamObject(foam->getName(), "Foam.", true);
    ASSERT_EQ(4u, m_Waterfall->GetMaterials().size());
    for (const Ogre::MaterialPtr& material : m_Waterfall->GetMaterials())
        EXPECT_EQ((std::vector<float>{0.45f, 0.425f}), FragmentConstant(material, "projectionScale"));
    m_Scene->tuning.SetParameter("Waterfall.ProjectionScale.x", 1.0f);
    for (const Ogre::MaterialPtr& material : m_Waterfall->GetMaterials())
        EXPECT_EQ(0.5f, FragmentConstant(material, "projectionScale")[0]);
    EXPECT_EQ(1.0f, m_Waterfall->GetProjectionScale().x);

    m_Harness->Frame(3);
    m_Waterfall->Update(m_Camera);
    const float time = FragmentConstant(m_Waterfall->GetMaterials().front(), "Time")[0];
    EXPECT_GT(time, 0.0f);
    for (const Ogre::MaterialPtr& material : m_Waterfall->GetMaterials())
        EXPECT_EQ(time, FragmentConstant(material, "Time")[0]);
    m_Harness->Frame();
    m_Waterfall->Update(m_Camera);
    EXPECT_FLOAT_EQ(time + 1.0f / 30.0f, m_Waterfall->GetTime());
}

TEST_F(WaterfallTest, TheLightSwitchesTheSpecularCodeAndTheBoostTriplesItsColour)
{
    Start();
    Ogre::Entity* fall = AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Diffuse"}));
    m_Waterfall->AddWaterfallObject(fall->getName(), "Waterfall.");
    const Ogre::MaterialPtr material = m_Waterfall->GetMaterials().front();
    EXPECT_THAT(FragmentDefines(material), ::testing::Not(HasSubstr("ENABLE_SPECULAR")));
    Ogre::Light* light = Manager()->getLight("Lamp 01");
    const Ogre::ColourValue colour = light->getDiffuseColour();
    m_Waterfall->SetLight(light, true);
    EXPECT_THAT(FragmentDefines(material), HasSubstr("ENABLE_SPECULAR=1"));
    const std::vector<float> boosted = FragmentConstant(material, "lightColor");
    EXPECT_FLOAT_EQ(colour.r * 3.3f, boosted[0]);
    EXPECT_FLOAT_EQ(colour.a * 3.3f, boosted[3]);
    m_Waterfall->SetLight(light, false);
    EXPECT_FLOAT_EQ(colour.g, FragmentConstant(material, "lightColor")[1]);
}

TEST_F(WaterfallTest, WhatStandsBehindShowsInTheRefractionAndDepth)
{
    Start();
    m_Waterfall->AddWaterfallObject(AddFall(SceneMaterial({"Diffuse"}), SceneMaterial({"Diffuse"}))->getName(),
                                    "Waterfall.");
    m_Waterfall->refractionObjects = {AddBox({-300, -300, -300}, {300, 300, 300}, kYellow)};
    m_Waterfall->Update(m_Camera);
    EXPECT_GT(CountColour(ReadColour(m_Waterfall->GetRefractionTexture()), kYellow), 1000);
    // Eye distances where the box is, the clear value elsewhere.
    const std::vector<float> depth = ReadFloat(m_Waterfall->GetDepthTexture());
    EXPECT_EQ(0.0f, depth.front());
    EXPECT_NEAR(3354.0f - 300.0f, *std::max_element(depth.begin(), depth.end()) - 300.0f, 400.0f);
}

TEST_F(WaterfallTest, TheFallLooksAsWithTheFixedTexturesWhateverRanBefore)
{
    // A second scene in the same process, whose engine objects lie elsewhere, looks the same.
    for (int scene = 0; scene < 2; ++scene)
    {
        SCOPED_TRACE(scene);
        ShowFallOverBox();
        m_Harness->Frame(3);
        const std::vector<uint8_t> expected = LoadReferencePicture(kWaterfallLookReference, 320, 180);
        ASSERT_FALSE(expected.empty());
        const std::vector<uint8_t>& pixels = m_Harness->Pixels();
        // The fall (some 3,300 pixels, dark where nothing stands behind) shows the
        // box through it, from pictures of the window's size now: only the box's
        // outline, a pixel wide, may differ, about 100 pixels.
        EXPECT_GT(CountColour(pixels, Ogre::ColourValue(0.0f, 0.0f, 60.0f / 255.0f)), 2000);
        EXPECT_GT(CountColour(pixels, Ogre::ColourValue(167.0f / 255.0f, 167.0f / 255.0f, 53.0f / 255.0f)), 500);
        EXPECT_LT(CountDifferingPixels(pixels, expected, 24), 130);
    }
}

TEST_F(WaterfallTest, ThePicturesAreDrawnOnlyWhileTheFallIsInViewAndAtOnceWhenItComesBack)
{
    Ogre::Entity* fall = ShowFallOverBox();
    Ogre::Entity* box = m_Waterfall->refractionObjects.front();
    m_Harness->Frame(2);
    EXPECT_GT(CountColour(ReadColour(m_Waterfall->GetRefractionTexture()), kYellow), 100);

    // Turned away, with the box gone: the pictures still hold it.
    Ogre::SceneNode* eye = m_Scene->GetCurrentCamera()->getParentSceneNode();
    const Ogre::Quaternion facing = eye->getOrientation();
    eye->rotate(Ogre::Quaternion(Ogre::Degree(180.0f), m_Scene->GetCurrentCamera()->getDerivedUp()), Ogre::Node::TS_WORLD);
    box->setVisible(false);
    m_Waterfall->refractionObjects.clear();
    m_Harness->Frame();
    EXPECT_GT(CountColour(ReadColour(m_Waterfall->GetRefractionTexture()), kYellow), 100);

    // The first frame back shows what stands behind now.
    eye->setOrientation(facing);
    m_Harness->Frame();
    EXPECT_EQ(0, CountColour(ReadColour(m_Waterfall->GetRefractionTexture()), kYellow));

    // A hidden fall is out of view too.
    m_Waterfall->refractionObjects = {box};
    box->setVisible(true);
    fall->setVisible(false);
    m_Harness->Frame();
    EXPECT_EQ(0, CountColour(ReadColour(m_Waterfall->GetRefractionTexture()), kYellow));
}
