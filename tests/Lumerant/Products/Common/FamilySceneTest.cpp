#include "FrameworkScene.h"

#include <Common/SunRays/SunRays.h>

#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <CRandomSoundGroup.h>
#include <GrassController.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreSceneNode.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <nlohmann/json.hpp>

#include <SoundFiles.h>

#include <AL/al.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cmath>
#include <unistd.h>

#include <fstream>
#include <sstream>

using ::testing::ElementsAre;

class FamilySceneTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    // Loads a scene (made by the test, taken by the harness).
    FrameworkScene* Start(FrameworkScene* scene, const SceneHarnessOptions& options = FrameworkOptions())
    {
        m_Harness = std::make_unique<SceneHarness>(scene, options);
        m_Loaded = m_Harness->Load();
        return scene;
    }

    Ogre::SceneManager* Manager() const { return m_Harness->App()->sceneManager; }
    Ogre::SceneNode* CameraNode() const { return m_Harness->App()->camera->getParentSceneNode(); }

    std::unique_ptr<SceneHarness> m_Harness;
    bool m_Loaded = false;
};

TEST_F(FamilySceneTest, CreateSceneRunsItsStepsInOrder)
{
    FrameworkScene* scene = Start(new FrameworkScene());
    ASSERT_TRUE(m_Loaded);
    EXPECT_THAT(scene->calls, ElementsAre("LoadScene", "InitCameras", "InitGrass", "InitScene", "InitSounds"));
    // Fog before the scene's files, the scene camera current before its cameras,
    // the skybox before the scene's own set-up.
    EXPECT_EQ(Ogre::FOG_EXP, scene->fogModeAtLoad);
    EXPECT_TRUE(scene->currentCameraAtInitCameras);
    EXPECT_TRUE(scene->skyboxAtInitScene);
    // The ambient light of the values file.
    EXPECT_EQ(Ogre::ColourValue(0.4f, 0.4f, 0.45f, 1.0f), Manager()->getAmbientLight());
    // Hidden even though the scene's own set-up showed it.
    EXPECT_FALSE(Manager()->getEntity("Water_cubemap")->getVisible());
}

TEST_F(FamilySceneTest, AFailingStepStopsTheCreationWithItsLogLine)
{
    struct Case
    {
        bool loads;
        bool initialises;
        const char* line;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, true, "Error while loading scene.", {"LoadScene"}},
        {true, false, "Error while initializing scene.", {"LoadScene", "InitCameras", "InitGrass", "InitScene"}},
    };
    for (const Case& failure : cases)
    {
        auto* scene = new FrameworkScene();
        scene->loads = failure.loads;
        scene->initialises = failure.initialises;
        SceneHarness harness(scene, FrameworkOptions());
        EXPECT_FALSE(harness.Load()) << failure.line;
        EXPECT_TRUE(harness.Log().Contains(failure.line));
        EXPECT_EQ(failure.calls, scene->calls);
        EXPECT_FALSE(harness.App()->sceneLoaded);
    }
}

TEST_F(FamilySceneTest, WithTwoWindowsTheSecondOnlyPreparesItsCameraAndObjectsAdvanceOncePerFrame)
{
    SceneHarnessOptions options = FrameworkOptions();
    options.windows = 2;
    options.step = 0.1f;
    FrameworkScene* scene = Start(new FrameworkScene(), options);
    ASSERT_TRUE(m_Loaded);
    Ogre::SceneNode* flight = Manager()->getSceneNode("Camera1_12");
    ObjectManager::getSingleton().GetNodeObject(flight)->StartAnimation(0, 12000, 0.0f, 1.0f, -1, false, false);

    m_Harness->Frame(30);
    EXPECT_EQ(30, scene->updates);
    EXPECT_EQ(30, scene->preUpdates);
    // Three seconds of a twelve-second flight of 1000 units along +Y.
    EXPECT_NEAR(250.0f, flight->_getDerivedPosition().y, 1.0f);
}

