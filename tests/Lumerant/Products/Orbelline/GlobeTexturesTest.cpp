// Texture quality and mipmap biases on the kit's globe: which textures are
// loaded again at the other quality, and which materials take which bias,
// in their shader or in their texture units.
#include "GlobeSceneRun.h"

#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <CSceneLoader.h>
#include <ImageFiles.h>
#include <MaterialCloning.h>
#include <SceneFileBuilder.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
Ogre::Pass* GlobeTexturesFirstPass(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT)->getTechnique(0)->getPass(0);
}

// A plain material of one unit showing the texture (the kit's, when it has one of the name).
void PlainMaterial(const std::string& name, const std::string& texture = "")
{
    if (Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT))
        return;
    Ogre::MaterialPtr material =
        Ogre::MaterialManager::getSingleton().create(name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    Ogre::TextureUnitState* unit = material->getTechnique(0)->getPass(0)->createTextureUnitState();
    if (!texture.empty())
        unit->setTexture(Ogre::TextureManager::getSingleton().getByName(texture, Ogre::RGN_AUTODETECT));
}

float UnitBias(const std::string& material)
{
    return GlobeTexturesFirstPass(material)->getTextureUnitState(0)->getTextureMipmapBias();
}

float ShaderBias(const std::string& material)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = GlobeTexturesFirstPass(material)->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition("mipmapBias", false);
    return definition ? *parameters->getFloatPointer(definition->physicalIndex) : NAN;
}

// A kit material whose fragment program takes "mipmapBias".
std::string ShaderBiasMaterial()
{
    Ogre::ResourceManager::ResourceMapIterator materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        auto* material = static_cast<Ogre::Material*>(materials.getNext().get());
        if (material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            continue;
        material->load();
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        if (pass->hasFragmentProgram() && pass->getNumTextureUnitStates() > 0 &&
            pass->getFragmentProgramParameters()->_findNamedConstantDefinition("mipmapBias", false))
            return material->getName();
    }
    return "";
}
}

TEST(GlobeTexturesTest, TheOtherQualityReloadsLargeTexturesButNeverFontsAndKeepsAMissingOne)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    ASSERT_TRUE(scene.highTextures);

    // Files for the textures that can be loaded again; "QualityGone.png" has none.
    const std::string folder = TestPaths::MakeTempDir("quality");
    const std::vector<std::string> files = {"QualityWide.png", "QualityMiddle.png", "QualityFont.png",
                                            "QualityArrowUp.png"};
    for (const std::string& name : files)
        ASSERT_TRUE(WritePng(folder + "/" + name, BlankImage(4, 4, 200)));
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", "Quality");
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("Quality");

    struct Texture
    {
        const char* name;
        unsigned width;
        bool reloadedToLow;
        bool reloadedToHigh;
    };
    // Loaded again from its 4-pixel file, the wide texture is small on the way back.
    const std::vector<Texture> textures = {{"QualityWide.png", 2048, true, false},
                                           {"QualityMiddle.png", 1024, false, true},
                                           {"QualityFont.png", 2048, false, false},
                                           {"QualityArrowUp.png", 4096, false, false},
                                           {"QualityGone.png", 2048, false, false}};
    Ogre::TextureManager& manager = Ogre::TextureManager::getSingleton();
    std::vector<Ogre::TexturePtr> before;
    for (const Texture& texture : textures)
    {
        before.push_back(manager.createManual(texture.name, "Quality", Ogre::TEX_TYPE_2D, texture.width, 4, 0,
                                              Ogre::PF_R8G8B8A8));
        PlainMaterial(std::string("QualityProbe/") + texture.name, texture.name);
    }

    for (bool high : {false, true})
    {
        SCOPED_TRACE(high ? "to high" : "to low");
        scene.SetTexturesQuality(high);
        EXPECT_EQ(scene.highTextures, high);
        for (size_t i = 0; i < textures.size(); ++i)
        {
            SCOPED_TRACE(textures[i].name);
            const bool reloaded = high ? textures[i].reloadedToHigh : textures[i].reloadedToLow;
            const Ogre::TexturePtr shown =
                GlobeTexturesFirstPass(std::string("QualityProbe/") + textures[i].name)->getTextureUnitState(0)->_getTexturePtr();
            EXPECT_EQ(shown != before[i], reloaded);
            EXPECT_EQ(shown, manager.getByName(textures[i].name, Ogre::RGN_AUTODETECT)) << "one texture of the name";
            before[i] = shown;
            if (reloaded)
                before[i]->load();
        }
    }
    EXPECT_TRUE(run.harness->Log().Contains("void __cdecl Orbelline3D::COrbelline::SetTexturesQuality(bool): Cannot "
                                            "reload QualityGone.png, texture not found."));

    const size_t lines = run.harness->Log().Lines().size();
    scene.SetTexturesQuality(true);
    EXPECT_EQ(run.harness->Log().Lines().size(), lines) << "the same quality again does nothing";
}

