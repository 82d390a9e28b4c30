#include "EffectsTestKit.h"

#include <Common/Effects/ParticleLights/LightPlacementReader.h>
#include <Common/Effects/ParticleLights/ParticleLights.h>

#include <LightPlacementWriter.h>
#include <LogCapture.h>
#include <SceneFileBuilder.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using LightPlacementWriter::Record;

std::vector<float> ParticleLightsConstant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition(name);
    const float* values = parameters->getFloatPointer(definition.physicalIndex);
    return std::vector<float>(values, values + definition.elementSize);
}

// Two groups of lamps 100 ahead of the camera, facing it.
std::vector<Record> TwoGroups()
{
    return {{"Garland", "Garland.png", {{-20, 100, 0}, {0, 100, 0}, {20, 100, 0}}, {{0, -1, 0}, {0, -1, 0}, {0, -1, 0}}},
            {"Candles", "Candle.png", {{0, 100, 20}}, {{0, -1, 0}}}};
}

TEST(LightPlacementReaderTest, SizePrefixesTakeOneTwoOrFourBytes)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        uint32_t value;
    };
    const Case cases[] = {{{0x05}, 5}, {{0x7F}, 127}, {{0x80, 0x05}, 5}, {{0x81, 0x00}, 256},
                          {{0xC0, 0x01, 0x02, 0x00}, 65538}, {{0xC1, 0x00, 0x00, 0x00}, 1u << 24}};
    for (const Case& c : cases)
    {
        LightPlacementReader reader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.value, reader.ReadSize(1u << 30)) << c.value;
        EXPECT_FALSE(reader.Failed());
    }
    const uint8_t truncated[] = {0xC0, 0x01};
    LightPlacementReader reader(truncated, sizeof(truncated));
    EXPECT_EQ(0u, reader.ReadSize(1u << 30));
    EXPECT_TRUE(reader.Failed());
}

TEST(LightPlacementReaderTest, LimitsAndShortDataLeaveZerosFromThereOn)
{
    std::vector<uint8_t> tooMany;
    LightPlacementWriter::AppendSize(tooMany, 101);
    EXPECT_TRUE(LightPlacementReader(tooMany.data(), tooMany.size()).ReadAll().empty());

    // A name longer than 30 bytes: that record and the next read empty.
    std::vector<Record> records = TwoGroups();
    records[0].name = std::string(31, 'x');
    std::vector<uint8_t> bytes = LightPlacementWriter::Write(records);
    std::vector<LightRecord> read = LightPlacementReader(bytes.data(), bytes.size()).ReadAll();
    ASSERT_EQ(2u, read.size());
    EXPECT_TRUE(read[0].name.empty());
    EXPECT_TRUE(read[1].name.empty());
    EXPECT_TRUE(read[1].positions.empty());

    // Every cut of a good file reads without fault.
    bytes = LightPlacementWriter::Write(TwoGroups());
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        LightPlacementReader reader(bytes.data(), size);
        const std::vector<LightRecord> part = reader.ReadAll();
        EXPECT_TRUE(reader.Failed()) << size;
        for (const LightRecord& record : part)
            EXPECT_EQ(record.positions.size(), record.directions.size()) << size;
    }
    const std::vector<LightRecord> whole = LightPlacementReader(bytes.data(), bytes.size()).ReadAll();
    ASSERT_EQ(2u, whole.size());
    EXPECT_EQ("Candle.png", whole[1].texture);
    EXPECT_EQ(Ogre::Vector3(20, 100, 0), whole[0].positions[2]);
}

TEST(LightPlacementReaderTest, ARecordShortOfDirectionsPointsTheRestUp)
{
    std::vector<Record> records = TwoGroups();
    records[0].directions.resize(1);
    const std::vector<uint8_t> bytes = LightPlacementWriter::Write(records);
    const std::vector<LightRecord> read = LightPlacementReader(bytes.data(), bytes.size()).ReadAll();
    ASSERT_EQ(3u, read[0].directions.size());
    EXPECT_EQ(Ogre::Vector3(0, -1, 0), read[0].directions[0]);
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, read[0].directions[2]);
}