TEST_F(FamilySceneTest, BillboardsTurnByTheirNamesModes)
{
    Start(new FrameworkScene());
    ASSERT_TRUE(m_Loaded);
    // Beside the trees, level with them, looking along +Y as the scene camera does.
    CameraNode()->setPosition(6000.0f, 6000.0f, 0.0f);
    m_Harness->Frame();

    const auto facing = [this](const char* name) {
        Ogre::SceneNode* node = Manager()->getEntity(name)->getParentSceneNode();
        return node->_getDerivedOrientation() * Ogre::Vector3::UNIT_Y;
    };
    const auto toCamera = [this](const char* name) {
        Ogre::SceneNode* node = Manager()->getEntity(name)->getParentSceneNode();
        return (CameraNode()->_getDerivedPosition() - node->_getDerivedPosition()).normalisedCopy();
    };
    // Mode 0 looks straight at the camera.
    EXPECT_TRUE(facing("bb2_Tree").positionEquals(toCamera("bb2_Tree"), 1e-3f));
    // Mode 1 turns about its upright axis only.
    Ogre::Vector3 level = toCamera("bb_Tree");
    level.z = 0.0f;
    EXPECT_TRUE(facing("bb_Tree").positionEquals(level.normalisedCopy(), 1e-3f));
    // Mode 2 rolls with the camera's orientation, whatever its position.
    EXPECT_TRUE(facing("bb3_Tree").positionEquals(Ogre::Vector3::NEGATIVE_UNIT_Y, 1e-3f));
    // "bb_" alone is no billboard.
    EXPECT_TRUE(facing("bb_").positionEquals(Ogre::Vector3::UNIT_Y, 1e-5f));
}

TEST_F(FamilySceneTest, LightsReachEverywhereAndTakeTheirColourParameters)
{
    FrameworkScene* scene = Start(new FrameworkScene());
    ASSERT_TRUE(m_Loaded);
    Ogre::Light* lamp = Manager()->getLight("Lamp 01");
    EXPECT_FLOAT_EQ(2500.0f, scene->tuning.GetParameterRecord("Scene.Lamp_01.Range").Value);
    EXPECT_FLOAT_EQ(1000000.0f, lamp->getAttenuationRange());
    EXPECT_FLOAT_EQ(0.001f, lamp->getAttenuationLinear());

    scene->tuning.SetParameter("Scene.Lamp_01.Range", 10.0f);
    scene->tuning.SetParameter("Scene.Lamp_01.AttenuationLinear", 0.5f);
    scene->tuning.SetParameter("Scene.Lamp_01.Color.g", 0.25f);
    EXPECT_FLOAT_EQ(1000000.0f, lamp->getAttenuationRange());
    EXPECT_FLOAT_EQ(0.5f, lamp->getAttenuationLinear());
    EXPECT_EQ(Ogre::ColourValue(1.0f, 0.25f, 0.7f), lamp->getDiffuseColour());
    EXPECT_EQ(Ogre::ColourValue(1.0f, 0.25f, 0.7f), lamp->getSpecularColour());
    // Every light became a point light.
    EXPECT_EQ(Ogre::Light::LT_POINT, Manager()->getLight("Light_Street_01")->getType());
    EXPECT_EQ(Ogre::Light::LT_POINT, Manager()->getLight("Omni01")->getType());
}

TEST_F(FamilySceneTest, GrassNeedsASourceSurface)
{
    struct Case
    {
        const char* sceneFile;
        bool controller;
    };
    for (const Case& grass : {Case{"Skybox2048.SSS", false}, Case{"FrameworkTest.SSS", true}})
    {
        auto* scene = new FrameworkScene();
        scene->sceneFile = grass.sceneFile;
        SceneHarness harness(scene, FrameworkOptions());
        ASSERT_TRUE(harness.Load()) << grass.sceneFile;
        EXPECT_EQ(grass.controller, scene->GetGrassController() != nullptr) << grass.sceneFile;
        if (grass.controller)
        {
            EXPECT_FALSE(scene->sceneManager->getEntity("Grass_Surface01")->getVisible());
        }
    }
}

