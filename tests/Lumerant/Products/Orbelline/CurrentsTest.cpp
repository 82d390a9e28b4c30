// The currents layer on the kit's globe and its "currents.SSS": which pack
// entities become flowing ribbons and how their materials are set up, which
// markers make which named caption, the names' fade with the zoom, the
// tuning links at run time, and what the layer leaves when it goes.
#include "OceanGlobeScene.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <cmath>

using Orbelline3D::CCurrents;
using Orbelline3D::CMulticaptionObject;

namespace
{
float Constant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition(name, false);
    return definition != nullptr ? *parameters->getFloatPointer(definition->physicalIndex) : NAN;
}

Ogre::Pass* FirstPass(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT)->getTechnique(0)->getPass(0);
}

// The longitude of a point of the globe, degrees east.
float Longitude(const Ogre::Vector3& point)
{
    return std::atan2(point.x, -point.y) * 180.0f / 3.14159265f;
}

class CurrentsTest : public OceanGlobeTest
{
protected:
    void SetUp() override { Start(64, ""); }

    CCurrents& Make() { return m_Scene->MakeCurrents(); }
    TuningControl& Tuning() { return m_Scene->tuning; }
};
}

TEST_F(CurrentsTest, RibbonsOfTheTwoUnitMaterialFlowWithTheirOwnMaterialAndSpeed)
{
    Tuning().SetParameter("Currents.Speed.Current_Kuroshio", 0.35f);
    const CCurrents& currents = Make();
    // The pick strips wear the pack's first material, of one unit: no current.
    ASSERT_EQ(2u, currents.GetEntities().size());
    EXPECT_EQ("Current_Gulf", currents.GetEntities()[0]->getName());
    EXPECT_EQ("Current_Kuroshio", currents.GetEntities()[1]->getName());

    Ogre::Entity* gulf = m_Scene->sceneManager->getEntity("Current_Gulf");
    EXPECT_EQ("Current_Gulf_material", gulf->getSubEntity(0)->getMaterialName());
    Ogre::Technique* technique = gulf->getSubEntity(0)->getMaterial()->getTechnique(0);
    EXPECT_EQ("Currents", technique->getName());
    Ogre::Pass* pass = technique->getPass(0);
    EXPECT_FALSE(pass->getDepthCheckEnabled());
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::CULL_ANTICLOCKWISE, pass->getCullingMode());
    EXPECT_FLOAT_EQ(1.0f, Constant(pass->getVertexProgramParameters(), "tcSet"));
    for (const Ogre::GpuProgramPtr& program : {pass->getVertexProgram(), pass->getFragmentProgram()})
        EXPECT_NE(std::string::npos, program->getParameter("preprocessor_defines").find("USE_SECOND_TC=1"))
            << program->getName();
    EXPECT_EQ("Diffuse", m_Scene->sceneManager->getEntity("HCUR_Gulf Stream")->getSubEntity(0)->getMaterial()
                             ->getTechnique(0)->getName());

    const float gulfSpeed = currents.GetMaterials()[0].speed;
    EXPECT_GE(gulfSpeed, 0.2f);
    EXPECT_LT(gulfSpeed, 0.8f);
    EXPECT_FLOAT_EQ(gulfSpeed, Tuning().GetParameter("Currents.Speed.Current_Gulf", -1.0f).Value);
    EXPECT_FLOAT_EQ(0.35f, currents.GetMaterials()[1].speed);
    Tuning().SetParameter("Currents.Speed.Current_Gulf", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, currents.GetMaterials()[0].speed);
}

