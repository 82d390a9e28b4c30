#include "FrameworkScene.h"
#include "ShadowPictures.h"

#include <Common/Shadows/ProjectedShadowPass.h>
#include <Common/Shadows/ProjectedShadowReceivers.h>
#include <Common/Shadows/UnitBlobShadows.h>

#include <CRandomBlur.h>
#include <TestMesh.h>
#include <TuningControl.h>
#include <UnitsWithoutTexture.h>

#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreSceneNode.h>
#include <OgreBone.h>
#include <OgreSkeleton.h>
#include <OgreSkeletonInstance.h>
#include <OgreSkeletonManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>
#include <OgreTextureManager.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A cube floating 1500 above the pack's receiver floor (5000..5800, 9000..9800),
// over the floor's centre, and a point of the floor beside its shadow.
const Ogre::Vector3 kProjectedShadowsCubeCentre(5400.0f, 9400.0f, 1500.0f);
const Ogre::Vector3 kFloorCentre(5400.0f, 9400.0f, 0.0f);
const Ogre::Vector3 kFloorCorner(5060.0f, 9060.0f, 0.0f);

unsigned ProjectedShadowsBrightness(uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
}

// The receiver floor (FloorBrightnessGrid) with the cube's shadow in its
// middle, as the pass has always drawn it.
const std::vector<int> kProjectedShadowsShadowedFloor =
    FloorPicture(384, {{6, 6, 4, 4, 138}, {6, 6, 1, 1, 222}, {7, 7, 3, 3, 0}});

// The first and the last column of the texture's darker texels.
std::pair<int, int> DarkColumns(const std::vector<uint8_t>& texels, int width)
{
    std::pair<int, int> columns(width, -1);
    for (size_t i = 0; i < texels.size(); ++i)
    {
        if (texels[i] < 100)
        {
            columns.first = std::min(columns.first, int(i) % width);
            columns.second = std::max(columns.second, int(i) % width);
        }
    }
    return columns;
}
}

class ProjectedShadowsTest : public ::testing::Test
{
protected:
    void Load(const std::string& values = "Shadow.Texture.Width 64\nShadow.Texture.Height 64\n")
    {
        EnterTestWorkingFolder();
        std::ofstream("shadowed.txt") << "Receiver\nNoSuchEntity\n";
        std::ofstream("more_shadowed.txt") << "Receiver\nSecond\n";
        m_Scene = new FrameworkScene();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, FrameworkOptions(values));
        ASSERT_TRUE(m_Harness->Load());
        m_Receiver = m_Scene->sceneManager->getEntity("Receiver");
        // The scene camera straight above the receiver floor, looking down.
        Ogre::SceneNode* node = m_Scene->camera->getParentSceneNode();
        node->setPosition(5400.0f, 9400.0f, 4000.0f);
        node->setOrientation(Ogre::Quaternion::IDENTITY);
    }

    // The pack's orthographic shadow camera; colours read in a scope of the test's own.
    static ProjectedShadowPass::Settings Settings()
    {
        ProjectedShadowPass::Settings settings;
        settings.camera = "ShadowCamera";
        settings.colourScope = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return settings;
    }

    std::unique_ptr<ProjectedShadowPass> MakePass(const ProjectedShadowPass::Settings& settings)
    {
        return std::make_unique<ProjectedShadowPass>(m_Scene->sceneManager, m_Scene->camera, &m_Scene->tuning,
                                                     settings);
    }

    // A caster hidden from the scene camera (so that the floor below shows), casting all the same.
    Ogre::Entity* AddCube(const std::string& name = "CasterCube", const Ogre::MeshPtr& mesh = Ogre::MeshPtr())
    {
        Ogre::Entity* cube = m_Scene->sceneManager->createEntity(name, mesh ? mesh : CubeMesh(name + "Mesh"));
        m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode(kProjectedShadowsCubeCentre)->attachObject(cube);
        cube->setVisible(false);
        return cube;
    }

    static Ogre::MeshPtr CubeMesh(const std::string& name)
    {
        const Ogre::Vector3 half(100.0f);
        return MakeTexturedMesh(name, {Box(-half, half, "Stone")});
    }

    // Frames in which the pass draws the casters and the receivers project it, as a scene's update does.
    void Run(ProjectedShadowPass& pass, const std::vector<ProjectedShadowCaster>& casters, int frames = 2)
    {
        m_Scene->everyFrame = [&pass, &casters, this] {
            pass.Render(casters);
            m_Receivers.Project({&pass});
        };
        m_Harness->Frame(frames);
        m_Scene->everyFrame = nullptr;
    }

    // The red channel of every texel of the shadow texture, rows from the first.
    static std::vector<uint8_t> Texels(const ProjectedShadowPass& pass)
    {
        const Ogre::TexturePtr& texture = pass.GetTexture();
        std::vector<uint8_t> rgba(texture->getWidth() * texture->getHeight() * 4);
        const Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_RGBA, rgba.data());
        texture->getBuffer()->blitToMemory(box);
        std::vector<uint8_t> red;
        for (size_t i = 0; i < rgba.size(); i += 4)
            red.push_back(rgba[i]);
        return red;
    }

    static uint8_t Darkest(const std::vector<uint8_t>& texels) { return *std::min_element(texels.begin(), texels.end()); }

    uint32_t ScreenAt(const Ogre::Vector3& world) const
    {
        const auto pixel = ScreenPixel(*m_Harness, m_Scene->camera, world);
        return m_Harness->PixelAt(pixel.first, pixel.second);
    }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::Entity* m_Receiver = nullptr;
    ProjectedShadowReceivers m_Receivers;
};

