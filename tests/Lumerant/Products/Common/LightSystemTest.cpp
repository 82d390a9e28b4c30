#include "FrameworkScene.h"

#include <Common/Lights/LightSystem.h>

#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>
#include <SolidImage.h>

#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class LightSystemTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    FrameworkScene* Start(const SceneHarnessOptions& options = FrameworkOptions())
    {
        m_Scene = new FrameworkScene();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
        m_Loaded = m_Harness->Load();
        return m_Scene;
    }

    Ogre::SceneManager* Manager() const { return m_Scene->sceneManager; }

    // A point light on a node of its own.
    Ogre::Light* AddLight(const std::string& name, const Ogre::Vector3& at, const Ogre::ColourValue& colour,
                          float range = 100000.0f)
    {
        Ogre::Light* light = Manager()->createLight(name);
        light->setType(Ogre::Light::LT_POINT);
        light->setDiffuseColour(colour);
        light->setAttenuation(range, 1.0f, 0.0f, 0.0f);
        Manager()->getRootSceneNode()->createChildSceneNode(at)->attachObject(light);
        return light;
    }

    static std::vector<std::string> Names(const Ogre::LightList* lights)
    {
        std::vector<std::string> names;
        for (Ogre::Light* light : *lights)
            names.push_back(light->getName());
        return names;
    }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    bool m_Loaded = false;
};

TEST_F(LightSystemTest, LightsNamedAlikeShareTheirGroupsValues)
{
    FrameworkScene* scene = Start();
    ASSERT_TRUE(m_Loaded);
    Manager()->getLight("Omni01")->setLightMask(0);
    scene->m_LightSystem = std::make_unique<LightSystem>(&scene->tuning, Manager(), true);

    // The values file has no attenuation terms: every light is reported.
    for (const char* name : {"Lamp 01", "Light_Street_01", "Light_Street_02", "Lamp_01b", "Omni01"})
        EXPECT_TRUE(m_Harness->Log().Contains(std::string("Warning: Light ") + name +
                                              " has invalid attenuation settings."))
            << name;
    EXPECT_FLOAT_EQ(10000.0f, scene->tuning.GetParameterRecord("Light.Light_Street.Range").Value);
    EXPECT_FLOAT_EQ(10000.0f, Manager()->getLight("Light_Street_02")->getAttenuationRange());

    scene->tuning.SetParameter("Light.Light_Street.AttenLinear", 0.5f);
    scene->tuning.SetParameter("Light.AttenQuad", 0.25f);
    scene->tuning.SetParameter("Light.Light_Street.Color.G", 0.1f);
    struct Case
    {
        const char* light;
        float linear;
        float quadratic;
        Ogre::ColourValue colour;
    };
    // Lamp_01b does not match "<group>_<number>" whole: it takes the shared
    // values, as do the others; the first of them by name ("Lamp 01") gave the colour.
    const Case cases[] = {
        {"Light_Street_01", 0.5f, 0.0f, Ogre::ColourValue(1.0f, 0.1f, 0.5f)},
        {"Light_Street_02", 0.5f, 0.0f, Ogre::ColourValue(1.0f, 0.1f, 0.5f)},
        {"Lamp_01b", 0.0f, 0.25f, Ogre::ColourValue(1.0f, 0.9f, 0.7f)},
        {"Lamp 01", 0.0f, 0.25f, Ogre::ColourValue(1.0f, 0.9f, 0.7f)},
        {"Omni01", 0.0f, 0.25f, Ogre::ColourValue(1.0f, 0.9f, 0.7f)},
    };
    for (const Case& expected : cases)
    {
        SCOPED_TRACE(expected.light);
        Ogre::Light* light = Manager()->getLight(expected.light);
        EXPECT_FLOAT_EQ(expected.linear, light->getAttenuationLinear());
        EXPECT_FLOAT_EQ(expected.quadratic, light->getAttenuationQuadric());
        EXPECT_EQ(expected.colour, light->getDiffuseColour());
        EXPECT_EQ(expected.colour, light->getSpecularColour());
    }
    // Omni01 keeps its own mask; the others are lit by mask 1.
    EXPECT_EQ(0u, Manager()->getLight("Omni01")->getLightMask());
    EXPECT_EQ(1u, Manager()->getLight("Lamp_01b")->getLightMask());
}