// Lamps from files in a folder of the resource group "General".
class ParticleLightsTest : public ::testing::Test
{
protected:
    ParticleLightsTest()
        : m_Folder(TestPaths::MakeTempDir("ParticleLights"))
    {
        SharedRandom().seed(3);
    }
    ~ParticleLightsTest() override { std::filesystem::remove_all(m_Folder); }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(m_Folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Makes the folder's files known, then sets the lamps up.
    void Init()
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(m_Folder, "FileSystem", "General");
        m_Lights.InitParticleLights(m_Root.GetSceneManager(), &m_Root.tuning);
    }
    void Set(const std::string& name, float value) { m_Root.tuning.SetParameter(name, value); }
    Ogre::Pass* PassOf(const std::string& group) const
    {
        return m_Lights.groups.at(group)->material->getTechnique(0)->getPass(0);
    }

    EffectsTestRoot m_Root;
    std::string m_Folder;
    ParticleLights m_Lights;
};

TEST_F(ParticleLightsTest, ThePlacementFileMakesOneLitGroupPerRecord)
{
    m_Lights.placementFile = "Garlands.bin";
    WriteFile("Garlands.bin", LightPlacementWriter::Write(TwoGroups()));
    std::filesystem::copy_file(TestPaths::BinDir() + "/Resources/Base/Textures/Effects/Led01.png",
                               m_Folder + "/Candle.png");
    Set("ParticleLights.ParticleSize", 12.0f);
    Set("ParticleLights.Color.r", 1.0f);
    Set("ParticleLights.Color.g", 0.5f);
    Init();

    ASSERT_EQ(2u, m_Lights.groups.size());
    const CParticleLights& garland = *m_Lights.groups.at("Garland");
    EXPECT_EQ(3u, garland.lights.size());
    ASSERT_NE(nullptr, garland.entity);
    EXPECT_EQ(70, garland.entity->getRenderQueueGroup());
    EXPECT_EQ(0u, garland.material->getName().find("PointLights"));
    EXPECT_EQ("Led01.png", PassOf("Garland")->getTextureUnitState(0)->getTextureName()) << "no Garland.png";
    EXPECT_EQ("Candle.png", PassOf("Candles")->getTextureUnitState(0)->getTextureName());
    EXPECT_EQ(Ogre::FO_LINEAR, PassOf("Candles")->getTextureUnitState(0)->getTextureFiltering(Ogre::FT_MIP))
        << "trilinear";
    EXPECT_TRUE(garland.hasColour);
    EXPECT_TRUE(garland.hasFade);
    EXPECT_EQ(std::vector<float>({12.0f, 0.0f}),
              ParticleLightsConstant(PassOf("Garland")->getVertexProgramParameters(), "ParticleParams"));
    EXPECT_EQ(std::vector<float>({1.0f, 0.5f, 0.0f, 1.0f}),
              ParticleLightsConstant(PassOf("Garland")->getFragmentProgramParameters(), "Color"));
    EXPECT_GT(m_Root.LitPixels(), 20);
}

TEST_F(ParticleLightsTest, ARecordCountAboveTheLimitGivesNoGroupsAndNoFallback)
{
    std::vector<uint8_t> bytes;
    LightPlacementWriter::AppendSize(bytes, 101);
    WriteFile("PointLights.bin", bytes);
    LogCapture log;
    Init();
    EXPECT_TRUE(m_Lights.groups.empty());
    EXPECT_FALSE(log.Contains("SceneLoader: Can't read file."));
}

