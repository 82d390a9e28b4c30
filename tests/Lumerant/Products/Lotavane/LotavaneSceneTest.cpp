// The pond on its kit under the harness: the pond row, the pond's cameras,
// light and boxes, the water set up on the first frame and the start fade,
// the wide-screen values and the caustic values of the pond's own file.
#include "Lotavane/Caustics/CCausticProjector.h"
#include "Lotavane/Fish/CAquaSystem.h"
#include "Lotavane/Lotavane/Lotavane.h"

#include <CGlobalTimer.h>
#include <GlowVisibilityMask.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TestRerun.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>

#include <AL/al.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTextureManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Lotavane3D::CLotavane;
using Lotavane3D::CLotavaneLite;

namespace
{
// How a test sets the pond up beyond its number.
struct PondSetUp
{
    bool sounds = false;
    bool koi = true;
    int windows = 1;
    // As the host gives it; none: the pond's own default.
    std::string fishCount;
};

std::unique_ptr<SceneHarness> LotavaneLoadPond(CLotavane* pond, const std::string& pondNumber, const PondSetUp& setUp = {})
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.windows = setUp.windows;
    if (setUp.sounds)
    {
        options.recordSound = true;
        options.options["EnableSounds"] = "True";
    }
    if (!setUp.koi)
        options.options["FishCount"] = "0";
    else if (!setUp.fishCount.empty())
        options.options["FishCount"] = setUp.fishCount;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
    if (!pondNumber.empty())
        options.options["PondNumber"] = pondNumber;
    // The underwater picture at its full size is slow to draw in software.
    pond->underwaterTextureWidth = 256;
    auto harness = std::make_unique<SceneHarness>(pond, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

TEST(LotavaneSceneTest, PondNumberChoosesThePondRowAndItsCamerasLightAndBoxes)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "9");
    ASSERT_TRUE(harness);
    EXPECT_EQ(pond->PondIndex(), 2); // seven rows
    EXPECT_EQ(pond->PondRow()[0], "pond03.SSS");
    Ogre::SceneManager* scene = harness->App()->sceneManager;
    ASSERT_EQ(pond->PondCameras().size(), 3u);
    EXPECT_EQ(pond->PondCameras()[2]->getName(), "Camera03");
    EXPECT_FALSE(scene->getEntity("Bbox01")->getVisible());
    EXPECT_FLOAT_EQ(scene->getLight("Omni01")->getAttenuationRange(), 5000.0f);
    // The units scene holds fourteen koi; the pond keeps eight.
    EXPECT_TRUE(scene->hasEntity("Fish08_body01"));
    EXPECT_FALSE(scene->hasEntity("Fish09_body01"));
    EXPECT_FALSE(scene->hasEntity("Fish14_body01"));
}

TEST(LotavaneSceneTest, FirstFrameSetsTheWaterUpAndStartsBlack)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "");
    ASSERT_TRUE(harness);
    EXPECT_EQ(pond->PondIndex(), 0);
    EXPECT_FALSE(pond->WaterInitialised());
    // The pond's load made the kit's three generators.
    EXPECT_EQ(pond->Water().WaveGenerators().size(), 3u);

    harness->Frame();
    ASSERT_TRUE(pond->WaterInitialised());
    // The kit's 64 visible rows, 85 columns, and two nodes of margin all round.
    EXPECT_EQ(pond->Water().Width(), 89);
    EXPECT_EQ(pond->Water().Height(), 68);
    EXPECT_EQ(pond->Water().WaveGenerators().size(), 6u) << "the first frame adds them once more";
    EXPECT_EQ(pond->Water().CameraGrids().size(), 3u);
    ASSERT_NE(pond->Water().WaterEntity(), nullptr);
    EXPECT_EQ(pond->Water().WaterEntity()->getSubEntity(0)->getMaterialName(), "KoiWater");
    EXPECT_EQ(pond->Water().FileFlag(), 1) << "the kit's one water file, \"water1.dat\", is loaded";
    EXPECT_NE(pond->ShadowProjector(), nullptr);
    EXPECT_FLOAT_EQ(harness->App()->transitionBrightness, 0.0f);

    // Half the kit's black time of 2 s later the pond shows fully, and the water moves.
    const std::vector<float> before = pond->Water().CurrentGrid()->bufferTwo;
    harness->Frame(31);
    EXPECT_FLOAT_EQ(harness->App()->transitionBrightness, 1.0f);
    EXPECT_NE(pond->Water().CurrentGrid()->bufferTwo, before);
}

