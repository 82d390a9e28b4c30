#include "FrameworkScene.h"

#include <Common/Materials/MipMapBiases.h>

#include <EngineException.h>
#include <TuningControl.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The framework scene with entities of the given names, each with a
// material of its own (two passes of one texture unit each).
class BiasedScene : public FrameworkScene
{
public:
    explicit BiasedScene(std::vector<std::string> names)
        : m_Names(std::move(names))
    {
    }

    bool LoadScene() override
    {
        if (!FrameworkScene::LoadScene())
            return false;
        for (const std::string& name : m_Names)
        {
            Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(
                "Biased_" + name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
            material->removeAllTechniques();
            Ogre::Technique* technique = material->createTechnique();
            technique->createPass()->createTextureUnitState("stone.tga");
            technique->createPass()->createTextureUnitState("tree.tga");
            Ogre::Entity* entity = sceneManager->createEntity(name, Ogre::SceneManager::PT_CUBE);
            entity->setMaterial(material);
            sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
        }
        return true;
    }

private:
    std::vector<std::string> m_Names;
};

float BiasOf(const std::string& entity, size_t pass)
{
    return Ogre::MaterialManager::getSingleton()
        .getByName("Biased_" + entity)
        ->getTechnique(0)
        ->getPass(pass)
        ->getTextureUnitState(0)
        ->getTextureMipmapBias();
}
}

class MipMapBiasesTest : public ::testing::Test
{
protected:
    // Loads the scene with "mipmaps.txt" of these lines (none: no file).
    void Load(const std::vector<std::string>& names, const std::vector<std::string>* lines)
    {
        m_Harness.reset();
        EnterTestWorkingFolder();
        if (lines)
        {
            std::ofstream file("mipmaps.txt");
            for (const std::string& line : *lines)
                file << line << "\n";
        }
        m_Scene = new BiasedScene(names);
        m_Harness = std::make_unique<SceneHarness>(m_Scene, FrameworkOptions("MipMapBiases.Rocks -3\n"));
        ASSERT_TRUE(m_Harness->Load());
    }

    BiasedScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};

TEST(MipMapBiasLinesTest, SectionsNameTheGroupsOfTheLinesBelowThem)
{
    struct Case
    {
        std::vector<std::string> lines;
        std::vector<std::pair<std::string, std::string>> patterns;
    };
    const Case cases[] = {
        {{"[Rocks]", "Rock.*", "Stone_0[1-3]"}, {{"Rocks", "Rock.*"}, {"Rocks", "Stone_0[1-3]"}}},
        // Before the first section and under "[]" lines are ignored.
        {{"Rock.*", "[]", "Tree.*", "[Trees]", "Tree.*"}, {{"Trees", "Tree.*"}}},
        // The name runs from the first "[" to the last "]".
        {{"[A][B]", "x"}, {{"A][B", "x"}}},
        // A section may come back; an empty line is a pattern of no entity.
        {{"[A]", "", "[B]", "y", "[A]", "z"}, {{"A", ""}, {"B", "y"}, {"A", "z"}}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.lines));
        std::vector<std::pair<std::string, std::string>> patterns;
        for (const MipMapBiasLine& line : ReadMipMapBiasLines(c.lines))
            patterns.emplace_back(line.group, line.pattern);
        EXPECT_EQ(c.patterns, patterns);
    }
}

TEST_F(MipMapBiasesTest, AGroupLinksTheWholeNamesItMatchesAndItsChangesReachEveryPass)
{
    const std::vector<std::string> lines = {"  [Rocks]  ", "Rock.*", "(unclosed", "[A][B]", "Stone"};
    Load({"Rock01", "Rocks", "BigRock", "Stone"}, &lines);
    InitMipMapBiases(m_Scene->sceneManager, *m_Scene);

    // The links apply the values file's -3 at once.
    for (const char* name : {"Rock01", "Rocks"})
        for (size_t pass : {0u, 1u})
            EXPECT_FLOAT_EQ(-3.0f, BiasOf(name, pass)) << name << " pass " << pass;
    EXPECT_FLOAT_EQ(0.0f, BiasOf("BigRock", 0));
    EXPECT_TRUE(m_Harness->Log().Contains("mipmaps.txt:3: not a valid expression, skipped: \"(unclosed\""));

    m_Scene->tuning.SetParameter("MipMapBiases.Rocks", -1.0f);
    m_Scene->tuning.SetParameter("MipMapBiases.A][B", 2.0f);
    const nlohmann::json materials = m_Harness->Dump()["materials"];
    EXPECT_EQ(-1.0, materials["Biased_Rock01"][0]["passes"][1]["textureUnits"][0]["mipmapBias"]);
    EXPECT_FLOAT_EQ(-1.0f, BiasOf("Rocks", 1));
    EXPECT_FLOAT_EQ(0.0f, BiasOf("BigRock", 1));
    EXPECT_FLOAT_EQ(2.0f, BiasOf("Stone", 0));
}

TEST_F(MipMapBiasesTest, TheLinksHoldTheMaterialsNotTheEntities)
{
    const std::vector<std::string> lines = {"[Rocks]", "Rock01"};
    Load({"Rock01"}, &lines);
    InitMipMapBiases(m_Scene->sceneManager, *m_Scene);
    m_Scene->sceneManager->destroyEntity("Rock01");
    m_Scene->tuning.SetParameter("MipMapBiases.Rocks", 1.5f);
    EXPECT_FLOAT_EQ(1.5f, BiasOf("Rock01", 0));
}

TEST_F(MipMapBiasesTest, AnEmptyFileLinksNothingAndNoFileThrows)
{
    const std::vector<std::string> none;
    Load({"Rock01"}, &none);
    EXPECT_NO_THROW(InitMipMapBiases(m_Scene->sceneManager, *m_Scene));
    EXPECT_FLOAT_EQ(0.0f, BiasOf("Rock01", 0));

    Load({"Rock01"}, nullptr);
    try
    {
        InitMipMapBiases(m_Scene->sceneManager, *m_Scene);
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& error)
    {
        EXPECT_EQ(ENGINE_ERR_ITEM_NOT_FOUND, GetEngineErrorCode(error));
        EXPECT_EQ("COrbelline::InitMipMapBiases", error.getSource());
        EXPECT_NE(std::string::npos, error.getDescription().find("mipmaps.txt"));
    }
}