TEST_F(ParticleLightsTest, EveryCutOfAPlacementFileLoadsIntoFewerOrEmptierGroups)
{
    const std::vector<uint8_t> bytes = LightPlacementWriter::Write(TwoGroups());
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(m_Folder, "FileSystem", "General");
    for (size_t size = 1; size < bytes.size(); size += 7)
    {
        const std::string name = "Cut" + std::to_string(size) + ".bin";
        WriteFile(name, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
        ParticleLights lights;
        lights.placementFile = name;
        lights.InitParticleLights(m_Root.GetSceneManager(), &m_Root.tuning);
        size_t lamps = 0;
        for (const auto& group : lights.groups)
            lamps += group.second->lights.size();
        EXPECT_GT(4u, lamps) << size;
    }
}

TEST_F(ParticleLightsTest, WithoutAPlacementFileTemplateNodesFormGroupsByName)
{
    SceneFileBuilder scene;
    scene.AddNode("Instance1#Bulb#Red lamp", "", SceneFileBuilder::Translation(-10, 100, 0));
    scene.AddNode("Instance2#Bulb#Red lamp", "", SceneFileBuilder::Translation(10, 100, 0));
    scene.AddNode("Instance3#Candle#Window", "", SceneFileBuilder::Translation(0, 100, 10));
    scene.AddNode("Instance4#Unnamed", "", SceneFileBuilder::Translation(0, 100, 10));
    scene.AddNode("Lamp post", "", SceneFileBuilder::Translation(0, 100, 10));
    ASSERT_TRUE(scene.Write(m_Folder + "/Garlands.SSS"));
    std::filesystem::copy_file(TestPaths::BinDir() + "/Resources/Base/Textures/Effects/Led01.png",
                               m_Folder + "/Red_lamp.png");
    m_Lights.sceneFile = "Garlands.SSS";
    m_Lights.placementFile = "Garlands.bin";
    m_Lights.perGroupNames = true;
    m_Lights.tuningPrefix = "Garlands";
    LogCapture log;
    Init();

    ASSERT_EQ(2u, m_Lights.groups.size());
    const CParticleLights& red = *m_Lights.groups.at("Red_lamp");
    ASSERT_EQ(2u, red.lights.size());
    EXPECT_EQ(Ogre::Vector3(-10, 100, 0), red.lights[0].first);
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, red.lights[0].second);
    EXPECT_EQ("Red_lamp.png", PassOf("Red_lamp")->getTextureUnitState(0)->getTextureName());
    EXPECT_EQ("Led01.png", PassOf("Window")->getTextureUnitState(0)->getTextureName());
    EXPECT_TRUE(m_Root.tuning.HasParameter("Garlands.Red_lamp.ParticleSize"));
    EXPECT_TRUE(m_Root.tuning.HasParameter("Garlands.Window.Color.r"));
    Ogre::SceneManager* sceneManager = m_Root.GetSceneManager();
    EXPECT_FALSE(sceneManager->hasSceneNode("Instance1#Bulb#Red lamp"));
    EXPECT_FALSE(sceneManager->hasSceneNode("Instance4#Unnamed")) << "found by the pattern: gone too";
    EXPECT_TRUE(sceneManager->hasSceneNode("Lamp post"));
    EXPECT_TRUE(log.Contains("Garlands.bin")) << "the missing placement file is logged";
}

TEST_F(ParticleLightsTest, BlinkingGroupsTakeTheNoiseTemplateAndDistortionRebuildsTheMesh)
{
    m_Lights.placementFile = "Lamps.bin";
    WriteFile("Lamps.bin", LightPlacementWriter::Write(TwoGroups()));
    Set("ParticleLights.UseBlinkNoise", 1.0f);
    Set("ParticleLights.BlinkNoise.LightAmplitude", 0.5f);
    Set("ParticleLights.BlinkNoise.Scale", 2.0f);
    Init();
    const Ogre::Pass* pass = PassOf("Garland");
    EXPECT_EQ("ParticleLightsNoise/VertexProgram", pass->getVertexProgramName());
    EXPECT_EQ(std::vector<float>({0.5f, 0.0f, 0.0f, 2.0f}), ParticleLightsConstant(pass->getVertexProgramParameters(), "NoiseParams"));

    CParticleLights& garland = *m_Lights.groups.at("Garland");
    const std::string mesh = garland.mesh->getName();
    Set("ParticleLights.PositionHeightShift", 0.0f);
    EXPECT_EQ(mesh, garland.mesh->getName()) << "unchanged";
    Set("ParticleLights.PositionHeightShift", 5.0f);
    EXPECT_NE(mesh, garland.mesh->getName());
}

TEST_F(ParticleLightsTest, AMissingTemplateMaterialIsLoggedAndTheLampsStay)
{
    Ogre::MaterialManager::getSingleton().remove("ParticleLights", "General");
    m_Lights.placementFile = "Lamps.bin";
    WriteFile("Lamps.bin", LightPlacementWriter::Write(TwoGroups()));
    LogCapture log;
    Init();
    EXPECT_TRUE(log.Contains("Error: Template material not found in CParticleLights::CreateMaterial()."));
    EXPECT_EQ(3u, m_Lights.groups.at("Garland")->lights.size());
    EXPECT_FALSE(m_Lights.groups.at("Garland")->material);
}
}