// The pond camera draws the shadows' blur before the first underwater
// picture, so its last viewport is the blur's 512 wide texture: the picture
// takes the window's width all the same, sharper on a wide display and no
// larger than a small one needs.
TEST(LotavaneSceneTest, TheUnderwaterPictureIsAsWideAsTheWindow)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "");
    ASSERT_TRUE(harness);
    pond->underwaterTextureWidth = 4096;
    harness->Frame();
    ASSERT_NE(pond->ShadowProjector(), nullptr);
    ASSERT_TRUE(pond->UnderwaterTexture());
    EXPECT_EQ(pond->UnderwaterTexture()->getWidth(), harness->Width());
    EXPECT_EQ(pond->UnderwaterTexture()->getHeight(), harness->Width() / 2);
}

TEST(LotavaneSceneTest, LiteVariantLoadsTheLiteUnits)
{
    auto* pond = new CLotavaneLite();
    auto harness = LotavaneLoadPond(pond, "1");
    ASSERT_TRUE(harness);
    EXPECT_TRUE(pond->IsLite());
    EXPECT_EQ(pond->PondIndex(), 1);
    harness->Frame(2);
    EXPECT_TRUE(pond->WaterInitialised());
    EXPECT_EQ(pond->ShadowProjector(), nullptr) << "the lite pond shows no shadows and draws none";
}

TEST(LotavaneSceneTest, PondTakesTwoVisibilityBitsAndNoneFromAFullPool)
{
    {
        CLotavane pond;
        EXPECT_NE(pond.UnderwaterVisibilityMask(), 0u);
        EXPECT_NE(pond.CausticFlag(), 0u);
        EXPECT_NE(pond.UnderwaterVisibilityMask(), pond.CausticFlag());
    }
    std::vector<uint32_t> taken;
    while (const uint32_t flag = TakeGlowVisibilityFlag())
        taken.push_back(flag);
    {
        CLotavane pond;
        EXPECT_EQ(pond.UnderwaterVisibilityMask(), 0u);
        EXPECT_EQ(pond.CausticFlag(), 0u);
    }
    for (uint32_t flag : taken)
        ReleaseGlowVisibilityFlags(flag);
}
}

namespace
{
// The first pond has three cameras, the kit's last one four.
TEST(LotavaneSceneTest, ManualCameraNumberIsClampedAndWrittenBack)
{
    const struct
    {
        const char* pondNumber;
        size_t cameras;
    } ponds[] = {{"", 3}, {"6", 4}};
    for (const auto& p : ponds)
    {
        auto* pond = new CLotavane();
        auto harness = LotavaneLoadPond(pond, p.pondNumber);
        ASSERT_TRUE(harness);
        ASSERT_EQ(pond->PondCameras().size(), p.cameras);
        pond->tuning.SetParameter("CameraAutoChange", 0.0f);
        const auto last = static_cast<float>(p.cameras);
        const struct
        {
            float number;
            int index;
            float writtenBack;
        } cases[] = {{0.0f, 0, 1.0f}, {7.0f, static_cast<int>(p.cameras) - 1, last}, {2.9f, 1, 2.9f}};
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << p.cameras << " cameras, number " << c.number);
            pond->tuning.SetParameter("CameraNo", c.number);
            harness->Frame();
            EXPECT_EQ(pond->CurrentCameraIndex(), c.index);
            EXPECT_FLOAT_EQ(pond->GetParameter("CameraNo", 0.0f), c.writtenBack);
            EXPECT_EQ(pond->getCamera()->getDerivedPosition(), pond->PondCameras()[c.index]->getDerivedPosition());
        }
    }
}