TEST_F(ProjectedShadowsTest, ACubeDarkensTheReceiversCentreAndTheRestStaysTheClearGrey)
{
    Load();
    const auto pass = MakePass(Settings());
    ASSERT_TRUE(pass->IsActive());
    EXPECT_EQ(64u, pass->GetTexture()->getWidth());
    EXPECT_EQ(0, pass->GetTexture()->getName().rfind("renderTexture", 0));
    m_Receivers.MakeTwins(m_Scene->sceneManager, "shadowed.txt", ProjectedShadowReceivers::Visibility::AsReceiver);
    ASSERT_EQ(1u, m_Receivers.Twins().size());
    Ogre::Entity* twin = m_Receivers.Twins()[0];
    EXPECT_EQ("Receiver_shadow", twin->getName());
    EXPECT_EQ(m_Receiver->getRenderQueueGroup() + 1, twin->getRenderQueueGroup());
    EXPECT_EQ("ProjShadowSolid", twin->getSubEntity(0)->getMaterialName());
    EXPECT_EQ(m_Receiver->getParentSceneNode(), twin->getParentSceneNode());

    Run(*pass, {{{AddCube()}, {}}});
    const std::vector<uint8_t> texels = Texels(*pass);
    EXPECT_LT(Darkest(texels), 10);
    for (size_t corner : {size_t(0), size_t(63), size_t(64 * 63), size_t(64 * 64 - 1)})
    {
        EXPECT_GE(texels[corner], 127) << corner;
        EXPECT_LE(texels[corner], 129) << corner;
    }
    const unsigned shadowed = ProjectedShadowsBrightness(ScreenAt(kFloorCentre));
    const unsigned lit = ProjectedShadowsBrightness(ScreenAt(kFloorCorner));
    EXPECT_GT(lit, 150u);
    EXPECT_LT(shadowed, lit / 3);
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));
}