TEST_F(FamilySceneTest, TheSkyboxBeyondTheFarDistanceFillsTheBackground)
{
    FrameworkScene* scene = Start(new FrameworkScene());
    ASSERT_TRUE(m_Loaded);
    ASSERT_EQ(1u, scene->GetSkyboxEntities().size());
    Ogre::Entity* sky = scene->GetSkyboxEntities().front();
    EXPECT_EQ(5, sky->getRenderQueueGroup());
    // The box's faces lie twice the far distance away.
    ASSERT_LT(scene->camera->getFarClipDistance() * 1.5f, sky->getBoundingRadius() / std::sqrt(3.0f));

    // Looking up and down as well as ahead: sky everywhere but where the scene stands.
    for (const Ogre::Radian& pitch : {Ogre::Radian(0.0f), Ogre::Radian(1.2f), Ogre::Radian(-1.2f)})
    {
        CameraNode()->setOrientation(Ogre::Quaternion(Ogre::Radian(1.5707964f) + pitch, Ogre::Vector3::UNIT_X));
        m_Harness->Frame();
        for (const auto& [x, y] : {std::pair<unsigned, unsigned>{2, 2}, {317, 2}, {2, 177}, {317, 177}})
        {
            const uint32_t pixel = m_Harness->PixelAt(x, y);
            EXPECT_TRUE(PixelNear(pixel, Ogre::ColourValue(70 / 255.0f, 130 / 255.0f, 230 / 255.0f), 3))
                << std::hex << pixel << " at " << std::dec << x << "," << y << " pitch " << pitch.valueRadians();
        }
    }
    // The depth-write-free, fog-free, mirrored sky material.
    const Ogre::Pass* pass = sky->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    EXPECT_TRUE(pass->getFogOverride());
    EXPECT_EQ(Ogre::FOG_NONE, pass->getFogMode());
    EXPECT_EQ(Ogre::TAM_MIRROR, pass->getTextureUnitState(0)->getTextureAddressingMode().u);
}

TEST_F(FamilySceneTest, WithoutSkyboxFileThereIsNoSkybox)
{
    auto* scene = new FrameworkScene();
    scene->m_SkyboxFile.clear();
    Start(scene);
    ASSERT_TRUE(m_Loaded);
    m_Harness->Frame();
    EXPECT_TRUE(scene->GetSkyboxEntities().empty());
    EXPECT_FALSE(Manager()->hasEntity("Skybox01"));
    // The background of the viewport shows instead.
    EXPECT_FALSE(PixelNear(m_Harness->PixelAt(2, 2), Ogre::ColourValue(70 / 255.0f, 130 / 255.0f, 230 / 255.0f), 3));
}

TEST_F(FamilySceneTest, ARotatingSkyboxTurnsAtItsSpeedParameter)
{
    for (const float speed : {0.5f, 0.0f})
    {
        auto* scene = new FrameworkScene();
        scene->m_RotateSkybox = true;
        SceneHarnessOptions options =
            FrameworkOptions("Skybox.RotationSpeed.Skybox01 " + std::to_string(speed) + "\n");
        options.step = 0.1f;
        SceneHarness harness(scene, options);
        ASSERT_TRUE(harness.Load());
        Ogre::SceneNode* sky = scene->GetSkyboxEntities().at(0)->getParentSceneNode();
        harness.Frame();
        const Ogre::Quaternion start = sky->getOrientation();
        harness.Frame(10);
        // One second later: turned by the speed about the box's own Z axis.
        const Ogre::Radian turned = (start.Inverse() * sky->getOrientation()).getRoll();
        // The modifier keeps its angle in a float clock that starts at a random angle.
        EXPECT_NEAR(speed, std::fabs(turned.valueRadians()), 5e-3f) << speed;
        EXPECT_TRUE((start.Inverse() * sky->getOrientation()).zAxis().positionEquals(Ogre::Vector3::UNIT_Z, 1e-4f));
    }
}