TEST_F(LightSystemTest, AnEntityGetsItsEightNearestLitLightsNearestFirst)
{
    FrameworkScene* scene = Start();
    ASSERT_TRUE(m_Loaded);
    // Far from the pack's own lights.
    const Ogre::Vector3 here(1000000.0f, 0.0f, 0.0f);
    const int order[] = {7, 2, 9, 0, 5, 3, 8, 1, 6, 4};
    for (int i : order)
        AddLight("Near" + std::to_string(i), here + Ogre::Vector3(0.0f, 10.0f * (i + 1), 0.0f),
                 Ogre::ColourValue::White);
    // Nearer still, but never lit: one without attenuation, one masked off.
    Ogre::Light* everywhere = AddLight("Everywhere", here + Ogre::Vector3(1, 0, 0), Ogre::ColourValue::White);
    everywhere->setAttenuation(500.0f, 0.0f, 0.0f, 0.0f);
    AddLight("Masked", here + Ogre::Vector3(2, 0, 0), Ogre::ColourValue::White)->setLightMask(0);

    scene->m_LightSystem = std::make_unique<LightSystem>(&scene->tuning, Manager(), false);
    EXPECT_TRUE(m_Harness->Log().Contains("Warning: Light Everywhere has invalid attenuation settings."));
    EXPECT_FALSE(m_Harness->Log().Contains("Warning: Light Near"));

    Ogre::Entity* probe = Manager()->createEntity("Probe", Ogre::SceneManager::PT_CUBE);
    LightSystem::MovableObjectListener* listener = scene->m_LightSystem->GetMovableObjectListener();
    // Without a node: the engine's own list.
    EXPECT_EQ(nullptr, listener->objectQueryLights(probe));
    EXPECT_EQ(nullptr, listener->objectQueryLights(nullptr));

    Manager()->getRootSceneNode()->createChildSceneNode(here)->attachObject(probe);
    const std::vector<std::string> expected = {"Near0", "Near1", "Near2", "Near3",
                                               "Near4", "Near5", "Near6", "Near7"};
    EXPECT_EQ(expected, Names(listener->objectQueryLights(probe)));
    probe->setListener(listener);
    EXPECT_EQ(expected, Names(&probe->queryLights()));
}

TEST_F(LightSystemTest, TheEntitysLightsReachItsProgram)
{
    // A program that shows the sum of the diffuse colours of its eight lights.
    std::ofstream("LightSum.frag") << "#version 330\n"
                                      "uniform vec4 lightDiffuse[8];\n"
                                      "in vec2 texCoord;\n"
                                      "out vec4 fragColour;\n"
                                      "void main()\n"
                                      "{\n"
                                      "    vec3 sum = vec3(0.0);\n"
                                      "    for (int i = 0; i < 8; ++i)\n"
                                      "        sum += lightDiffuse[i].rgb;\n"
                                      "    fragColour = vec4(sum, 1.0);\n"
                                      "}\n";
    std::ofstream("LightSum.material") << "fragment_program LightSum/Fragment glsl\n"
                                          "{\n"
                                          "    source LightSum.frag\n"
                                          "    default_params\n"
                                          "    {\n"
                                          "        param_named_auto lightDiffuse light_diffuse_colour_array 8\n"
                                          "    }\n"
                                          "}\n"
                                          "material LightSum\n"
                                          "{\n"
                                          "    technique\n"
                                          "    {\n"
                                          "        pass\n"
                                          "        {\n"
                                          "            cull_hardware none\n"
                                          "            vertex_program_ref SceneTemplates/DiffuseVertexProgram\n"
                                          "            {\n"
                                          "            }\n"
                                          "            fragment_program_ref LightSum/Fragment\n"
                                          "            {\n"
                                          "            }\n"
                                          "        }\n"
                                          "    }\n"
                                          "}\n";
    FrameworkScene* scene = Start(FrameworkOptions("Ambient.r 0.4\n"));
    ASSERT_TRUE(m_Loaded);

    // In front of the scene camera. Eight dim green lights near it whose range
    // does not reach it, and red ones farther away whose range does: the
    // engine would choose the red ones.
    const Ogre::Vector3 centre(0.0f, 3000.0f, 0.0f);
    Ogre::Entity* probe = Manager()->createEntity("Probe", Ogre::SceneManager::PT_PLANE);
    probe->setMaterialName("LightSum");
    Ogre::SceneNode* node = Manager()->getRootSceneNode()->createChildSceneNode(centre);
    node->pitch(Ogre::Degree(90.0f));
    node->attachObject(probe);
    for (int i = 0; i < 8; ++i)
    {
        const Ogre::Radian angle(i * 0.785f);
        AddLight("Green" + std::to_string(i), centre + 500.0f * Ogre::Vector3(Ogre::Math::Cos(angle), 0.0f,
                                                                            Ogre::Math::Sin(angle)),
                 Ogre::ColourValue(0.0f, 0.1f, 0.0f), 1.0f);
    }
    for (int i = 0; i < 2; ++i)
        AddLight("Red" + std::to_string(i), centre + Ogre::Vector3(0.0f, 2500.0f + i, 0.0f),
                 Ogre::ColourValue(0.5f, 0.0f, 0.0f));
    scene->m_LightSystem = std::make_unique<LightSystem>(&scene->tuning, Manager(), false);

    const auto [x, y] = ScreenPixel(*m_Harness, scene->camera, centre);
    probe->setListener(scene->m_LightSystem->GetMovableObjectListener());
    m_Harness->Frame();
    EXPECT_TRUE(PixelNear(m_Harness->PixelAt(x, y), Ogre::ColourValue(0.0f, 0.8f, 0.0f), 3))
        << std::hex << m_Harness->PixelAt(x, y);

    probe->setListener(nullptr);
    m_Harness->Frame();
    EXPECT_GT(m_Harness->PixelAt(x, y) >> 16, 0xF0u) << std::hex << m_Harness->PixelAt(x, y);
}