// A second window of the same frame only follows the camera: the water
// neither steps nor gains generators.
TEST(LotavaneSceneTest, PondCamerasKeepTheirTurnAndTheWaterSpreadsUnderThem)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "1");
    ASSERT_TRUE(harness);
    // Where the pond file put each camera.
    std::vector<Ogre::Vector3> placed;
    for (Ogre::Camera* pondCamera : pond->PondCameras())
        placed.push_back(pondCamera->getDerivedPosition());
    ASSERT_GE(placed.size(), 2u);
    // The mode is read on the first frame.
    pond->tuning.SetParameter("CameraAutoChange", 0.0f);
    harness->Frame(3);
    // The view, the camera that takes the underwater picture and the water's
    // grid all look the same way every frame, from where the file put them.
    Ogre::Camera* current = pond->PondCameras()[pond->CurrentCameraIndex()];
    EXPECT_TRUE(current->getDerivedOrientation().equals(pond->camera->getDerivedOrientation(), Ogre::Degree(0.01f)));
    EXPECT_TRUE(current->getDerivedPosition().positionEquals(pond->camera->getDerivedPosition(), 0.01f));
    EXPECT_TRUE(current->getDerivedPosition().positionEquals(placed[pond->CurrentCameraIndex()], 0.01f))
        << current->getDerivedPosition() << " placed at " << placed[pond->CurrentCameraIndex()];
    const auto& points = pond->Water().CurrentGrid()->points;
    EXPECT_GT(points.front().distance(points.back()), 500.0f);
    // Another camera chosen by hand stands where the file put it too.
    const int other = pond->CurrentCameraIndex() == 0 ? 1 : 0;
    pond->tuning.SetParameter("CameraNo", static_cast<float>(other + 1));
    harness->Frame(3);
    ASSERT_EQ(pond->CurrentCameraIndex(), other);
    EXPECT_TRUE(pond->camera->getDerivedPosition().positionEquals(placed[other], 0.01f))
        << pond->camera->getDerivedPosition() << " placed at " << placed[other];
}

TEST(LotavaneSceneTest, SecondWindowOfAFrameOnlyMovesTheCamera)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "");
    ASSERT_TRUE(harness);
    harness->Frame(3);
    pond->tuning.SetParameter("CameraAutoChange", 0.0f);
    pond->tuning.SetParameter("CameraNo", 2.0f);
    const std::vector<float> heights = pond->Water().CurrentGrid()->bufferTwo;
    const size_t generators = pond->Water().WaveGenerators().size();
    const float brightness = harness->App()->transitionBrightness;

    // Half a second of engine time passes, as for a frame of the first window.
    for (int i = 0; i < 15; ++i)
        CGlobalTimer::getSingleton().Update();
    pond->frameUpdate(false, Ogre::FrameEvent());
    EXPECT_EQ(pond->CurrentCameraIndex(), 1);
    EXPECT_EQ(pond->getCamera()->getDerivedPosition(), pond->PondCameras()[1]->getDerivedPosition());
    EXPECT_EQ(pond->Water().CurrentGrid()->bufferTwo, heights);
    EXPECT_EQ(pond->Water().WaveGenerators().size(), generators);
    EXPECT_FLOAT_EQ(harness->App()->transitionBrightness, brightness);
}

TEST(LotavaneSceneTest, LinkedKeysReachTheLightTheWaterProgramAndTheMipMapBiases)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "");
    ASSERT_TRUE(harness);
    harness->Frame();
    Ogre::SceneManager* scene = harness->App()->sceneManager;
    pond->tuning.SetParameter("Scene.Koifish_SSS.Omni01.Range", 1234.0f);
    EXPECT_FLOAT_EQ(scene->getLight("Omni01")->getAttenuationRange(), 1234.0f);

    // The kit's refraction keys 4, 0.25 and 0.5.
    const Ogre::GpuProgramParametersSharedPtr program =
        Ogre::MaterialManager::getSingleton().getByName("KoiWater")->getTechnique(0)->getPass(0)->getVertexProgramParameters();
    const Ogre::GpuConstantDefinition* refraction = program->_findNamedConstantDefinition("RefractPerVertexParams");
    ASSERT_NE(refraction, nullptr);
    const float* value = program->getFloatPointer(refraction->physicalIndex);
    EXPECT_EQ(std::vector<float>(value, value + 4), (std::vector<float>{1.0f, -4.0f, 0.75f, 0.5f}));

    pond->tuning.SetParameter("MipMapBiases.Pond", -1.5f);
    Ogre::Entity* stone = scene->getEntity("Stone01");
    for (unsigned i = 0; i < stone->getNumSubEntities(); ++i)
    {
        const Ogre::Pass* pass = stone->getSubEntity(i)->getMaterial()->getTechnique(0)->getPass(0);
        ASSERT_GT(pass->getNumTextureUnitStates(), 0u);
        EXPECT_FLOAT_EQ(pass->getTextureUnitState(0)->getTextureMipmapBias(), -1.5f);
    }
}
}

