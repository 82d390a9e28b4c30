#include "GLRenderRoot.h"
#include "LogCapture.h"

#include <EngineException.h>
#include <MaterialCloning.h>
#include <MaterialFog.h>
#include <MaterialMetadataStorage.h>
#include <ProgramDefines.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreGpuProgramManager.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

namespace
{
const char* const kVertexShader = R"(#version 330
uniform mat4 worldViewProj;
#ifdef EXTRA
uniform vec4 extra;
#endif
uniform vec4 fogParams;
in vec4 vertex;
in vec2 uv0;
out vec2 texCoord;
out float fog;
void main()
{
    gl_Position = worldViewProj * vertex;
#ifdef EXTRA
    gl_Position += extra;
#endif
    texCoord = uv0;
    fog = fogParams.x;
}
)";

const char* const kFragmentShader = R"(#version 330
uniform sampler2D diffuseMap;
uniform vec4 tint;
in vec2 texCoord;
in float fog;
out vec4 fragColour;
void main()
{
    fragColour = texture(diffuseMap, texCoord) * tint + vec4(fog * 0.001);
}
)";

// Programs Shade/VP and Shade/FP; "Shaded" uses them with two passes and two
// techniques, "Plain" has one fixed-function pass.
const char* const kPrograms = R"(
vertex_program Shade/VP glsl
{
    source Shade.vert
    preprocessor_defines MatDiffMixType=1,KEEP=2
    default_params
    {
        param_named_auto worldViewProj worldviewproj_matrix
        param_named fogParams float4 0 0 0 0
    }
}
fragment_program Shade/FP glsl
{
    source Shade.frag
    default_params
    {
        param_named diffuseMap int 0
        param_named tint float4 1 1 1 1
    }
}
)";

// A pass that uses both programs and a "Diffuse" unit.
const char* const kShadedPass = R"(
        pass
        {
            vertex_program_ref Shade/VP {}
            fragment_program_ref Shade/FP {}
            texture_unit Diffuse {}
        }
)";

const char* const kPlain = R"(
material Plain
{
    technique
    {
        pass
        {
            texture_unit Diffuse {}
        }
    }
}
)";

class MaterialCloningTest : public ::testing::Test
{
protected:
    MaterialCloningTest()
    {
        const std::string folder = TestPaths::MakeTempDir("materials");
        TestPaths::WriteTextFile(folder + "/Shade.vert", kVertexShader);
        TestPaths::WriteTextFile(folder + "/Shade.frag", kFragmentShader);
        const std::string technique = std::string("technique\n{\n") + kShadedPass + kShadedPass + "}\n";
        TestPaths::WriteTextFile(folder + "/Test.material",
                      kPrograms + ("material Shaded\n{\n" + technique + technique + "}\n") + kPlain);
        m_Root.AddFolder(folder);
    }

    static Ogre::MaterialPtr Material(const std::string& name)
    {
        return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    }
    static Ogre::Pass* FirstPass(const std::string& name) { return Material(name)->getTechnique(0)->getPass(0); }
    static std::string Defines(const Ogre::GpuProgramPtr& program)
    {
        return program->getParameter("preprocessor_defines");
    }
    static Ogre::MaterialPtr CreateSource(const std::string& name, const std::string& metadata)
    {
        Ogre::MaterialPtr source = Material("Shaded")->clone(name);
        MaterialMetadataStorage::Instance().Entries().insert_or_assign(name, metadata);
        return source;
    }

    GLRenderRoot m_Root;
};

struct DefinesCase
{
    const char* current;
    const char* defines;
    const char* removePattern;
    const char* expected;
};

TEST(ProgramDefinesTest, RewriteDropsWholeMatchesAndAppends)
{
    const DefinesCase cases[] = {
        {"B=2,C=3", "A=1", "B.*", "C=3,A=1"},
        {"B=2,C=3", "", "B.*", "C=3"},
        {"", "", "B.*", ""},
        {"", "A=1", "B.*", "A=1"},
        {"FOG_MODE=FOG_EXP", "", "FOG_MODE", "FOG_MODE=FOG_EXP"},
        {"X,FOG_MODE=FOG_EXP,Y", "FOG_MODE=FOG_LINEAR", "FOG_MODE.*", "X,Y,FOG_MODE=FOG_LINEAR"},
        {"B=2,C=3,", "", "Z", "B=2,C=3"},
    };
    for (const DefinesCase& item : cases)
        EXPECT_EQ(item.expected, RewriteDefines(item.current, item.defines, item.removePattern)) << item.current;
}

