// The garden on content with faults: sky objects and figures without parts,
// a moon whose material has no pass, a figure template that is missing. Each
// is logged by name with what it lacks, and the garden runs on.
#include "NightharrowScene.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The scene object of that name.
ScenePack::GeomObject* SceneObjectNamed(ScenePack::Scene& scene, const std::string& name)
{
    for (ScenePack::GeomObject& object : *scene.mutable_geomobject())
    {
        if (object.object().name() == name)
            return &object;
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
}

// A copy of the kit with faults in its content: the moon draws with a
// material whose technique has no pass, the moon's glow and an extra
// skeleton are objects without parts, and the spiders' template
// "JXDiffuseSkin" is missing from the materials.
std::string SpoiltKit()
{
    const std::string kit = TestPaths::MakeTempDir("NightharrowSpoilt");
    std::filesystem::copy(SceneKits::FolderOf("NightharrowWallpaper"), kit,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const bool rewritten = RewriteSceneFile(kit + "/Skybox.SSS", [](ScenePack::Scene& sky) {
        for (ScenePack::MeshFrame& frame : *SceneObjectNamed(sky, "Moon_01")->mutable_meshframe())
            for (ScenePack::Mesh& mesh : *frame.mutable_mesh())
                mesh.set_materialname("Spoilt/NoPass");
        ScenePack::GeomObject* glow = SceneObjectNamed(sky, "Moon_glow_01");
        for (ScenePack::MeshFrame& frame : *glow->mutable_meshframe())
            frame.clear_mesh();
        ScenePack::GeomObject* skeleton = sky.add_geomobject();
        *skeleton = *glow;
        skeleton->mutable_object()->set_name("Skeleton09");
    });
    EXPECT_TRUE(rewritten);
    std::ofstream(kit + "/Materials/Spoilt.material") << "material Spoilt/NoPass\n{\n    technique\n    {\n    }\n}\n";
    const std::string materials = kit + "/Materials/Nightharrow.material";
    std::string text;
    {
        std::ifstream in(materials);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string spiders = "material JXDiffuseSkin\n";
    const size_t at = text.find(spiders);
    EXPECT_NE(std::string::npos, at);
    if (at != std::string::npos)
        text.replace(at, spiders.size(), "material Spoilt/NoSpiders\n");
    std::ofstream(materials, std::ios::trunc) << text;
    return kit;
}

class NightharrowBadContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Garden = new Nightharrow();
        m_Harness = LoadGarden(m_Garden, GardenOptions(SpoiltKit()));
        ASSERT_NE(nullptr, m_Harness);
    }

    Ogre::Entity* Entity(const std::string& name) const { return m_Garden->sceneManager->getEntity(name); }

    Nightharrow* m_Garden = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(NightharrowBadContentTest, SkyObjectsWithoutAPartOrAPassAreLoggedAndStillTakeTheirPlaceInTheSky)
{
    EXPECT_THAT(m_Harness->Log().LinesStartingWith("NightSky:"),
                ElementsAre("NightSky: material Spoilt/NoPass of Moon_01 has no pass to set up for the sky.",
                            "NightSky: Moon_glow_01 has no parts to set up for the sky."));
    // Both still draw in the sky's queue and are the sky's objects.
    for (const char* name : {"Moon_01", "Moon_glow_01"})
        EXPECT_EQ(Entity("Skygradient_01")->getRenderQueueGroup(), Entity(name)->getRenderQueueGroup()) << name;
    EXPECT_THAT(m_Garden->GetSky().GetSkyObjects(),
                ElementsAre(Entity("Skygradient_01"), Entity("Moon_01"), Entity("Moon_glow_01")));
    m_Harness->Frame(5);
    EXPECT_THAT(m_Harness->Log().LinesStartingWith("Exception"), IsEmpty());
}

TEST_F(NightharrowBadContentTest, FiguresWithoutPartsOrTemplateAreLoggedAndKeepTheirMaterials)
{
    EXPECT_TRUE(m_Harness->Log().Contains("GardenFigures: Skeleton09 has no parts to dress with JXDiffuseSkinLight."));
    // Every spider keeps its own material, and the log names each.
    const std::vector<Ogre::Entity*> spiders = FindEntities("Spider_(fat_mesh|BlackWidow)_\\d\\d", m_Garden->sceneManager);
    ASSERT_GE(spiders.size(), 2u);
    for (const Ogre::Entity* spider : spiders)
        EXPECT_TRUE(m_Harness->Log().Contains("GardenFigures: no material JXDiffuseSkin to dress " + spider->getName() +
                                              " with; it keeps " + spider->getSubEntity(0)->getMaterialName() + "."))
            << spider->getName();
    // The others are dressed as ever.
    EXPECT_EQ("Nightharrow/SkinnedVertex",
              Entity("Unit_witch01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramName());
    m_Harness->Frame(5);
    EXPECT_THAT(m_Harness->Log().LinesStartingWith("Exception"), IsEmpty());
}