namespace
{
// The kit's values keep the fog off; the first pond's values file sets a fog colour.
TEST(LotavaneSceneTest, FogFollowsItsSwitchWithTheColourInBytes)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "0");
    ASSERT_TRUE(harness);
    Ogre::SceneManager* scene = harness->App()->sceneManager;
    EXPECT_EQ(scene->getFogMode(), Ogre::FOG_NONE);

    pond->tuning.SetParameter("FogEnable", 1.0f);
    EXPECT_EQ(scene->getFogMode(), Ogre::FOG_LINEAR);
    EXPECT_NEAR(scene->getFogColour().r, 31.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(scene->getFogColour().b, 60.0f / 255.0f, 1e-5f);
    EXPECT_FLOAT_EQ(scene->getFogStart(), 500.0f);
    EXPECT_FLOAT_EQ(scene->getFogEnd(), 3000.0f);

    // The caustics' fog values leave the scene's fog alone.
    scene->setFog(Ogre::FOG_NONE);
    pond->tuning.SetParameter("Fog.Caustic.End", 10.0f);
    EXPECT_EQ(scene->getFogMode(), Ogre::FOG_NONE);
    pond->tuning.SetParameter("FogEnable", 0.0f);
    EXPECT_EQ(scene->getFogMode(), Ogre::FOG_NONE);
}

float Loudness(OgreBASS::CSound* sound)
{
    return sound->GetVolume() * sound->GetMasterVolume();
}

// The full pond's sounds on its kit's tones: music under its 0.2 master
// volume, the ambience and the buzz at 0.8 of their channel, looping sounds
// that pause and play on, a buzz that its switch pauses, and the listener at
// the camera. Recording needs a process whose audio library has not started.
TEST(LotavaneSceneTest, PondSoundsPlayAtTheirShareOfTheirChannels)
{
    if (TestRerun::InANewProcess())
        return;
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "", {true});
    ASSERT_TRUE(harness);
    CBASSSoundManager* sounds = pond->soundManager;
    ASSERT_NE(nullptr, sounds);
    for (const char* name : {"Music", "Ambient", "dragonfly01", "splash_1_01", "splash_3_01", "water_drop_1_01",
                             "water_drop_3_01"})
        EXPECT_NE(nullptr, sounds->GetSound(name)) << name;

    pond->setSoundsVolume(1.0f);
    pond->setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(Loudness(sounds->GetSound("Ambient")), 0.8f);
    EXPECT_FLOAT_EQ(Loudness(sounds->GetSound("dragonfly01")), 0.8f);
    EXPECT_FLOAT_EQ(Loudness(sounds->GetSound("Music")), 0.2f);
    EXPECT_FLOAT_EQ(sounds->GetSound("dragonfly01")->Get3DMaxDistance(), 1000000.0f);
    pond->SetOneShotsVolume("splash_%i_01", 0.5f, true);
    EXPECT_FLOAT_EQ(Loudness(sounds->GetSound("splash_2_01")), 0.4f);

    OgreBASS::CSound* ambient = sounds->GetSound("Ambient");
    pond->SetSoundPlaying("Ambient", true);
    EXPECT_TRUE(ambient->IsPlaying());
    pond->SetSoundPlaying("Ambient", false);
    EXPECT_FALSE(ambient->IsPlaying()) << "a silent ambient channel pauses the ambience";
    pond->SetSoundPlaying("Ambient", true);
    EXPECT_TRUE(ambient->IsPlaying());

    OgreBASS::CSound* buzz = sounds->GetSound("dragonfly01");
    buzz->Play(false);
    pond->m_dragonflySoundOn = false;
    pond->UpdateDragonflySounds();
    EXPECT_FALSE(buzz->IsPlaying());

    // The listener rides with the camera, which looks straight down at the
    // pond: the library's front is the camera's up and its top the view.
    harness->Frame();
    const Ogre::Camera* camera = pond->getCamera();
    EXPECT_EQ(sounds->m_listenerPosition, camera->getDerivedPosition());
    ALfloat orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    // The library's space is left-handed, OpenAL's right-handed.
    const Ogre::Vector3 front(orientation[0], orientation[1], -orientation[2]);
    const Ogre::Vector3 top(orientation[3], orientation[4], -orientation[5]);
    EXPECT_TRUE(front.positionEquals(camera->getDerivedUp(), 1e-4f)) << front;
    EXPECT_TRUE(top.positionEquals(camera->getDerivedDirection(), 1e-4f)) << top;
    EXPECT_LT(top.z, -0.99f) << "the top points down";

    // Only the last generator of each set carries the drops, and the load's
    // set was made before the sounds were.
    const auto& generators = pond->Water().WaveGenerators();
    ASSERT_EQ(generators.size(), 6u);
    for (size_t i = 0; i + 1 < generators.size(); ++i)
        EXPECT_TRUE(generators[i].sounds.m_Items.empty()) << i;
    EXPECT_EQ(generators.back().sounds.m_Items,
              (std::vector<OgreBASS::CSound*>{sounds->GetSound("water_drop_1_01"), sounds->GetSound("water_drop_2_01"),
                                              sounds->GetSound("water_drop_3_01")}));
}

