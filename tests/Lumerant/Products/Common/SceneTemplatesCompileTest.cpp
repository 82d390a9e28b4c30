#include <GLRenderRoot.h>
#include <LogCapture.h>
#include <TestPaths.h>

#include <MaterialCloning.h>
#include <ProgramDefines.h>

#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// A template and the defines a scene may switch on in it.
struct TemplateCase
{
    const char* material;
    const char* defines;
};
}

TEST(SceneTemplatesCompileTest, EveryTemplateCompilesAndDrawsWithAndWithoutItsSwitches)
{
    GLRenderRoot root;
    // Both folders before the group is initialised: its scripts are parsed once.
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(TestPaths::SourceDir() + "/resources/Base/Effects",
                                                                   "FileSystem", "General");
    root.AddFolder(TestPaths::SourceDir() + "/resources/Base/Materials");
    LogCapture log;
    const TemplateCase cases[] = {
        {"Shadow", ""},
        {"ShadowSkinning", ""},
        {"ProjShadowDepth", ""},
        {"ProjShadowDepthSkinning", ""},
        {"ProjShadowSolid", ""},
        {"UnitShadow", ""},
        {"NoiseSmoke", ""},
        {"NoiseSmokeLightmap", ""},
        {"SteamParticle", ""},
        {"DiffuseSkin", ""},
        {"DiffuseSkinPointLight", ""},
        {"DiffuseSkinPointLight", "USE_LIGHT_MASK=1"},
        {"DiffuseSkinPointLight8", ""},
        {"DiffuseSkinPointLight8", "DIFFUSE_X2=1"},
        {"DiffusePhong", ""},
        {"__none__", ""},
        {"Waterfall", ""},
        {"Waterfall", "REFRACTION_FADE=1,INVERT_CUBEMAP_AXES=1"},
        // Scenes switch each on alone too, and the fade on the alpha-mapped water.
        {"Waterfall", "REFRACTION_FADE=1"},
        {"Waterfall", "INVERT_CUBEMAP_AXES=1"},
        {"WaterfallAlpha", "REFRACTION_FADE=1"},
    };
    int n = 0;
    for (const TemplateCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.material) + " " + c.defines);
        const std::string name = "Compiled" + std::to_string(++n);
        ASSERT_TRUE(CloneMaterial(c.material, name, "General"));
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, "General");
        if (*c.defines)
            AddMaterialProgramDefines(material, c.defines, "", "");
        material->load();
        ASSERT_FALSE(material->getSupportedTechniques().empty()) << material->getUnsupportedTechniquesExplanation();
        const Ogre::Pass* pass = material->getSupportedTechniques()[0]->getPass(0);
        ASSERT_TRUE(pass->hasVertexProgram() && pass->hasFragmentProgram());
        EXPECT_FALSE(pass->getVertexProgram()->hasCompileError());
        EXPECT_FALSE(pass->getFragmentProgram()->hasCompileError());
        // Drawn, the two programs link.
        Ogre::Entity* entity = root.GetSceneManager()->createEntity(name, Ogre::SceneManager::PT_CUBE);
        entity->setMaterial(material);
        root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, -300))->attachObject(entity);
    }
    root.RenderFrame();
    // Textures the templates name need not exist here; the programs must build.
    for (const std::string& line : log.Lines())
        if (line.find("Texture layer will be blank") == std::string::npos)
            EXPECT_EQ(std::string::npos, line.find("rror")) << line;
}