TEST_F(ProjectedShadowsTest, TwinsDrawRightAfterTheirReceiverAndFollowItsVisibility)
{
    Load();
    // The last group wraps round to the first.
    m_Receiver->setRenderQueueGroup(Ogre::RENDER_QUEUE_MAX);
    // A twin the scene files bring is used as it is.
    Ogre::Entity* brought = m_Scene->sceneManager->createEntity("Second_shadow", m_Receiver->getMesh());
    Ogre::Entity* second = m_Scene->sceneManager->createEntity("Second", m_Receiver->getMesh());
    m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(second);
    second->setVisible(false);

    m_Receivers.MakeTwins(m_Scene->sceneManager, "more_shadowed.txt", ProjectedShadowReceivers::Visibility::AsReceiver);
    ASSERT_EQ(2u, m_Receivers.Twins().size());
    EXPECT_EQ(0, m_Receivers.Twins()[0]->getRenderQueueGroup());
    EXPECT_EQ(brought, m_Receivers.Twins()[1]);
    EXPECT_FALSE(brought->getVisible());
    EXPECT_TRUE(m_Receivers.Twins()[0]->getVisible());
    m_Receivers.Hide();
    EXPECT_FALSE(m_Receivers.Twins()[0]->getVisible());
}

// The list is content: without it the scene goes on without receivers.
TEST_F(ProjectedShadowsTest, AMissingListIsLoggedAndMakesNoTwins)
{
    Load();
    m_Receivers.MakeTwins(m_Scene->sceneManager, "no_such_list.txt", ProjectedShadowReceivers::Visibility::Shown);
    m_Receivers.MakeTwinsWithOwnMaterials(m_Scene->sceneManager, "no_such_list.txt",
                                          ProjectedShadowReceivers::Visibility::Shown);
    EXPECT_TRUE(m_Receivers.Twins().empty());
    EXPECT_EQ(2u, m_Harness->Log().LinesStartingWith("no_such_list.txt: not found").size());
    m_Harness->Frame(1);
}

// A second set over the same receivers (a second shadow owner, a scene made
// again) takes the twins and their materials as the first left them.
TEST_F(ProjectedShadowsTest, ASecondSetOfOwnMaterialTwinsTakesTheFirstsTwinsAsTheyAre)
{
    Load();
    // The receiving material of scenes whose twins keep their receiver's picture.
    Ogre::MaterialManager::getSingleton()
        .getByName("ProjShadowSolid", Ogre::RGN_AUTODETECT)
        ->getTechnique(0)
        ->getPass(0)
        ->createTextureUnitState()
        ->setName("Diffuse");
    m_Receivers.MakeTwinsWithOwnMaterials(m_Scene->sceneManager, "shadowed.txt",
                                          ProjectedShadowReceivers::Visibility::AsReceiver);
    ProjectedShadowReceivers second;
    second.MakeTwinsWithOwnMaterials(m_Scene->sceneManager, "shadowed.txt",
                                     ProjectedShadowReceivers::Visibility::AsReceiver);
    ASSERT_EQ(1u, second.Twins().size());
    EXPECT_EQ(m_Receivers.Twins(), second.Twins());
    EXPECT_EQ(m_Receiver->getSubEntity(0)->getMaterialName() + "_shadow",
              second.Twins()[0]->getSubEntity(0)->getMaterialName());
}

