#include "TrafficScene.h"

#include "Town/Batches/StaticBatchMesh.h"
#include "Town/Halos/HaloAngleController.h"
#include "Town/Halos/LightHalos.h"
#include "Town/Impostors/ImpostorGroupSet.h"

#include <BaseApplication.h>
#include <HostTestTools.h>
#include <ImageFiles.h>
#include <SceneGraphUtil.h>
#include <SceneHarness.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The systems' square seen through its camera "Camera01" at dusk: the lamp
// halos, the faded billboard halos and the tree cards built by the town
// systems. The square can be taken down and built again in the same engine,
// as a scene's end and the next one's set-up would.
class SystemsDrawScene : public BaseApplication
{
public:
    SystemsDrawScene()
        : BaseApplication("en")
    {
    }

    bool createScene() override
    {
        sceneManager->setAmbientLight(Ogre::ColourValue(0.25f, 0.25f, 0.3f));
        tuning.SetParameter("BackgroundColor.r", 0.05f);
        tuning.SetParameter("BackgroundColor.g", 0.06f);
        tuning.SetParameter("BackgroundColor.b", 0.12f);
        for (const auto& [name, value] : std::vector<std::pair<const char*, float>>{
                 {"Halo.A.color.r", 1.0f}, {"Halo.A.color.g", 0.85f}, {"Halo.A.color.b", 0.4f},
                 {"Halo.A.color.a", 1.0f}, {"Halo.A.size", 0.8f}, {"Halo.A.unityDistance", 10.0f}})
            tuning.SetParameter(name, value);
        Build();
        LookThrough(camera, sceneManager->getCamera("Camera01"), 0.3f, 500.0f);
        return true;
    }

    // Nothing moves: the systems build once.
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}

    // The square's file and the systems over it, set up once the loader is
    // gone, as a town's are.
    void Build()
    {
        CSceneLoader().Load("SystemsTest.SSS", sceneManager);
        halos = std::make_unique<Town3D::LightHalos>();
        halos->Init(sceneManager, tuning, "Halo");
        haloAngles = std::make_unique<Town3D::HaloAngleController>();
        haloAngles->AddGroup("TrafficLights", sceneManager, "bb2_.*traffic.*");
        haloAngles->AddGroup("CarLights", sceneManager, "bb2_.*_CarClone(Static)?_[0-9]+");
        impostors = std::make_unique<Town3D::ImpostorGroupSet>();
        impostors->Init(sceneManager, ".*Imposter.*Atlas");
    }

    // The systems go, then every node of the square with its objects, and
    // their meshes; the application's camera stays.
    void TearDown()
    {
        impostors.reset();
        haloAngles.reset();
        halos.reset();
        std::vector<Ogre::SceneNode*> square;
        for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
        {
            if (child != camera->getParentSceneNode())
                square.push_back(static_cast<Ogre::SceneNode*>(child));
        }
        std::set<std::string> meshes;
        for (Ogre::SceneNode* node : square)
        {
            ForEachSceneNode(node, [&meshes](Ogre::SceneNode* part) {
                for (const Ogre::MovableObject* object : part->getAttachedObjects())
                {
                    if (const auto* entity = dynamic_cast<const Ogre::Entity*>(object))
                        meshes.insert(entity->getMesh()->getName());
                }
            });
            DestroySceneNode(node);
        }
        for (const std::string& mesh : meshes)
            Ogre::MeshManager::getSingleton().remove(mesh, Ogre::RGN_AUTODETECT);
    }

    // The pixel of a point of the world in a picture of the size.
    std::pair<unsigned int, unsigned int> PixelOf(const Ogre::Vector3& point, unsigned int width,
                                                  unsigned int height) const
    {
        const Ogre::Vector3 ndc = camera->getProjectionMatrix() * (camera->getViewMatrix() * point);
        return {static_cast<unsigned int>((ndc.x + 1.0f) * 0.5f * static_cast<float>(width)),
                static_cast<unsigned int>((1.0f - ndc.y) * 0.5f * static_cast<float>(height))};
    }

    std::unique_ptr<Town3D::LightHalos> halos;
    std::unique_ptr<Town3D::HaloAngleController> haloAngles;
    std::unique_ptr<Town3D::ImpostorGroupSet> impostors;
};

struct Rgb
{
    int r, g, b;
};

Rgb At(const SceneHarness& harness, const std::pair<unsigned int, unsigned int>& pixel)
{
    const uint32_t colour = harness.PixelAt(pixel.first, pixel.second);
    return {static_cast<int>(colour >> 16), static_cast<int>((colour >> 8) & 0xff), static_cast<int>(colour & 0xff)};
}

SceneHarnessOptions SquareOptions()
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TownKitFolder());
    options.folders.push_back("Resources/Base/Materials/Town");
    options.width = 640;
    options.height = 360;
    return options;
}

// The square's places in the last frame: the lamp at (-3, 0, 3) of halo
// group A, the green atlas at tree card 02 (-2.2, 4, up to 2 high) and the
// orange one at card 03's first part (2, 4).
struct SquarePixels
{
    Rgb lamp, green, orange;
};

