// A pass's own distance fog: "fogParameters" for a pass with programs,
// linear fog for a fixed-function one, and a fog of no length on both.
#include "ShadingConstants.h"

#include "Orbelline/Fog/PassFog.h"

#include <GLRenderRoot.h>
#include <TestPaths.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

using Orbelline3D::ApplyPassFog;

namespace
{
// A material whose vertex program declares "fogParameters" and uses it.
void WriteFoggedMaterial(const std::string& folder)
{
    std::ofstream(folder + "/PassFog.vert") << "#version 330\n"
                                               "uniform mat4 worldViewProj;\n"
                                               "uniform vec4 fogParameters;\n"
                                               "in vec4 vertex;\n"
                                               "out float fogAmount;\n"
                                               "void main()\n"
                                               "{\n"
                                               "    gl_Position = worldViewProj * vertex;\n"
                                               "    fogAmount = clamp((gl_Position.w - fogParameters.y) * "
                                               "fogParameters.w, 0.0, 1.0);\n"
                                               "}\n";
    std::ofstream(folder + "/PassFog.frag") << "#version 330\n"
                                               "in float fogAmount;\n"
                                               "out vec4 fragColour;\n"
                                               "void main() { fragColour = vec4(fogAmount); }\n";
    std::ofstream(folder + "/PassFog.material")
        << "vertex_program PassFogVertex glsl\n{\n    source PassFog.vert\n"
           "    default_params\n    {\n        param_named_auto worldViewProj worldviewproj_matrix\n"
           "        param_named_auto fogParameters fog_params\n    }\n}\n"
           "fragment_program PassFogFragment glsl\n{\n    source PassFog.frag\n}\n"
           "material PassFogProgrammed\n{\n    technique\n    {\n        pass\n        {\n"
           "            vertex_program_ref PassFogVertex\n            {\n            }\n"
           "            fragment_program_ref PassFogFragment\n            {\n            }\n"
           "        }\n    }\n}\n";
}
}

TEST(PassFogTest, AFogOfNoLengthIsNoFogAndNeverAnInfiniteConstant)
{
    GLRenderRoot render;
    const std::string folder = TestPaths::MakeTempDir("PassFog");
    WriteFoggedMaterial(folder);
    render.AddFolder(folder);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const Ogre::MaterialPtr programmed = materials.getByName("PassFogProgrammed");
    ASSERT_TRUE(programmed);
    programmed->load();
    Ogre::Pass* programmedPass = programmed->getTechnique(0)->getPass(0);
    Ogre::Pass* plainPass = materials.create("PassFogPlain", "General")->getTechnique(0)->getPass(0);

    const struct
    {
        float start;
        float end;
        bool fogged;
    } cases[] = {{1000.0f, 5000.0f, true}, {2000.0f, 2000.0f, false}, {5000.0f, 1000.0f, false}, {0.0f, 0.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        ApplyPassFog(programmedPass, c.start, c.end, Ogre::ColourValue::Red);
        const std::vector<float> fog = ConstantOf(programmedPass->getVertexProgramParameters(), "fogParameters");
        ASSERT_EQ(4u, fog.size());
        for (float value : fog)
            EXPECT_TRUE(std::isfinite(value)) << value;
        EXPECT_EQ(c.start, fog[1]);
        EXPECT_EQ(c.end, fog[2]);
        EXPECT_FLOAT_EQ(c.fogged ? 1.0f / (c.end - c.start) : 0.0f, fog[3]) << "0: the programs draw no fog";
        EXPECT_EQ(nullptr, programmedPass->getVertexProgramParameters()->findAutoConstantEntry("fogParameters"))
            << "the scene's fog no longer overwrites it";

        ApplyPassFog(plainPass, c.start, c.end, Ogre::ColourValue::Red);
        EXPECT_TRUE(plainPass->getFogOverride()) << "the scene's fog does not reach it either";
        EXPECT_EQ(c.fogged ? Ogre::FOG_LINEAR : Ogre::FOG_NONE, plainPass->getFogMode())
            << "linear fog of no length would paint the whole pass in the colour";
        if (c.fogged)
        {
            EXPECT_EQ(c.start, plainPass->getFogStart());
            EXPECT_EQ(c.end, plainPass->getFogEnd());
            EXPECT_EQ(Ogre::ColourValue::Red, plainPass->getFogColour());
        }
    }
}