TEST_F(ProjectedShadowsTest, AHardwareSkinnedCasterIsDrawnWithTheSkinningPassInItsColour)
{
    Load("Shadow.Texture.Width 64\nShadow.Texture.Height 64\nShadow.Color.R 0.2\nShadow.Color.G 0.3\n"
         "Shadow.Color.B 0.4\n");
    // One bone carries every vertex of the figure.
    const Ogre::MeshPtr mesh = CubeMesh("FigureMesh");
    Ogre::SkeletonPtr skeleton = Ogre::SkeletonManager::getSingleton().create("FigureSkeleton", "General", true);
    // Loaded, the skeleton frees its bones when the engine unloads it.
    skeleton->load();
    skeleton->createBone("Root");
    skeleton->setBindingPose();
    mesh->_notifySkeleton(skeleton);
    Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
    for (size_t vertex = 0; vertex < subMesh->vertexData->vertexCount; ++vertex)
        subMesh->addBoneAssignment(Ogre::VertexBoneAssignment{static_cast<unsigned int>(vertex), 0, 1.0f});
    mesh->_compileBoneAssignments();
    Ogre::Entity* figure = AddCube("Figure", mesh);
    figure->setMaterialName("DiffuseSkin");
    ASSERT_TRUE(figure->isHardwareAnimationEnabled());
    // The bone moves the figure 300 along X from where its node is.
    Ogre::Bone* bone = figure->getSkeleton()->getBone("Root");
    bone->setManuallyControlled(true);
    bone->setPosition(300.0f, 0.0f, 0.0f);

    const auto pass = MakePass(Settings());
    Ogre::Pass* skinning = Ogre::MaterialManager::getSingleton().getByName("ShadowSkinning")->getTechnique(0)->getPass(0);
    Ogre::Pass* plain = Ogre::MaterialManager::getSingleton().getByName("Shadow")->getTechnique(0)->getPass(0);
    plain->setAmbient(Ogre::ColourValue::White);
    Run(*pass, {{{figure}, {}}});
    EXPECT_EQ(Ogre::ColourValue(0.2f, 0.3f, 0.4f, 1.0f), skinning->getAmbient());
    EXPECT_EQ(Ogre::ColourValue::White, plain->getAmbient());
    // The silhouette is in the caster colour (its red 0.2) where the bone put
    // it: the node's place (5400, the texture's column 44.8) moved 300 (column 54.4).
    const std::vector<uint8_t> texels = Texels(*pass);
    EXPECT_NEAR(51, Darkest(texels), 2);
    int firstColumn = 64;
    int lastColumn = -1;
    for (int i = 0; i < 64 * 64; ++i)
    {
        if (texels[i] < 100)
        {
            firstColumn = std::min(firstColumn, i % 64);
            lastColumn = std::max(lastColumn, i % 64);
        }
    }
    EXPECT_GE(firstColumn, 50);
    EXPECT_LE(lastColumn, 59);
}

TEST_F(ProjectedShadowsTest, WeakCastersFadeToTheGreyAndACottagesFullFadeLeavesItsGrey)
{
    Load();
    ProjectedShadowPass::Settings settings = Settings();
    settings.fadeGrey = 0.499f;
    const auto pass = MakePass(settings);
    const float fade = 1.0f;
    Run(*pass, {{{AddCube()}, [fade] { return 1.0f - fade; }}});
    const std::vector<uint8_t> texels = Texels(*pass);
    EXPECT_EQ(127, Darkest(texels));
    EXPECT_EQ(128, texels[0]);

    // A strength below 0 draws nothing.
    Run(*pass, {{{m_Scene->sceneManager->getEntity("CasterCube")}, [] { return -1.0f; }}});
    EXPECT_EQ(128, Darkest(Texels(*pass)));
}

// A frame may draw the twins before any pass projected onto them (no scene
// draws its shadows while the windows change, the first frame among them),
// and one pass leaves the second unit unprojected: no unit shows the engine's
// warning texture, and until the first projection the floor is as unshaded.
TEST_F(ProjectedShadowsTest, BeforeTheFirstProjectionTheTwinsLeaveTheFloorAsItIsAndNoUnitLacksAPicture)
{
    Load();
    const auto pass = MakePass(Settings());
    m_Receivers.MakeTwins(m_Scene->sceneManager, "shadowed.txt", ProjectedShadowReceivers::Visibility::AsReceiver);
    const UnitsWithoutTexture watch(m_Scene->sceneManager);
    m_Harness->Frame(1);
    ExpectGridNear(FloorPicture(384, {}), FloorBrightnessGrid(*m_Harness, m_Scene->camera), 6);
    Run(*pass, {{{AddCube()}, {}}});
    ExpectGridNear(kProjectedShadowsShadowedFloor, FloorBrightnessGrid(*m_Harness, m_Scene->camera), 6);
    EXPECT_THAT(watch.Found(), ::testing::IsEmpty());
}