SquarePixels PixelsOfTheSquare(const SceneHarness& harness, const SystemsDrawScene& scene)
{
    const auto at = [&](const Ogre::Vector3& point) {
        return At(harness, scene.PixelOf(point, harness.Width(), harness.Height()));
    };
    return {at(Ogre::Vector3(-3, 0, 3)), at(Ogre::Vector3(-2.2f, 4, 1.0f)), at(Ogre::Vector3(2, 4, 1.0f))};
}

// The lamp glows warm and the cards show their atlases.
void ExpectHalosAndCards(const SquarePixels& square)
{
    EXPECT_GT(square.lamp.r, 180);
    EXPECT_GT(square.lamp.r, square.lamp.b + 60);
    EXPECT_GT(square.green.g, square.green.r + 40);
    EXPECT_GT(square.green.g, square.green.b + 40);
    EXPECT_GT(square.orange.r, square.orange.g + 40);
    EXPECT_GT(square.orange.g, square.orange.b);
}

// How many resources of the manager have a name that begins with the prefix.
size_t CountNamed(Ogre::ResourceManager& manager, const std::string& prefix)
{
    size_t count = 0;
    Ogre::ResourceManager::ResourceMapIterator resources = manager.getResourceIterator();
    while (resources.hasMoreElements())
        count += resources.getNext()->getName().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The materials and meshes the systems make under their own names, and the
// tree cards' meshes they replace.
std::map<std::string, size_t> SystemsResources()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    return {{"InstImpostor", CountNamed(materials, "InstImpostor")},
            {"Town/halo_traffic", CountNamed(materials, "Town/halo_traffic")},
            {"Town/halo_car", CountNamed(materials, "Town/halo_car")},
            {"ImpostorGroup", CountNamed(meshes, "ImpostorGroup")},
            {"Tree_Imposter", CountNamed(meshes, "Tree_Imposter")},
            {"LightHalos", CountNamed(meshes, "LightHalos")}};
}
}

// TOWN_SHOT_DIR keeps the frame as a PNG.
TEST(SystemsDrawnTest, HalosGlowAndTreeCardsShowTheirAtlases)
{
    auto* scene = new SystemsDrawScene();
    SceneHarness harness(scene, SquareOptions());
    ASSERT_TRUE(harness.Load());
    harness.Frame(3);
    EXPECT_FALSE(harness.Log().Contains("Exception"));
    if (const char* folder = std::getenv("TOWN_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness.Width()), static_cast<int>(harness.Height()), harness.Pixels()};
        EXPECT_TRUE(WritePng(std::string(folder) + "/TownSystems.png", image));
    }
    const SquarePixels lit = PixelsOfTheSquare(harness, *scene);
    ExpectHalosAndCards(lit);

    // Without the systems' meshes those places are dark sky or grass.
    scene->halos->GetMesh()->GetEntity()->setVisible(false);
    for (const auto& group : scene->impostors->GetGroups())
        group->GetMesh()->GetEntity()->setVisible(false);
    harness.Frame();
    const SquarePixels dark = PixelsOfTheSquare(harness, *scene);
    EXPECT_LT(dark.lamp.r, lit.lamp.r - 80);
    EXPECT_LT(dark.orange.r, lit.orange.r - 60);
}

// A square built again in the same engine finds none of the first build's
// clones and meshes: each build makes and leaves as many.
TEST(SystemsDrawnTest, ASquareBuiltAgainInTheSameEngineStartsFromNothingAndDraws)
{
    auto* scene = new SystemsDrawScene();
    SceneHarness harness(scene, SquareOptions());
    ASSERT_TRUE(harness.Load());
    harness.Frame();
    const std::map<std::string, size_t> first = SystemsResources();
    EXPECT_EQ(first.at("InstImpostor"), 3u) << "the template and one clone per atlas";
    EXPECT_EQ(first.at("Town/halo_traffic"), 2u) << "the billboard's material and its clone";
    EXPECT_EQ(first.at("ImpostorGroup"), 2u);
    EXPECT_EQ(first.at("Tree_Imposter"), 0u) << "the cards' own meshes are freed";
    EXPECT_EQ(first.at("LightHalos"), 1u);

    const Ogre::Root* engine = Ogre::Root::getSingletonPtr();
    scene->TearDown();
    const std::map<std::string, size_t> between = SystemsResources();
    EXPECT_EQ(between.at("InstImpostor"), 1u);
    EXPECT_EQ(between.at("Town/halo_traffic"), 1u);
    EXPECT_EQ(between.at("ImpostorGroup"), 0u);
    EXPECT_EQ(between.at("LightHalos"), 0u);
    scene->Build();
    ASSERT_EQ(Ogre::Root::getSingletonPtr(), engine);
    EXPECT_EQ(SystemsResources(), first);

    harness.Frame(2);
    EXPECT_FALSE(harness.Log().Contains("Exception"));
    ExpectHalosAndCards(PixelsOfTheSquare(harness, *scene));
}