// The koi splash when they touch the surface: with every other sound muted
// and the edition's skins given to the koi, as the host does, the recording
// holds one of the splashes soon after a koi's touch played it.
TEST(LotavaneSceneTest, KoiSplashesAreHeardOnTheRecording)
{
    if (TestRerun::InANewProcess())
        return;
    auto* pond = new CLotavane();
    PondSetUp setUp;
    setUp.sounds = true;
    setUp.fishCount = "8";
    auto harness = LotavaneLoadPond(pond, "", setUp);
    ASSERT_TRUE(harness);
    for (int skin = 0; skin < 4; ++skin)
        pond->AquaSystem()->RegisterFishSkin(skin);
    pond->setMusicVolume(0.0f);
    pond->setSoundsVolume(0.0f);
    pond->m_waterDropsOn = false;
    pond->SetOneShotsVolume("water_drop_%i_01", 0.0f, false);
    pond->SetOneShotsVolume("splash_%i_01", 1.0f, true);
    std::vector<OgreBASS::CSound*> splashes;
    for (int i = 1; i <= 3; ++i)
        splashes.push_back(pond->soundManager->GetSound("splash_" + std::to_string(i) + "_01"));
    const auto splashing = [&splashes] {
        return std::any_of(splashes.begin(), splashes.end(), [](OgreBASS::CSound* sound) { return sound->IsPlaying(); });
    };
    int frames = 0;
    for (; frames < 3000 && !splashing(); ++frames)
        harness->Frame();
    ASSERT_TRUE(splashing()) << "no koi splashed in " << frames << " frames";
    const size_t from = WaveCapture::RecordedFrames();
    const size_t to = WaveCapture::RecordFor(1.0);

    harness.reset();
    const std::vector<float> recorded = SoundFiles::ReadMono(WaveCapture::OutputPath());
    double loudest = 0.0;
    for (int i = 1; i <= 3; ++i)
    {
        const std::vector<float> splash = SoundFiles::ReadMono(
            TestPaths::BinDir() + "/Resources/Lotavane/splash_" + std::to_string(i) + "_01.ogg");
        const SoundMatch match = SoundMatch::Find(recorded, from > WaveCapture::kRate ? from - WaveCapture::kRate : 0,
                                                  to, splash, false);
        if (match.correlation > 0.8)
            loudest = std::max(loudest, match.gain);
    }
    EXPECT_GT(loudest, 0.2) << "a splash at its channel's 0.8";
}

// The lite pond has no dragonfly: its ambient volume reaches the ambience alone.
TEST(LotavaneSceneTest, LitePondHasNoDragonflySound)
{
    if (TestRerun::InANewProcess())
        return;
    auto* pond = new CLotavaneLite();
    auto harness = LotavaneLoadPond(pond, "1", {true});
    ASSERT_TRUE(harness);
    ASSERT_NE(nullptr, pond->soundManager);
    EXPECT_EQ(nullptr, pond->soundManager->GetSound("dragonfly01"));
    pond->setSoundsVolume(0.5f);
    EXPECT_FLOAT_EQ(Loudness(pond->soundManager->GetSound("Ambient")), 0.4f);
    pond->UpdateDragonflySounds();
}
}

namespace
{
// A picture four texels high whose columns take their grey from colour(x).
Ogre::TexturePtr StripedPicture(const std::string& name, int width, const std::function<uint8_t(int)>& colour)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                bytes[static_cast<size_t>((y * width + x) * 4 + c)] = c == 3 ? 255 : colour(x);
    Ogre::Image image;
    image.loadDynamicImage(bytes.data(), width, 4, 1, Ogre::PF_BYTE_RGBA);
    return Ogre::TextureManager::getSingleton().loadImage(name, Ogre::RGN_DEFAULT, image, Ogre::TEX_TYPE_2D, 0);
}