TEST_F(FamilySceneTest, ACameraWithAFieldOfViewRangeWidensAlongItsFlight)
{
    FrameworkScene* scene = Start(new FrameworkScene());
    ASSERT_TRUE(m_Loaded);
    Ogre::Camera* flying = Manager()->getCamera("Camera3_20c60");
    scene->m_CameraFovRanges[flying] = {0.6f, 1.0f};
    scene->m_CameraFovRanges[scene->camera] = {0.3f, 0.5f};

    // Its flight has not started: the start value. The current camera again: only the field of view.
    EXPECT_TRUE(scene->SetCurrentCamera(flying));
    EXPECT_FLOAT_EQ(0.6f, flying->getFOVy().valueRadians());
    EXPECT_FALSE(scene->SetCurrentCamera(flying));
    EXPECT_EQ(flying, scene->GetCurrentCamera());

    // Half way through its sixty-second flight, frame by frame.
    ObjectManager::getSingleton()
        .GetNodeObject(Manager()->getSceneNode("Camera3_20c60"))
        ->StartAnimation(0, 60000, 0.0f, 1.0f, -1, false, false);
    CGlobalTimer::getSingleton().fixedStep = 1.0f;
    m_Harness->Frame(30);
    EXPECT_EQ(flying, scene->GetCurrentCamera());
    EXPECT_NEAR(0.8f, flying->getFOVy().valueRadians(), 0.02f);
    // The scene camera has no flight: its start value.
    EXPECT_TRUE(scene->SetCurrentCamera(scene->camera));
    EXPECT_FLOAT_EQ(0.3f, scene->camera->getFOVy().valueRadians());
}

TEST_F(FamilySceneTest, TheDumpShowsWhatTheFrameworkSetUp)
{
    Start(new FrameworkScene());
    ASSERT_TRUE(m_Loaded);
    m_Harness->Frame();
    const nlohmann::json dump = m_Harness->Dump();

    const nlohmann::json& ray = dump.at("entities").at("bb_Ray01");
    EXPECT_EQ(60, ray.at("renderQueue"));
    const nlohmann::json& rayPass = dump.at("materials").at(ray.at("materials").at(0).get<std::string>()).at(0).at("passes").at(0);
    EXPECT_EQ(nlohmann::json::array({int(Ogre::SBF_SOURCE_ALPHA), int(Ogre::SBF_ONE)}), rayPass.at("blend"));
    EXPECT_FALSE(rayPass.at("depthWrite").get<bool>());
    EXPECT_TRUE(rayPass.at("fragmentProgram").at("constants").contains("opacity"));

    const nlohmann::json& skyPass = dump.at("materials").at("Sky").at(0).at("passes").at(0);
    EXPECT_TRUE(skyPass.at("fog").at("override").get<bool>());
    EXPECT_EQ(int(Ogre::TAM_MIRROR), skyPass.at("textureUnits").at(0).at("addressing").at(0));

    EXPECT_EQ(1000000.0, dump.at("lights").at("Lamp 01").at("attenuation").at(0));
    EXPECT_TRUE(dump.at("cameras").at("ShadowCamera").at("orthographic").get<bool>());
    EXPECT_EQ(int(Ogre::FOG_EXP), dump.at("fog").at("mode"));
    EXPECT_EQ(nlohmann::json::array({0.4, 0.4, 0.45, 1.0}), dump.at("ambient"));
    EXPECT_FALSE(dump.at("entities").at("Water_cubemap").at("visible").get<bool>());
}

TEST_F(FamilySceneTest, PerspectiveCorrectionNeedsTheSceneToAllowIt)
{
    struct Case
    {
        bool allowed;
        const char* values;
        bool enabled;
    };
    const Case cases[] = {
        {true, "", true},
        {true, "PerspectiveCorrection.Enable 0.4\n", false},
        {false, "", false},
    };
    for (const Case& correction : cases)
    {
        auto* scene = new FrameworkScene();
        scene->m_PerspectiveCorrectionAllowed = correction.allowed;
        SceneHarness harness(scene, FrameworkOptions(std::string("Fog.Mode 0\n") + correction.values +
                                                     "PerspectiveCorrection.Constant 0.25\n"));
        ASSERT_TRUE(harness.Load());
        const CSpanModeCameraControl& span = CSpanModeCameraControl::getSingleton();
        EXPECT_EQ(correction.enabled, span.IsPerspectiveCorrectionEnabled()) << correction.values;
        EXPECT_FLOAT_EQ(-0.6f, span.GetCorrectionPower());
        EXPECT_FLOAT_EQ(0.25f, span.GetCorrectionConstant());
    }
}