namespace
{
// A scene file with one 2 x 2 quad facing +z in a bump-mapped material of
// solid textures, for the scene loader to clone its template and give the
// mesh tangents: white, with a normal map that keeps the quad's normal.
std::string WriteBumpedQuad()
{
    const std::string folder = TestPaths::MakeTempDir("LitTemplates");
    const std::pair<const char*, Ogre::ColourValue> textures[] = {{"white.png", Ogre::ColourValue::White},
                                                                  {"flat.png", Ogre::ColourValue(0.5f, 0.5f, 1.0f)}};
    for (const auto& [name, colour] : textures)
        SolidImage(colour).save(folder + "/" + name);
    SceneFileBuilder builder;
    builder.AddMaterial("Relief", {{"Diffuse", {"white.png"}}, {"Bump", {"flat.png"}}});
    // Positions, normals and a texture set, wound clockwise seen from the front.
    std::vector<WriterVertex> corners(4);
    const float at[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (size_t i = 0; i < 4; ++i)
    {
        corners[i].position = {at[i][0], at[i][1], 0.0f};
        corners[i].normal = {0.0f, 0.0f, 1.0f};
        corners[i].textureSets = {{(at[i][0] + 1) / 2, (1 - at[i][1]) / 2}};
    }
    MeshBytesWriter::AddMeshFrame(builder.AddNode("LitQuad", ""), 0, "Relief", 0x112, corners, {0, 1, 2, 0, 2, 3});
    builder.Write(folder + "/LitQuad.SSS");
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", "General");
    return folder + "/LitQuad.SSS";
}
}

// The lit templates light an entity by every light it is handed, not by the
// first alone: three lights of three colours in front of it add up to grey,
// and a light whose range ends short of it adds nothing.
TEST_F(LightSystemTest, TheLitTemplatesShowEveryLightTheEntityIsGiven)
{
    FrameworkScene* scene = Start(FrameworkOptions("Ambient.r 0\nAmbient.g 0\nAmbient.b 0\n"));
    ASSERT_TRUE(m_Loaded);
    // The pack's own lights take no part.
    for (const auto& [name, light] : Manager()->getMovableObjects("Light"))
        light->setLightMask(0);

    CSceneLoader loader;
    loader.Load(WriteBumpedQuad().c_str(), Manager());
    ASSERT_TRUE(Manager()->hasEntity("LitQuad"));
    Ogre::Entity* quad = Manager()->getEntity("LitQuad");
    ASSERT_EQ("Relief", quad->getSubEntity(0)->getMaterialName());
    // Small, in front of the scene camera, facing it.
    const Ogre::Vector3 centre(0.0f, 3000.0f, 0.0f);
    Ogre::SceneNode* node = quad->getParentSceneNode();
    node->setPosition(centre);
    node->pitch(Ogre::Degree(90.0f));
    node->setScale(Ogre::Vector3(50.0f));
    // Lights of half strength 400 in front of it, each the same way off.
    const Ogre::Vector3 offsets[] = {{-30.0f, -400.0f, 0.0f}, {0.0f, -400.0f, 30.0f}, {30.0f, -400.0f, 0.0f}};
    const Ogre::ColourValue colours[] = {Ogre::ColourValue(0.5f, 0.0f, 0.0f), Ogre::ColourValue(0.0f, 0.5f, 0.0f),
                                         Ogre::ColourValue(0.0f, 0.0f, 0.5f)};
    for (int i = 0; i < 3; ++i)
        AddLight("Coloured" + std::to_string(i), centre + offsets[i], colours[i]);
    // A white one whose range ends before the quad.
    AddLight("OutOfReach", centre + Ogre::Vector3(0.0f, -450.0f, 0.0f), Ogre::ColourValue::White, 300.0f);
    scene->m_LightSystem = std::make_unique<LightSystem>(&scene->tuning, Manager(), false);
    quad->setListener(scene->m_LightSystem->GetMovableObjectListener());

    Ogre::MaterialPtr shadowed = Ogre::MaterialManager::getSingleton().getByName("ShadowVolumes")->clone("LitProbe");
    Ogre::Pass* shadowedPass = shadowed->getTechnique(0)->getPass(0);
    shadowedPass->getTextureUnitState("Diffuse")->setTextureName("white.png");
    // The scene file's winding, as the loader's clone has it.
    shadowedPass->setCullingMode(quad->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getCullingMode());
    const auto [x, y] = ScreenPixel(*m_Harness, scene->camera, centre);
    for (const std::string material : {"Relief", "LitProbe"})
    {
        SCOPED_TRACE(material);
        quad->setMaterialName(material);
        m_Harness->Frame();
        EXPECT_TRUE(PixelNear(m_Harness->PixelAt(x, y), Ogre::ColourValue(0.495f, 0.495f, 0.495f), 6))
            << std::hex << m_Harness->PixelAt(x, y);
    }
}