TEST_F(ProjectedShadowsTest, WithoutTextureCameraOrMaterialsTheShadowsAreOffAndFramesRun)
{
    Load("Shadow.Texture.Width 500\nShadow.Texture.Height 512\n");
    const auto odd = MakePass(Settings());
    EXPECT_FALSE(odd->IsActive());
    EXPECT_TRUE(m_Harness->Log().Contains("ProjectedShadowPass: no shadow texture of 500 x 512"));
    Run(*odd, {{{AddCube()}, {}}});
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));

    ProjectedShadowPass::Settings settings = Settings();
    settings.camera = "NoSuchCamera";
    EXPECT_FALSE(MakePass(settings)->IsActive());
    EXPECT_TRUE(m_Harness->Log().Contains("ProjectedShadowPass: no shadow camera \"NoSuchCamera\"; no projected shadows."));
    Ogre::MaterialManager::getSingleton().remove("ShadowSkinning", "General");
    EXPECT_FALSE(MakePass(Settings())->IsActive());
    EXPECT_TRUE(m_Harness->Log().Contains("no material \"ShadowSkinning\""));
}

TEST_F(ProjectedShadowsTest, APassThatEndsTakesItsRenderTextureWithIt)
{
    Load();
    std::string texture;
    {
        const auto pass = MakePass(Settings());
        ASSERT_TRUE(pass->IsActive());
        ASSERT_NE(nullptr, pass->GetBlur());
        texture = pass->GetTexture()->getName();
        Run(*pass, {{{AddCube()}, {}}});
    }
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(texture, Ogre::RGN_DEFAULT));
    // A scene started again draws as before.
    const auto again = MakePass(Settings());
    EXPECT_NE(texture, again->GetTexture()->getName());
    Run(*again, {{{m_Scene->sceneManager->getEntity("CasterCube")}, {}}});
    EXPECT_LT(Darkest(Texels(*again)), 10);
}

// The blob's entity and the blob shadows of a test, linked to the scene's tuning.
class BlobShadowsTest : public ProjectedShadowsTest
{
protected:
    void LoadBlobs()
    {
        Load("Shadow.Texture.Width 64\nShadow.Texture.Height 64\nUnits.Shadow.Scale 1\nUnits.Shadow.r 0.2\n"
             "Units.Shadow.g 0.1\nUnits.Shadow.b 0.1\n");
        m_Pass = MakePass(Settings());
        EXPECT_FALSE(m_Blobs.Init(m_Scene->sceneManager, *m_Scene));
        m_Blob = m_Scene->sceneManager->createEntity("Unit_shadow_01",
                                                     MakeTexturedMesh("BlobMesh", {Square(100.0f, "Stone")}));
        m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_Blob);
        ASSERT_TRUE(m_Blobs.Init(m_Scene->sceneManager, *m_Scene));
        // Two figures: the texture's columns 16 (x 4500) and 48 (x 5500), row 32 (y 9000).
        Ogre::SceneNode* root = m_Scene->sceneManager->getRootSceneNode();
        m_Figures = {root->createChildSceneNode(Ogre::Vector3(4500.0f, 9000.0f, 0.0f)),
                     root->createChildSceneNode(Ogre::Vector3(5500.0f, 9000.0f, 0.0f))};
    }

    // Frames in which the blobs are drawn as the scene's update does.
    void RunBlobs(int frames = 1)
    {
        m_Scene->everyFrame = [this] { m_Blobs.Draw(*m_Pass, m_Figures); };
        m_Harness->Frame(frames);
        m_Scene->everyFrame = nullptr;
    }

    unsigned BatchesOfADrawing()
    {
        return BatchesSentBy([this] { m_Blobs.Draw(*m_Pass, m_Figures); });
    }

    std::unique_ptr<ProjectedShadowPass> m_Pass;
    UnitBlobShadows m_Blobs;
    Ogre::Entity* m_Blob = nullptr;
    std::vector<Ogre::SceneNode*> m_Figures;
};