// A pond of flat water in full light from the first frame, under a black
// sky, with nothing drawn but the water and the entity named.
std::unique_ptr<SceneHarness> LoadStillPond(CLotavane* pond, int windows, const std::string& shown = "")
{
    auto harness = LotavaneLoadPond(pond, "", {false, false, windows});
    if (!harness)
        return nullptr;
    for (const char* still : {"Water.Waves.Number", "Water.FilesCount", "Water.WavesInitTime", "CameraBlackTime"})
        pond->tuning.SetParameter(still, 0.0f);
    pond->Water().WaveGenerators().clear();
    pond->tuning.SetParameter("CameraAutoChange", 0.0f);
    harness->Frame();

    const Ogre::TexturePtr black = StripedPicture("Sky Black", 4, [](int) { return 0; });
    Ogre::Entity* water = pond->Water().WaterEntity();
    Ogre::Pass* pass = water->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    pass->getTextureUnitState("Environment")->setTexture(black);
    pass->getTextureUnitState("Specular")->setTexture(black);
    for (const auto& [name, entity] : pond->sceneManager->getMovableObjects("Entity"))
        entity->setVisible(entity == water || name == shown);
    return harness;
}

// The still pond, its water seeing nothing under it and only a sky that is
// black but for its right quarter (u >= 0.75), which is white: where a
// window shows white tells where the water looks the sky up.
std::unique_ptr<SceneHarness> LoadSkyBandPond(CLotavane* pond, int windows)
{
    auto harness = LoadStillPond(pond, windows);
    if (!harness)
        return nullptr;
    Ogre::Pass* pass = pond->Water().WaterEntity()->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    pass->getTextureUnitState("Environment")->setTexture(StripedPicture("Sky Band", 100, [](int x) { return x >= 75 ? 255 : 0; }));
    pass->getTextureUnitState("Environment")->setTextureFiltering(Ogre::TFO_NONE);
    pass->getTextureUnitState("Diffuse")->setTexture(Ogre::TextureManager::getSingleton().getByName("Sky Black"));
    harness->Frame();
    return harness;
}

// The red of the middle row at a share of a window's width: about 29 where
// the white shows (a tenth of it over the water's dark ground), about 4
// where it does not.
int RedAt(const SceneHarness& harness, size_t window, float share)
{
    const auto x = static_cast<unsigned>(share * static_cast<float>(harness.Width() - 1));
    return static_cast<int>(harness.PixelAt(x, harness.Height() / 2, window) >> 16);
}

std::vector<float> VertexConstant(const std::string& material, const std::string& name)
{
    const Ogre::GpuProgramParametersSharedPtr program =
        Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0)->getVertexProgramParameters();
    const float* value = program->getFloatPointer(program->getConstantDefinition(name).physicalIndex);
    return std::vector<float>(value, value + 4);
}

// On one 16:9 display the sky spans the water's whole width, its white
// quarter at the right; on two side by side it spans both, so that the
// first shows none of the white and the second from its middle on. (The
// water reaches as far as the pond camera sees: the outer thirds of the
// two are bare.)
TEST(LotavaneWideScreenTest, TheWatersSkySpansTheDisplaysAsTheyStand)
{
    {
        SCOPED_TRACE("one display");
        auto* pond = new CLotavane();
        auto harness = LoadSkyBandPond(pond, 1);
        ASSERT_TRUE(harness);
        EXPECT_EQ(VertexConstant("KoiWater", "tcTransform"), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
        EXPECT_NEAR(VertexConstant("KoiWater", "aspects")[2], 1.0f, 1e-4f) << "the pond camera's aspect is the view's";
        EXPECT_GE(RedAt(*harness, 0, 1.0f), 20);
        EXPECT_GE(RedAt(*harness, 0, 0.8f), 20);
        EXPECT_LE(RedAt(*harness, 0, 0.7f), 10);
        EXPECT_LE(RedAt(*harness, 0, 0.0f), 10);
    }
    {
        SCOPED_TRACE("two displays");
        auto* pond = new CLotavane();
        auto harness = LoadSkyBandPond(pond, 2);
        ASSERT_TRUE(harness);
        EXPECT_EQ(VertexConstant("KoiWater", "tcTransform"), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.0f}))
            << "the second display's half of the span, kept at 16:9";
        EXPECT_LE(RedAt(*harness, 0, 0.9f), 10);
        EXPECT_LE(RedAt(*harness, 1, 0.4f), 10);
        EXPECT_GE(RedAt(*harness, 1, 0.6f), 20);
    }
}