// A texture packed in a scene file has no file of its own: a quality change
// decodes it from its scene file again, into the texture the material shows.
TEST(GlobeTexturesTest, TheOtherQualityReachesTexturesPackedInSceneFiles)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    const std::string folder = TestPaths::MakeTempDir("packed");
    SceneFileBuilder builder;
    builder.AddImage("QualityPacked.tga", TargaBytes(BlankImage(2048, 16, 200)));
    builder.AddMaterial("QualityPackedProbe", {{"DiffuseAlpha", {"QualityPacked.tga"}}});
    ASSERT_TRUE(builder.Write(folder + "/packed.SSS"));
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", "Packed");
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("Packed");
    CSceneLoader loader;
    loader.SetResourceGroup("Packed");
    loader.Load("packed.SSS", scene.sceneManager);

    const auto shown = [] {
        for (Ogre::TextureUnitState* unit : GlobeTexturesFirstPass("QualityPackedProbe")->getTextureUnitStates())
            if (unit->getTextureName() == "QualityPacked.tga")
                return unit->_getTexturePtr();
        return Ogre::TexturePtr();
    };
    const Ogre::TexturePtr packed = shown();
    ASSERT_TRUE(packed);
    ASSERT_EQ(2048u, packed->getWidth());
    for (const auto& [high, width] : {std::pair<bool, uint32_t>{false, 1024u}, {true, 2048u}})
    {
        SCOPED_TRACE(high ? "to high" : "to low");
        scene.SetTexturesQuality(high);
        EXPECT_EQ(packed, shown());
        EXPECT_TRUE(packed->isLoaded());
        EXPECT_EQ(width, packed->getWidth());
    }
    EXPECT_FALSE(run.harness->Log().Contains("Cannot reload QualityPacked.tga"));
}

TEST(GlobeTexturesTest, MipmapBiasesReachTheirCategoriesInTheShaderOrInTheUnits)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    const std::string shaded = ShaderBiasMaterial();
    ASSERT_FALSE(shaded.empty());
    ASSERT_TRUE(CloneMaterialDefaultGroup(shaded, "OrbellineTextProbe"));
    for (const char* name : {"BuildProbe", "Points 01", "WeatherProbe", "TreeCrownProbe"})
        PlainMaterial(name);

    scene.SetMipmapBias(0.25f, 3);
    scene.SetMipmapBias(0.75f, 1);
    scene.SetMipmapBias(1.5f, 0);
    EXPECT_FLOAT_EQ(UnitBias("BuildProbe"), 0.25f) << "category 0 leaves the buildings alone";
    EXPECT_FLOAT_EQ(UnitBias("Points 01"), 1.5f) << "only the whole name makes a point material";
    EXPECT_FLOAT_EQ(ShaderBias("OrbellineTextProbe"), 0.75f);
    EXPECT_FLOAT_EQ(UnitBias("OrbellineTextProbe"), 0.0f);
    EXPECT_FLOAT_EQ(UnitBias("WeatherProbe"), 0.0f);

    // The mode-dependent categories from the scene's values.
    scene.tuning.SetParameter("MipmapBias.Trees", -1.25f);
    scene.tuning.SetParameter("MipmapBias.Buildings", 2.0f);
    scene.ApplyMipmapBiases();
    EXPECT_FLOAT_EQ(UnitBias("TreeCrownProbe"), -1.25f);
    EXPECT_FLOAT_EQ(UnitBias("BuildProbe"), 2.0f);
    // A mode's own value goes first.
    scene.modeValues = std::make_unique<TuningControl>();
    scene.modeValues->SetParameter("MipmapBias.Trees", 0.5f);
    scene.ApplyMipmapBiases();
    EXPECT_FLOAT_EQ(UnitBias("TreeCrownProbe"), 0.5f);
    EXPECT_FLOAT_EQ(UnitBias("BuildProbe"), 2.0f);
    scene.modeValues.reset();
}

TEST(GlobeTexturesTest, TextAndWeatherBiasesSwitchOncePerChangeOfTheCamerasMotion)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    PlainMaterial("FontProbe");
    PlainMaterial("WeatherProbe");
    scene.textMovingBias = 1.0f;
    scene.textStillBias = -1.0f;
    scene.weatherMovingBias = 2.0f;
    scene.weatherStillBias = -2.0f;
    run.harness->Frame(2);

    const bool moving = scene.cameraManager->GetCurrentCamera()->IsMoving();
    COrbelline::LastCameraMoving() = !moving;
    run.harness->Frame(1);
    ASSERT_EQ(scene.cameraManager->GetCurrentCamera()->IsMoving(), moving);
    EXPECT_FLOAT_EQ(UnitBias("FontProbe"), moving ? 1.0f : -1.0f);
    EXPECT_FLOAT_EQ(UnitBias("WeatherProbe"), moving ? 2.0f : -2.0f);

    // Without a change the frames leave the biases alone.
    GlobeTexturesFirstPass("FontProbe")->getTextureUnitState(0)->setTextureMipmapBias(5.0f);
    run.harness->Frame(3);
    EXPECT_FLOAT_EQ(UnitBias("FontProbe"), 5.0f);
}