namespace
{
// Runs the scene for a second in a process of its own and writes its dump and
// last picture into the file.
void RunAndRecord(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0)
    {
        int status = 1;
        {
            SceneHarnessOptions options = FrameworkOptions();
            options.seed = 7;
            SceneHarness harness(new FrameworkScene(), options);
            if (harness.Load())
            {
                harness.Frame(30);
                std::ofstream file(path, std::ios::binary);
                file << harness.Dump().dump(1) << "\n";
                file.write(reinterpret_cast<const char*>(harness.Pixels().data()),
                           static_cast<std::streamsize>(harness.Pixels().size()));
                status = file ? 0 : 1;
            }
        }
        _exit(status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}

TEST_F(FamilySceneTest, TwoRunsWithOneSeedGiveTheSameSceneAndPicture)
{
    RunAndRecord("first.run");
    RunAndRecord("second.run");
    const std::string first = ReadAll("first.run");
    ASSERT_GT(first.size(), 320u * 180u * 4u);
    EXPECT_TRUE(first == ReadAll("second.run"));
    // The rays' random choice shows in the dump.
    EXPECT_NE(std::string::npos, first.find("\"bb_Ray01\""));
}

TEST_F(FamilySceneTest, TheSoundListenerFollowsTheCamera)
{
    SceneHarnessOptions options = FrameworkOptions();
    options.recordSound = true;
    auto* scene = new FrameworkScene();
    scene->withSound = true;
    Start(scene, options);
    ASSERT_TRUE(m_Loaded);
    ASSERT_NE(nullptr, scene->soundManager);

    for (const Ogre::Vector3& at : {Ogre::Vector3(100.0f, 200.0f, 300.0f), Ogre::Vector3(-50.0f, 0.0f, 25.0f)})
    {
        CameraNode()->setPosition(at);
        m_Harness->Frame();
        EXPECT_EQ(at, scene->soundManager->m_listenerPosition);
        float x = 0, y = 0, z = 0;
        alGetListener3f(AL_POSITION, &x, &y, &z);
        // The library's space is left-handed, OpenAL's right-handed.
        EXPECT_TRUE(Ogre::Vector3(x, y, -z).positionEquals(at, 1e-3f)) << x << " " << y << " " << z;
    }
}

TEST_F(FamilySceneTest, TheScenesSoundGroupsPlayEachFrameAtTheAmbientVolume)
{
    class GroupScene : public FrameworkScene
    {
    public:
        std::vector<CRandomSoundGroup*> getSoundGroups() override { return {&birds}; }
        CRandomSoundGroup birds;
    };
    SoundFiles::Tone call;
    call.toneSeconds = 2.0;
    SoundFiles::Write("bird.wav", call);
    SceneHarnessOptions options = FrameworkOptions();
    options.folders.push_back(std::filesystem::current_path().string());
    options.recordSound = true;
    auto* scene = new GroupScene();
    scene->withSound = true;
    Start(scene, options);
    ASSERT_TRUE(m_Loaded);
    ASSERT_NE(nullptr, scene->soundManager);
    for (const char* name : {"bird1", "bird2"})
    {
        ASSERT_TRUE(scene->soundManager->CreateSound(name, "bird.wav", false, false, true));
        scene->birds.AddSound(scene->soundManager->GetSound(name));
    }
    scene->birds.AddPosition(CameraNode());
    scene->birds.SetVoiceCount(1);
    scene->birds.m_minTime = scene->birds.m_maxTime = 1000.0f;

    scene->setSoundsVolume(0.25f);
    scene->enableSounds(false);
    m_Harness->Frame();
    EXPECT_TRUE(scene->birds.m_playing.empty()) << "sounds off: the groups rest";
    scene->enableSounds(true);
    m_Harness->Frame();
    ASSERT_EQ(1u, scene->birds.m_playing.size());
    OgreBASS::CSound* played = scene->birds.m_playing[0].first;
    EXPECT_TRUE(played->IsPlaying());
    EXPECT_EQ(CameraNode()->_getDerivedPosition(), played->Get3DPosition());
    for (OgreBASS::CSound* sound : scene->birds.m_sounds.m_Items)
        EXPECT_FLOAT_EQ(0.25f, sound->GetVolume());
}