// The water shows what lies under it where it lies: a boulder off the
// picture's middle, plain white, shows through the water on its own side,
// not mirrored to the other.
TEST(LotavaneSceneTest, TheWaterShowsWhatLiesUnderItWhereItLies)
{
    auto* pond = new CLotavane();
    auto harness = LoadStillPond(pond, 1, "Underwater02_Boulder");
    ASSERT_TRUE(harness);
    Ogre::Entity* boulder = pond->sceneManager->getEntity("Underwater02_Boulder");
    boulder->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse")->setTextureName("white.png");
    harness->Frame(2);
    const Ogre::Vector3 middle = boulder->getWorldBoundingBox(true).getCenter();
    const Ogre::Camera* view = pond->getCamera();
    const Ogre::Vector3 seen = view->getProjectionMatrix() * (view->getViewMatrix() * middle);
    ASSERT_GT(std::abs(seen.y), 0.2f) << "the boulder lies off the picture's middle row";
    const auto x = static_cast<unsigned>((seen.x * 0.5f + 0.5f) * static_cast<float>(harness->Width() - 1));
    const auto y = static_cast<unsigned>((0.5f - seen.y * 0.5f) * static_cast<float>(harness->Height() - 1));
    const auto brightness = [&](unsigned row) {
        const uint32_t pixel = harness->PixelAt(x, row);
        return static_cast<int>((pixel >> 16) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
    };
    EXPECT_GE(brightness(y), brightness(harness->Height() - 1 - y) + 40);
}

// How a picture of the water differs from the still water's: the share of
// the picture that turned much brighter (sky and glint), and how far from a
// point of the window the farthest visibly changed pixel lies, in window
// heights.
struct WaterChange
{
    float glare = 0.0f;
    float reach = 0.0f;
};

WaterChange ChangeFrom(const std::vector<uint8_t>& still, const SceneHarness& harness, float fromX, float fromY)
{
    const std::vector<uint8_t>& now = harness.Pixels(0);
    WaterChange change;
    size_t glaring = 0;
    for (size_t at = 0; at + 3 < now.size(); at += 4)
    {
        int brighter = 0, changed = 0;
        for (size_t c = 0; c < 3; ++c)
        {
            brighter += now[at + c] - still[at + c];
            changed += std::abs(now[at + c] - still[at + c]);
        }
        glaring += brighter > 120;
        if (changed > 30)
        {
            const auto pixel = static_cast<unsigned>(at / 4);
            const float dx = static_cast<float>(pixel % harness.Width()) - fromX;
            const float dy = static_cast<float>(pixel / harness.Width()) - fromY;
            change.reach = std::max(change.reach, std::hypot(dx, dy) / static_cast<float>(harness.Height()));
        }
    }
    change.glare = static_cast<float>(glaring) / static_cast<float>(now.size() / 4);
    return change;
}

// The pond's water under its own sky and glint pictures and with its own
// values: a ring from the largest drop its waves make is a ripple that
// catches a little light, not a band of bright sky and glint, and it fades
// within a few koi lengths instead of spreading over the pond. The prepared
// surface that the pond starts with is as calm.
TEST(LotavaneWaterLookTest, ARingFromThePondsLargestDropStaysFaintAndNearby)
{
    auto* pond = new CLotavane();
    auto harness = LoadStillPond(pond, 1);
    ASSERT_TRUE(harness);
    Ogre::Pass* pass = pond->Water().WaterEntity()->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    pass->getTextureUnitState("Environment")->setTextureName("water_environment.png");
    pass->getTextureUnitState("Specular")->setTextureName("water_specular.png");
    harness->Frame(2);
    const std::vector<uint8_t> still = harness->Pixels(0);

    float largest = 0.0f;
    for (const char* wave : {"Water.Waves.Wave01.MaxSize", "Water.Waves.Wave02.MaxSize", "Water.Waves.Wave03.MaxSize"})
        largest = std::max(largest, pond->tuning.GetParameter(wave, 0.0f).Value);
    ASSERT_GT(largest, 0.0f);
    const Ogre::Vector3 centre = pond->Water().FootprintCentre();
    pond->Water().AddDrop(centre.x, centre.y, largest);
    const Ogre::Camera* view = pond->getCamera();
    const Ogre::Vector3 seen = view->getProjectionMatrix() * (view->getViewMatrix() * Ogre::Vector3(centre.x, centre.y, 0));
    const float x = (seen.x * 0.5f + 0.5f) * static_cast<float>(harness->Width() - 1);
    const float y = (0.5f - seen.y * 0.5f) * static_cast<float>(harness->Height() - 1);
    float glare = 0.0f;
    for (int half = 1; half <= 8; ++half)
    {
        harness->Frame(15);
        const WaterChange change = ChangeFrom(still, *harness, x, y);
        glare = std::max(glare, change.glare);
        if (half == 6)
            EXPECT_LT(change.reach, 0.45f) << "3 s after the drop";
    }
    EXPECT_LT(glare, 0.01f);

    ASSERT_TRUE(pond->Water().LoadFile("water1.dat"));
    harness->Frame();
    EXPECT_LT(ChangeFrom(still, *harness, x, y).glare, 0.01f) << "the prepared surface";
}

// Past the pond's design width its cameras move sideways by the share of
// the widest picture (32:9) that the display reaches; at 16:9 they stand.
TEST(LotavaneWideScreenTest, CamerasMoveSidewaysOnDisplaysWiderThanTheDesign)
{
    for (const int windows : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << windows << " windows");
        auto* pond = new CLotavane();
        auto harness = LotavaneLoadPond(pond, "", {false, false, windows});
        ASSERT_TRUE(harness);
        pond->tuning.SetParameter("CameraAutoChange", 0.0f);
        harness->Frame(2);
        const Ogre::Vector3 standing = pond->getCamera()->getDerivedPosition();
        pond->tuning.SetParameter("Camera.MaxWidthDisplacement", 120.0f);
        harness->Frame();
        const Ogre::Vector3 moved = pond->getCamera()->getDerivedPosition() - standing;
        const Ogre::Camera* pondCamera = pond->PondCameras()[pond->CurrentCameraIndex()];
        EXPECT_TRUE(moved.positionEquals(Ogre::Vector3(0.0f, windows == 2 ? 120.0f : 0.0f, 0.0f), 0.01f)) << moved;
        EXPECT_TRUE(pondCamera->getDerivedPosition().positionEquals(pond->getCamera()->getDerivedPosition(), 0.01f))
            << "the pond camera, which takes the underwater picture, moves with the view";
    }
}