TEST_F(CurrentsTest, MarkersMakeNamedCaptionsInTheirStylesAndGo)
{
    const CCurrents& currents = Make();
    std::vector<std::string> names;
    for (const auto& [name, caption] : currents.GetCaptions())
        names.push_back(name);
    EXPECT_EQ((std::vector<std::string>{"Gulf_Stream", "North_Pacific", "North_Pacific1"}), names);

    struct Case
    {
        const char* name;
        size_t points;
        int32_t id;
        bool cold;
    };
    // The North Pacific has two objects in the database: the smaller id.
    const Case cases[] = {{"North_Pacific", 3, 8501, true}, {"North_Pacific1", 4, 8501, true},
                          {"Gulf_Stream", 3, 8502, false}};
    for (const Case& c : cases)
    {
        const CCurrents::CurrentCaption& caption = currents.GetCaptions().at(c.name);
        EXPECT_EQ(c.points + 2, caption.path.GetKeys().size()) << c.name;
        EXPECT_EQ(c.id, caption.objectId) << c.name;
        EXPECT_EQ(c.cold ? currents.GetColdBatch() : currents.GetWarmBatch(), caption.batch) << c.name;
    }
    EXPECT_EQ("HCUR_North Pacific", currents.GetCaptions().at("North_Pacific1").sceneObjectName);
    EXPECT_EQ(L"North Pacific", currents.GetColdBatch()->FindText(currents.GetCaptions().at("North_Pacific").handle)
                                     ->text);

    // The Gulf Stream's markers _1, _2 and _10 are joined as their names sort: _1, _10, _2.
    const auto& gulf = currents.GetCaptions().at("Gulf_Stream").path.GetKeys();
    EXPECT_NEAR(-77.0f, Longitude(gulf[1].point), 0.01f);
    EXPECT_NEAR(-72.0f, Longitude(gulf[2].point), 0.01f);
    EXPECT_NEAR(-66.0f, Longitude(gulf[3].point), 0.01f);

    EXPECT_TRUE(FindSceneNodes("Dummy.*").empty());
    EXPECT_EQ(3u, currents.GetCaptionPickObjects().size());
    EXPECT_EQ(0.0f, Tuning().GetParameter("Currents.Captions.North_Pacific.Start.en", -1.0f).Value);
    EXPECT_TRUE(Tuning().HasParameter("Currents.Captions.North_Pacific1.Displacement.z"));

    const std::vector<Ogre::Vector3> pacific = currents.GetCaptionPoints(8501);
    ASSERT_EQ(2u, pacific.size());
    EXPECT_GT(Longitude(pacific[0]), 140.0f) << "North_Pacific west of the date line";
    EXPECT_LT(Longitude(pacific[1]), -140.0f) << "North_Pacific1 east of it";
    EXPECT_EQ(1u, currents.GetCaptionPoints(8502).size());
    EXPECT_TRUE(currents.GetCaptionPoints(8509).empty());
    EXPECT_TRUE(currents.GetCaptionPoints(8503).empty());
}