TEST_F(MaterialCloningTest, ProgramCopyKeepsSourceAndDefaultsAndIsReusedByName)
{
    Ogre::GpuProgramPtr vertex = Ogre::GpuProgramManager::getSingleton().getByName("Shade/VP");
    Ogre::GpuProgramPtr copy = CloneProgramWithDefines(vertex, "A=1", "MatDiffMixType.*", "_x");
    ASSERT_TRUE(copy);
    EXPECT_EQ("Shade/VP_x", copy->getName());
    EXPECT_EQ("KEEP=2,A=1", Defines(copy));
    EXPECT_EQ("Shade.vert", copy->getSourceFile());
    EXPECT_EQ("glsl", copy->getLanguage());
    EXPECT_TRUE(copy->getDefaultParameters()->_findNamedConstantDefinition("fogParams"));
    EXPECT_TRUE(copy->getDefaultParameters()->findAutoConstantEntry("worldViewProj"));
    copy->load();
    EXPECT_TRUE(copy->isSupported());

    EXPECT_EQ(copy, CloneProgramWithDefines(vertex, "OTHER=1", "", "_x"));
    EXPECT_EQ("KEEP=2,A=1", Defines(copy));
    EXPECT_FALSE(CloneProgramWithDefines(Ogre::GpuProgramPtr(), "A", "", "_y"));
}

// A define that adds a uniform moves the others in the copy: the defaults
// follow them by name and the new one has room of its own.
TEST_F(MaterialCloningTest, ACopyWithAnAddedUniformKeepsTheDefaultsByName)
{
    Ogre::GpuProgramPtr vertex = Ogre::GpuProgramManager::getSingleton().getByName("Shade/VP");
    vertex->getDefaultParameters()->setNamedConstant("fogParams", Ogre::Vector4(5, 6, 7, 8));
    Ogre::GpuProgramPtr copy = CloneProgramWithDefines(vertex, "EXTRA=1", "", "_extra");
    ASSERT_TRUE(copy);
    const Ogre::GpuProgramParametersSharedPtr defaults = copy->getDefaultParameters();
    const Ogre::GpuConstantDefinition* fog = defaults->_findNamedConstantDefinition("fogParams");
    const Ogre::GpuConstantDefinition* extra = defaults->_findNamedConstantDefinition("extra");
    ASSERT_TRUE(fog && extra);
    EXPECT_EQ(5.0f, defaults->getFloatConstantList()[fog->physicalIndex]);
    EXPECT_EQ(8.0f, defaults->getFloatConstantList()[fog->physicalIndex + 3]);
    EXPECT_TRUE(defaults->findAutoConstantEntry("worldViewProj"));
    ASSERT_LE(extra->physicalIndex + 4, defaults->getFloatConstantList().size());
    const Ogre::GpuProgramParametersSharedPtr pass = copy->createParameters();
    pass->setNamedConstant("extra", Ogre::Vector4(1, 2, 3, 4));
    EXPECT_EQ(4.0f, pass->getFloatConstantList()[extra->physicalIndex + 3]);
}

TEST_F(MaterialCloningTest, ScreenMixModeGivesNumberedProgramCopies)
{
    CreateSource("Mixed", R"({"diffuseMixMode": "SCREEN", "other": 1})");
    ASSERT_TRUE(CloneMaterial("Mixed", "MixedClone", "General"));

    EXPECT_EQ(R"({"diffuseMixMode": "SCREEN", "other": 1})", MaterialMetadataStorage::Instance().GetMetadata("MixedClone"));
    Ogre::Pass* pass = FirstPass("MixedClone");
    const std::string vertexName = pass->getVertexProgram()->getName();
    ASSERT_EQ(0u, vertexName.rfind("Shade/VP_", 0));
    const std::string suffix = vertexName.substr(std::string("Shade/VP").size());
    EXPECT_EQ("Shade/FP" + suffix, pass->getFragmentProgram()->getName());
    EXPECT_EQ("KEEP=2,MatDiffMixType=5", Defines(pass->getVertexProgram()));
    EXPECT_EQ("MatDiffMixType=5", Defines(pass->getFragmentProgram()));
    // Every pass of the material shares the copies of one call.
    EXPECT_EQ(vertexName, Material("MixedClone")->getTechnique(1)->getPass(1)->getVertexProgram()->getName());
    // The source keeps its programs.
    EXPECT_EQ("Shade/VP", FirstPass("Mixed")->getVertexProgram()->getName());
}