// The caustics' size, pattern and fading are read before the pond's own
// values file: the file's values, and later edits, reach the projector
// through the change handler. "Lily Pads" (row 2) throws a smaller, finer
// pattern than the kit's base values.
TEST(LotavaneSceneTest, ThePondsOwnCausticValuesAndLiveEditsReachTheProjector)
{
    auto* pond = new CLotavane();
    auto harness = LotavaneLoadPond(pond, "2");
    ASSERT_TRUE(harness);
    Lotavane3D::CCausticProjector& caustic = pond->Caustic();
    EXPECT_FLOAT_EQ(caustic.projectionWidth, 700.0f);
    EXPECT_FLOAT_EQ(caustic.projectionHeight, 700.0f);
    EXPECT_FLOAT_EQ(caustic.normalScale, 1.5f);
    EXPECT_FLOAT_EQ(caustic.attenuationStart, 700.0f);
    EXPECT_FLOAT_EQ(caustic.attenuationEnd, 2200.0f);

    pond->tuning.SetParameter("Caustic.ProjectionHeight", 640.0f);
    pond->tuning.SetParameter("Caustic.NormalScale", 2.0f);
    pond->tuning.SetParameter("Fog.Caustic.End", 1800.0f);
    EXPECT_FLOAT_EQ(caustic.projectionHeight, 640.0f);
    EXPECT_FLOAT_EQ(caustic.normalScale, 2.0f);
    EXPECT_FLOAT_EQ(caustic.attenuationEnd, 1800.0f);
    harness->Frame();
    EXPECT_FLOAT_EQ(caustic.Camera()->getOrthoWindowHeight(), 640.0f);
    ASSERT_FALSE(caustic.Receivers().empty());
    const Ogre::GpuProgramParametersSharedPtr floor =
        caustic.Receivers().front()->getTechnique(0)->getPass(0)->getVertexProgramParameters();
    const float* fading = floor->getFloatPointer(floor->getConstantDefinition("causticAttenParameters").physicalIndex);
    EXPECT_EQ(std::vector<float>(fading, fading + 2), (std::vector<float>{700.0f, 1800.0f}));
}
}