TEST(CurrentsCaptionAlphaTest, NamesFadeInBetweenTheScaleLimits)
{
    const struct
    {
        float minimum, maximum, scale, alpha;
    } cases[] = {{2, 4, 1, 0},   {2, 4, 2, 0},   {2, 4, 3, 0.5f}, {2, 4, 4, 1}, {2, 4, 5, 1},
                 {3, 3, 2.9f, 1}, {3, 3, 3, 0}, {3, 3, 3.1f, 0}, {-1, 0, 0.5f, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.alpha, CCurrents::CaptionAlpha(c.minimum, c.maximum, c.scale))
            << c.minimum << " " << c.maximum << " at " << c.scale;
}

TEST_F(CurrentsTest, TheZoomFadesEveryNameUnlessTheNamesAreHidden)
{
    Tuning().SetParameter("Currents.ScaleLimitMin", 2.0f);
    Tuning().SetParameter("Currents.ScaleLimitMax", 4.0f);
    CCurrents& currents = Make();
    // The alpha each name's mesh was last given.
    const auto alphaOf = [&currents](const char* name) {
        const CCurrents::CurrentCaption& caption = currents.GetCaptions().at(name);
        Ogre::Entity* mesh = caption.batch->GetEntities().at(caption.handle.batch);
        const Ogre::GpuProgramParametersSharedPtr parameters =
            mesh->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramParameters();
        const Ogre::GpuConstantDefinition& declared = parameters->getConstantDefinition("text_parameters");
        return parameters->getFloatPointer(declared.physicalIndex)[4 * caption.handle.index];
    };
    currents.SetCameraScale(3.0f);
    m_Harness->Frame();
    for (const char* name : {"Gulf_Stream", "North_Pacific", "North_Pacific1"})
        EXPECT_FLOAT_EQ(0.5f, alphaOf(name)) << name;

    // Names hidden: the ribbons flow on, the names keep their alpha.
    currents.SetVisible(true, false);
    EXPECT_FALSE(currents.GetColdBatch()->m_bVisible);
    EXPECT_FALSE(currents.GetWarmBatch()->GetEntities().front()->getVisible());
    EXPECT_TRUE(currents.GetEntities()[0]->getVisible());
    Ogre::TextureUnitState* stripes = FirstPass("Current_Gulf_material")->getTextureUnitState(1);
    const float scroll = stripes->getTextureVScroll();
    currents.SetCameraScale(4.0f);
    m_Harness->Frame();
    EXPECT_FLOAT_EQ(0.5f, alphaOf("Gulf_Stream"));
    EXPECT_NE(scroll, stripes->getTextureVScroll());

    currents.SetVisible(false, true);
    EXPECT_TRUE(currents.GetColdBatch()->m_bVisible);
    EXPECT_FALSE(currents.GetEntities()[1]->getVisible());
    m_Harness->Frame();
    EXPECT_FLOAT_EQ(1.0f, alphaOf("North_Pacific"));
    EXPECT_FALSE(currents.GetEntities()[1]->getVisible());
}

TEST_F(CurrentsTest, ALayoutChangedAtRunTimeMovesOnlyItsCaption)
{
    Tuning().SetParameter("Currents.Captions.North_Pacific.Start.en", 0.25f);
    CCurrents& currents = Make();
    Orbelline3D::CStaticText3D* cold = currents.GetColdBatch();
    const CCurrents::CurrentCaption& pacific = currents.GetCaptions().at("North_Pacific");
    EXPECT_FLOAT_EQ(0.25f, cold->FindText(pacific.handle)->start);
    const Ogre::Vector3 pacificAnchor = currents.GetCaptionPoints(8501)[0];
    const Ogre::Vector3 otherAnchor = currents.GetCaptionPoints(8501)[1];
    const Ogre::Vector3 gulfAnchor = currents.GetCaptionPoints(8502)[0];

    Tuning().SetParameter("Currents.Captions.North_Pacific.Start.en", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, cold->FindText(pacific.handle)->start);
    EXPECT_GT(pacificAnchor.distance(currents.GetCaptionPoints(8501)[0]), 100.0f);
    EXPECT_EQ(otherAnchor, currents.GetCaptionPoints(8501)[1]);
    EXPECT_EQ(gulfAnchor, currents.GetCaptionPoints(8502)[0]);

    Tuning().SetParameter("Currents.Captions.Gulf_Stream.Displacement.z", 3.0f);
    EXPECT_EQ(Ogre::Vector3(0, 0, 3), currents.GetWarmBatch()->FindText(currents.GetCaptions().at("Gulf_Stream").handle)
                                          ->offset);
    Tuning().SetParameter("Currents.Colors.Warm.g", 0.25f);
    EXPECT_FLOAT_EQ(0.25f,
                    currents.GetWarmBatch()->FindText(currents.GetCaptions().at("Gulf_Stream").handle)->colour.g);
    EXPECT_FLOAT_EQ(1.0f, cold->FindText(pacific.handle)->colour.g);
}

TEST_F(CurrentsTest, AlphaReachesTheLightingVariantsAndTheStripesFlowAtTheirSpeed)
{
    Tuning().SetParameter("Currents.Speed.Current_Gulf", 0.5f);
    Make();
    Tuning().SetParameter("Currents.alpha", 0.5f);
    for (const char* variant : {"Current_Gulf_material_Scattering", "Current_Gulf_material_DayNightSimple"})
        EXPECT_FLOAT_EQ(0.5f, Constant(FirstPass(variant)->getFragmentProgramParameters(), "alpha")) << variant;
    Ogre::Pass* own = FirstPass("Current_Gulf_material");
    EXPECT_FLOAT_EQ(0.5f, own->getTextureUnitState(0)->getAlphaBlendMode().alphaArg2);
    EXPECT_FLOAT_EQ(0.5f, Constant(own->getFragmentProgramParameters(), "alpha"));

    // 20 frames of 0.05 s: one second at speed 0.5.
    const float start = own->getTextureUnitState(1)->getTextureVScroll();
    m_Harness->Frame(20);
    EXPECT_NEAR(0.5f, own->getTextureUnitState(1)->getTextureVScroll() - start, 1e-4f);
    EXPECT_NEAR(own->getTextureUnitState(1)->getTextureVScroll(),
                Constant(own->getVertexProgramParameters(), "texture_scroll_v"), 1e-6f);
}

TEST_F(CurrentsTest, DeletedThroughItsBaseTheLayerLeavesNothingBehind)
{
    Make();
    const size_t picks = m_Scene->picker->GetObjects().size();
    ASSERT_GE(picks, 3u);
    CMulticaptionObject* layer = m_Scene->currents.release();
    delete layer;
    EXPECT_TRUE(FindSceneNodes("HCUR_.*|Current.*").empty());
    EXPECT_TRUE(FindEntities("HCUR_.*|Current.*").empty());
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("Currents"));
    EXPECT_EQ(picks - 3, m_Scene->picker->GetObjects().size());
    EXPECT_TRUE(m_Scene->materials->GetObjectMaterials("Current_Gulf").empty());
    // The links went with it: changing their values reaches no layer.
    Tuning().SetParameter("Currents.alpha", 0.25f);
    Tuning().SetParameter("Currents.Captions.North_Pacific.Start.en", 0.5f);
    m_Harness->Frame();

    // A second layer finds the pack as new.
    EXPECT_EQ(2u, m_Scene->MakeCurrents().GetEntities().size());
}