TEST_F(MaterialCloningTest, BadMetadataIsLoggedAndChangesNothing)
{
    struct Case
    {
        const char* metadata;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {R"({"diffuseMixMode": "screen"})",
         {"ProcessMaterialMetadata: unexpected diffuse mix mode (screen) in material Meta0Clone."}},
        {"[1, 2]", {"ProcessMaterialMetadata: unexpected metadata ([1, 2])"}},
        {"{", {"ProcessMaterialMetadata: invalid metadata ({)"}},
        {R"({"diffuseMixMode": 3})", {"ProcessMaterialMetadata: diffuseMixMode must be a string value."}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const std::string name = "Meta" + std::to_string(i);
        CreateSource(name, cases[i].metadata);
        LogCapture log;
        ASSERT_TRUE(CloneMaterial(name, name + "Clone", ""));
        for (const std::string& line : cases[i].lines)
            EXPECT_TRUE(log.Contains(line)) << line;
    }
    // The unknown mode proceeds with 1; the others keep the given programs.
    EXPECT_EQ("KEEP=2,MatDiffMixType=1", Defines(FirstPass("Meta0Clone")->getVertexProgram()));
    for (const char* name : {"Meta1Clone", "Meta2Clone", "Meta3Clone"})
        EXPECT_EQ("Shade/VP", FirstPass(name)->getVertexProgram()->getName()) << name;
}

TEST_F(MaterialCloningTest, InvalidJsonLogsTheParserMessage)
{
    CreateSource("Broken", "{");
    LogCapture log;
    CloneMaterial("Broken", "BrokenClone", "");
    const auto& lines = log.Lines();
    const auto found = std::find(lines.begin(), lines.end(), "ProcessMaterialMetadata: invalid metadata ({)");
    ASSERT_NE(lines.end(), found);
    ASSERT_NE(lines.end(), found + 1);
    EXPECT_EQ(0u, (found + 1)->rfind("ProcessMaterialMetadata: ", 0));
}

TEST_F(MaterialCloningTest, CloneOfMissingSourceChangesNothing)
{
    EXPECT_FALSE(CloneMaterial("NoSuchMaterial", "Target", "General"));
    EXPECT_FALSE(Material("Target"));
}

TEST_F(MaterialCloningTest, CloningAgainKeepsTheLookAndMovesEntities)
{
    ASSERT_TRUE(CloneMaterial("Shaded", "B", "General"));
    Ogre::MaterialPtr first = Material("B");
    Ogre::Pass* pass = first->getTechnique(0)->getPass(0);
    pass->setDiffuse(Ogre::ColourValue(0.25f, 0.5f, 0.75f, 1));
    pass->getTextureUnitState("Diffuse")->setTextureName("first.png");
    pass->getTextureUnitState("Diffuse")->setTextureAddressingMode(Ogre::TAM_MIRROR);
    pass->getFragmentProgramParameters()->setNamedConstant("tint", Ogre::ColourValue(0.5f, 0.25f, 0.125f, 1));

    Ogre::Entity* entity = m_Root.GetSceneManager()->createEntity(Ogre::SceneManager::PT_CUBE);
    entity->setMaterial(first);

    ASSERT_TRUE(CloneMaterial("Shaded", "B", "General"));
    Ogre::MaterialPtr second = Material("B");
    ASSERT_NE(first, second);
    Ogre::Pass* copied = second->getTechnique(0)->getPass(0);
    // The pass state of the last source pass reaches every pass.
    EXPECT_EQ(Ogre::ColourValue(1, 1, 1, 1), copied->getDiffuse());
    EXPECT_EQ("first.png", copied->getTextureUnitState("Diffuse")->getTextureName());
    EXPECT_EQ(Ogre::TAM_MIRROR, copied->getTextureUnitState("Diffuse")->getTextureAddressingMode().u);
    const float* tint = copied->getFragmentProgramParameters()->getFloatPointer(
        copied->getFragmentProgramParameters()->getConstantDefinition("tint").physicalIndex);
    EXPECT_FLOAT_EQ(0.125f, tint[2]);
    EXPECT_EQ(second, entity->getSubEntity(0)->getMaterial());
}

TEST_F(MaterialCloningTest, CopyMatchesPassesAndTechniques)
{
    Ogre::MaterialPtr from = Ogre::MaterialManager::getSingleton().create("From", "General");
    Ogre::Pass* first = from->getTechnique(0)->getPass(0);
    first->setVertexProgram("Shade/VP");
    first->setFragmentProgram("Shade/FP");
    Ogre::TextureUnitState* unit = first->createTextureUnitState();
    unit->setName("Diffuse");
    unit->setAnimatedTextureName(std::vector<Ogre::String>{"a.png", "b.png", "c.png"}, 2);
    unit->setTextureMipmapBias(3);
    unit->setTextureCoordSet(1);
    first->getFragmentProgramParameters()->setNamedConstant("tint", Ogre::ColourValue(0.1f, 0.2f, 0.3f, 1));
    Ogre::Pass* second = from->getTechnique(0)->createPass();
    second->setDiffuse(Ogre::ColourValue(0.5f, 0.5f, 0, 1));
    second->setSceneBlending(Ogre::SBT_ADD);
    second->setDepthWriteEnabled(false);
    second->setVertexProgram("Shade/VP");
    second->setFragmentProgram("Shade/FP");
    second->getFragmentProgramParameters()->setNamedConstant("tint", Ogre::ColourValue(0.9f, 0.8f, 0.7f, 1));

    Ogre::MaterialPtr to = Material("Shaded")->clone("To");
    CopyMaterialProperties(from, to);

    for (Ogre::Technique* technique : to->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
        {
            EXPECT_EQ(Ogre::ColourValue(0.5f, 0.5f, 0, 1), pass->getDiffuse());
            EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
            EXPECT_FALSE(pass->getDepthWriteEnabled());
            const Ogre::TextureUnitState* copied = pass->getTextureUnitState("Diffuse");
            ASSERT_EQ(3u, copied->getNumFrames());
            EXPECT_EQ("c.png", copied->getFrameTextureName(2));
            EXPECT_FLOAT_EQ(2, copied->getAnimationDuration());
            EXPECT_EQ(1u, copied->getTextureCoordSet());
            // Passes with a fragment program get no mipmap bias.
            EXPECT_FLOAT_EQ(0, copied->getTextureMipmapBias());
        }
        const auto constants = [&](unsigned short index) {
            auto parameters = technique->getPass(index)->getFragmentProgramParameters();
            return parameters->getFloatPointer(parameters->getConstantDefinition("tint").physicalIndex)[0];
        };
        EXPECT_FLOAT_EQ(0.1f, constants(0));
        EXPECT_FLOAT_EQ(0.9f, constants(1));
    }
}

TEST_F(MaterialCloningTest, CopyWithoutTechniquesOrPassesRaises)
{
    Ogre::MaterialPtr empty = Ogre::MaterialManager::getSingleton().create("Empty", "General");
    empty->removeAllTechniques();
    EXPECT_THROW(CopyMaterialProperties(empty, Material("Plain")), Ogre::Exception);
    EXPECT_THROW(CopyMaterialProperties(Material("Shaded"), Material("Plain")), Ogre::Exception);

    LogCapture log;
    ReapplyCloneProperties("Shaded", "Missing");
    ReapplyCloneProperties("Gone", "Missing");
    EXPECT_TRUE(log.Contains("Failed to find material Missing on clone properties"));
    EXPECT_TRUE(log.Contains("Failed to find material Gone on clone properties"));
}

TEST_F(MaterialCloningTest, FogCopiesAreMadeFromTheRecordedPrograms)
{
    Ogre::Pass* pass = FirstPass("Shaded");
    SetPassFogMode(pass, Ogre::FOG_EXP);
    SetPassFogMode(pass, Ogre::FOG_EXP);
    EXPECT_EQ("Shade/VP_f1", pass->getVertexProgram()->getName());
    SetPassFogMode(pass, Ogre::FOG_LINEAR);
    EXPECT_EQ("Shade/VP_f3", pass->getVertexProgram()->getName());
    EXPECT_EQ("Shade/FP_f3", pass->getFragmentProgram()->getName());
    EXPECT_EQ("MatDiffMixType=1,KEEP=2,FOG_MODE=FOG_LINEAR", Defines(pass->getVertexProgram()));

    try
    {
        SetPassFogMode(pass, Ogre::FogMode(7));
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& error)
    {
        EXPECT_EQ("Unknown fog mode", error.getDescription());
    }
}

TEST_F(MaterialCloningTest, FogFollowsTheSceneOrThePassOverride)
{
    m_Root.GetSceneManager()->setFog(Ogre::FOG_EXP2);
    Material("Shaded")->getTechnique(0)->getPass(1)->setFog(true, Ogre::FOG_LINEAR);
    ApplyFogToAllMaterials();
    EXPECT_EQ("Shade/VP_f2", FirstPass("Shaded")->getVertexProgram()->getName());
    EXPECT_EQ("Shade/VP_f3", Material("Shaded")->getTechnique(0)->getPass(1)->getVertexProgram()->getName());
    // Only the first technique is handled.
    EXPECT_EQ("Shade/VP", Material("Shaded")->getTechnique(1)->getPass(0)->getVertexProgram()->getName());
}

TEST_F(MaterialCloningTest, DefinesForMatchingMaterialsNumberEachMaterial)
{
    Material("Shaded")->clone("GroupA");
    Material("Shaded")->clone("GroupB");
    AddProgramDefinesToMaterials("Group.", "EXTRA=1", "", "");
    const std::string a = FirstPass("GroupA")->getVertexProgram()->getName();
    const std::string b = FirstPass("GroupB")->getVertexProgram()->getName();
    EXPECT_NE(a, b);
    EXPECT_EQ("MatDiffMixType=1,KEEP=2,EXTRA=1", Defines(FirstPass("GroupB")->getVertexProgram()));
    EXPECT_EQ("Shade/VP", FirstPass("Shaded")->getVertexProgram()->getName());
}
}