TEST_F(BlobShadowsTest, BlobsStandUnderEveryFigureInTheTunedColourAndTheBlobHidesAgain)
{
    LoadBlobs();
    EXPECT_EQ("UnitShadow", m_Blob->getSubEntity(0)->getMaterialName());
    Ogre::Pass* blobPass = m_Blob->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_EQ("stone.tga", blobPass->getTextureUnitState(0)->getTextureName());
    const Ogre::GpuProgramParametersSharedPtr colour = blobPass->getFragmentProgramParameters();
    const float* shadowColor = colour->getFloatPointer(colour->getConstantDefinition("shadowColor").physicalIndex);
    EXPECT_EQ(Ogre::ColourValue(0.2f, 0.1f, 0.1f, 1.0f),
              Ogre::ColourValue(shadowColor[0], shadowColor[1], shadowColor[2], shadowColor[3]));

    RunBlobs();
    const std::vector<uint8_t> texels = Texels(*m_Pass);
    for (int column : {16, 48})
        EXPECT_NEAR(51, texels[32 * 64 + column], 2) << column;
    EXPECT_EQ(128, texels[32 * 64 + 32]);
    EXPECT_EQ(128, texels[0]);
    EXPECT_FALSE(m_Blob->getVisible());
}

TEST_F(BlobShadowsTest, StillFiguresAreDrawnOnceAndAMoveOrARetuneDrawsThemAgain)
{
    LoadBlobs();
    RunBlobs(2);
    const std::vector<uint8_t> drawn = Texels(*m_Pass);

    // Nothing moved: nothing is drawn, and the picture stays as it was.
    EXPECT_EQ(0u, BatchesOfADrawing());
    RunBlobs(2);
    const std::vector<uint8_t> kept = Texels(*m_Pass);
    ASSERT_EQ(drawn.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_NEAR(drawn[i], kept[i], 2) << i;

    // A figure that walked on, a shadow camera that sees more and a new shade are drawn again, once.
    const std::vector<std::function<void()>> changes = {
        [&] { m_Figures[1]->translate(200.0f, 0.0f, 0.0f); },
        [&] { m_Pass->GetCamera()->setOrthoWindow(2100.0f, 2100.0f); },
        [&] { m_Scene->tuning.SetParameter("Units.Shadow.r", 0.3f); },
    };
    for (size_t i = 0; i < changes.size(); ++i)
    {
        changes[i]();
        EXPECT_GT(BatchesOfADrawing(), 0u) << i;
        EXPECT_EQ(0u, BatchesOfADrawing()) << i;
    }
}

TEST_F(BlobShadowsTest, BlobsAreNotDrawnWhileTheShadedAreaIsOutOfTheWindowsView)
{
    LoadBlobs();
    RunBlobs(2);
    const std::pair<int, int> before = DarkColumns(Texels(*m_Pass), 64);

    // Turned to the sky, the camera sees nothing of what the picture shades.
    Ogre::SceneNode* camera = m_Scene->camera->getParentSceneNode();
    camera->setOrientation(Ogre::Quaternion(Ogre::Degree(180.0f), Ogre::Vector3::UNIT_X));
    m_Figures[0]->translate(-320.0f, 0.0f, 0.0f);
    EXPECT_EQ(0u, BatchesOfADrawing());
    EXPECT_EQ(before, DarkColumns(Texels(*m_Pass), 64));

    // Turned back, the figure that walked is drawn where it is now (320 is 10.24 texels).
    camera->setOrientation(Ogre::Quaternion::IDENTITY);
    EXPECT_GT(BatchesOfADrawing(), 0u);
    EXPECT_NEAR(before.first - 10.24, DarkColumns(Texels(*m_Pass), 64).first, 1.0);
}

TEST_F(ProjectedShadowsTest, AStillCasterIsDrawnOnceAndItsShadowLooksAsItAlwaysDid)
{
    Load();
    const auto pass = MakePass(Settings());
    m_Receivers.MakeTwins(m_Scene->sceneManager, "shadowed.txt", ProjectedShadowReceivers::Visibility::AsReceiver);
    Ogre::Entity* cube = AddCube();
    const std::vector<ProjectedShadowCaster> casters = {{{cube}, {}}};
    Run(*pass, casters, 3);
    ExpectGridNear(kProjectedShadowsShadowedFloor, FloorBrightnessGrid(*m_Harness, m_Scene->camera), 6);

    // Nothing moved: nothing is drawn, and the frames look the same.
    EXPECT_EQ(0u, BatchesSentBy([&] { pass->Render(casters); }));
    Run(*pass, casters, 2);
    ExpectGridNear(kProjectedShadowsShadowedFloor, FloorBrightnessGrid(*m_Harness, m_Scene->camera), 6);

    // A moved caster, a shadow camera that sees more and a caster drawn weaker are drawn again.
    const std::vector<std::function<void()>> changes = {
        [&] { cube->getParentSceneNode()->translate(10.0f, 0.0f, 0.0f); },
        [&] { pass->GetCamera()->setOrthoWindow(2100.0f, 2100.0f); },
    };
    for (const auto& change : changes)
    {
        change();
        EXPECT_GT(BatchesSentBy([&] { pass->Render(casters); }), 0u);
        EXPECT_EQ(0u, BatchesSentBy([&] { pass->Render(casters); }));
    }
    EXPECT_GT(BatchesSentBy([&] { pass->Render({{{cube}, [] { return 0.5f; }}}); }), 0u);
}

TEST_F(ProjectedShadowsTest, NothingIsDrawnWhileTheShadedAreaIsOutOfTheWindowsView)
{
    Load();
    const auto pass = MakePass(Settings());
    Ogre::Entity* cube = AddCube();
    const std::vector<ProjectedShadowCaster> casters = {{{cube}, {}}};
    Run(*pass, casters, 2);
    const std::pair<int, int> before = DarkColumns(Texels(*pass), 64);

    // Turned to the sky, the camera sees nothing of what the picture shades.
    Ogre::SceneNode* camera = m_Scene->camera->getParentSceneNode();
    camera->setOrientation(Ogre::Quaternion(Ogre::Degree(180.0f), Ogre::Vector3::UNIT_X));
    cube->getParentSceneNode()->translate(300.0f, 0.0f, 0.0f);
    EXPECT_EQ(0u, BatchesSentBy([&] { pass->Render(casters); }));
    EXPECT_EQ(before, DarkColumns(Texels(*pass), 64));

    // Turned back, the moved cube is drawn where it is now (300 is 9.6 texels).
    camera->setOrientation(Ogre::Quaternion::IDENTITY);
    EXPECT_GT(BatchesSentBy([&] { pass->Render(casters); }), 0u);
    const std::pair<int, int> after = DarkColumns(Texels(*pass), 64);
    EXPECT_NEAR(before.first + 9.6, after.first, 1.0);
    EXPECT_NEAR(before.second + 9.6, after.second, 1.0);
}

// The pass serves a 320 x 180 window: a picture of 512 texels a side holds all
// it can show, and one asked smaller stays as asked.
TEST_F(ProjectedShadowsTest, ThePictureIsNoLargerThanTheWindowItServesNeeds)
{
    Load("Shadow.Texture.Width 2048\nShadow.Texture.Height 1024\n");
    const auto pass = MakePass(Settings());
    ASSERT_TRUE(pass->IsActive());
    EXPECT_EQ(512u, pass->GetTexture()->getWidth());
    EXPECT_EQ(512u, pass->GetTexture()->getHeight());
    Run(*pass, {{{AddCube()}, {}}});
    EXPECT_LT(Darkest(Texels(*pass)), 10);
    EXPECT_EQ(pass->GetTexture(), pass->GetBlur()->GetSource());
}
