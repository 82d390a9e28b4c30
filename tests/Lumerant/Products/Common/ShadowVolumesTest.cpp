#include "FrameworkScene.h"

#include <Common/Shadows/CShadowVolumes.h>

#include <TestMesh.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

namespace
{
// The pack's volume "Shadow_Box01", a box modelled as seen from outside, 300 to
// each side of this point.
const Ogre::Vector3 kBoxCentre(-5000.0f, 9000.0f, 0.0f);

float ShadowVolumesFragmentConstant(const Ogre::Pass* pass, const std::string& name)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    return *parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex);
}

// A closed box of side 2 * half whose faces look out (outward) or in; as in
// the scene packs, a face is wound clockwise seen from where it looks, so the
// normal of its corners' order, (b - a) x (c - a), points the other way.
TexturedPart FacingBox(float half, bool outward)
{
    TexturedPart box;
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float sign : {-1.0f, 1.0f})
        {
            Ogre::Vector3 normal = Ogre::Vector3::ZERO;
            normal[axis] = outward ? sign : -sign;
            Ogre::Vector3 u = Ogre::Vector3::ZERO;
            u[(axis + 1) % 3] = half;
            const Ogre::Vector3 v = normal.crossProduct(u);
            Ogre::Vector3 centre = Ogre::Vector3::ZERO;
            centre[axis] = sign * half;
            const uint16_t first = static_cast<uint16_t>(box.positions.size());
            box.positions.insert(box.positions.end(), {centre - u - v, centre - u + v, centre + u + v, centre + u - v});
            box.indices.insert(box.indices.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first,
                                                   uint16_t(first + 2), uint16_t(first + 3)});
        }
    }
    return box;
}
}

class ShadowVolumesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Scene = new FrameworkScene();
        SceneHarnessOptions options = FrameworkOptions();
        options.step = 0.5f;
        m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
        ASSERT_TRUE(m_Harness->Load());
        m_Probe = m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode("Probe");
        m_Volumes = std::make_unique<CShadowVolumes>(m_Scene->sceneManager);
    }

    // Frames of half a second, each followed by the volumes' update.
    void Run(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            m_Harness->Frame();
            m_Volumes->Update();
        }
    }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::SceneNode* m_Probe = nullptr;
    std::unique_ptr<CShadowVolumes> m_Volumes;
};

TEST_F(ShadowVolumesTest, AnObjectInsideFadesToTheFactorAndRecoversAfterLeaving)
{
    ASSERT_TRUE(m_Volumes->AddShadowVolume(0, "Shadow_Box01"));
    EXPECT_FALSE(m_Scene->sceneManager->getEntity("Shadow_Box01")->getVisible());
    // Two triangles per face, one plane per face.
    EXPECT_EQ(6u, m_Volumes->GetGroups().at(0).at(0).planes.size());

    m_Scene->sceneManager->getEntity("Caster")->setMaterialName("ShadowVolumesLightmap");
    m_Volumes->AddShadowedObject("Caster", "Probe");
    CShadowVolumes::ShadowedObject* caster = m_Volumes->FindShadowedObject("Caster");
    ASSERT_NE(nullptr, caster);
    EXPECT_EQ(nullptr, m_Volumes->FindShadowedObject("Receiver"));
    const Ogre::MaterialPtr& own = caster->entity->getSubEntity(0)->getMaterial();
    EXPECT_EQ(0u, own->getName().find("ShadowVolumesLightmap_ShadVol")) << own->getName();
    Ogre::Pass* pass = own->getTechnique(0)->getPass(0);
    pass->setAmbient(Ogre::ColourValue(0.8f, 0.6f, 0.4f, 1.0f));
    caster->ambient = pass->getAmbient();

    m_Volumes->SetVolumeFactor(0, 0.4f);
    m_Volumes->SetFadeTime(0, 2.0f);
    m_Probe->setPosition(kBoxCentre + Ogre::Vector3(250.0f, -250.0f, 250.0f));
    Run(2);
    EXPECT_NEAR(0.7f, caster->ambientFactor, 1e-5f);
    EXPECT_NEAR(0.5f, caster->diffuseFactor, 1e-5f);
    EXPECT_NEAR(0.8f * 0.7f, pass->getAmbient().r, 1e-5f);
    EXPECT_NEAR(0.7f, pass->getAmbient().a, 1e-5f);
    EXPECT_NEAR(0.5f, pass->getDiffuse().g, 1e-5f);
    EXPECT_NEAR(0.7f, ShadowVolumesFragmentConstant(pass, "ambientFactor"), 1e-5f);
    EXPECT_NEAR(0.5f, ShadowVolumesFragmentConstant(pass, "diffuseFactor"), 1e-5f);
    Run(2);
    EXPECT_NEAR(0.4f, caster->ambientFactor, 1e-5f);
    EXPECT_NEAR(0.0f, caster->diffuseFactor, 1e-5f);
    Run(2);
    EXPECT_NEAR(0.4f, caster->ambientFactor, 1e-5f);

    // Both rise at 1 / fade time on the way out.
    m_Probe->setPosition(kBoxCentre + Ogre::Vector3(350.0f, 0.0f, 0.0f));
    Run(2);
    EXPECT_NEAR(0.9f, caster->ambientFactor, 1e-5f);
    EXPECT_NEAR(0.5f, caster->diffuseFactor, 1e-5f);
    Run(2);
    EXPECT_EQ(1.0f, caster->ambientFactor);
    EXPECT_EQ(1.0f, caster->diffuseFactor);
    EXPECT_NEAR(0.8f, pass->getAmbient().r, 1e-6f);
    EXPECT_EQ(1.0f, ShadowVolumesFragmentConstant(pass, "diffuseFactor"));
    // Drawn without an engine error.
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));
}

TEST_F(ShadowVolumesTest, AFadeTimeOfZeroSwitchesWithinOneFrame)
{
    ASSERT_TRUE(m_Volumes->AddShadowVolume(0, "Shadow_Box01"));
    m_Volumes->AddShadowedObject("Caster", "Probe");
    CShadowVolumes::ShadowedObject* caster = m_Volumes->FindShadowedObject("Caster");
    ASSERT_NE(nullptr, caster);
    m_Volumes->SetVolumeFactor(0, 0.25f);
    m_Volumes->SetFadeTime(0, 0.0f);
    m_Probe->setPosition(kBoxCentre);
    Run(1);
    EXPECT_EQ(0.25f, caster->ambientFactor);
    EXPECT_EQ(0.0f, caster->diffuseFactor);
    m_Probe->setPosition(Ogre::Vector3::ZERO);
    Run(1);
    EXPECT_EQ(1.0f, caster->ambientFactor);
    EXPECT_EQ(1.0f, caster->diffuseFactor);
}

// A box modelled as seen from outside has its normals inward and encloses; the
// same box turned inside out (a sky) has them outward and encloses nothing.
TEST_F(ShadowVolumesTest, OnlyInwardNormalsEncloseAndTheFirstGroupWins)
{
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    for (bool outward : {true, false})
    {
        const std::string name = outward ? "InwardNormals" : "OutwardNormals";
        TexturedPart box = FacingBox(100.0f, outward);
        box.material = "Stone";
        Ogre::Entity* entity = scene->createEntity(name, MakeTexturedMesh(name + "Mesh", {box}));
        scene->getRootSceneNode()->createChildSceneNode(kBoxCentre)->attachObject(entity);
    }
    ASSERT_TRUE(m_Volumes->AddShadowVolume(0, "OutwardNormals"));
    ASSERT_TRUE(m_Volumes->AddShadowVolume(1, "InwardNormals"));
    ASSERT_TRUE(m_Volumes->AddShadowVolume(2, "Shadow_Box01"));
    const CShadowVolumes::Volume& outward = m_Volumes->GetGroups()[0][0];
    EXPECT_EQ(6u, outward.planes.size());
    for (const Ogre::Vector3& offset : {Ogre::Vector3::ZERO, Ogre::Vector3(150, 0, 0), Ogre::Vector3(0, 0, -500)})
        EXPECT_FALSE(outward.Contains(kBoxCentre + offset)) << offset;
    EXPECT_TRUE(m_Volumes->GetGroups()[1][0].Contains(kBoxCentre));

    m_Volumes->AddShadowedObject("Caster", "Probe");
    m_Volumes->SetVolumeFactor(1, 0.5f);
    m_Volumes->SetVolumeFactor(2, 0.0f);
    m_Volumes->SetFadeTime(1, 0.0f);
    m_Volumes->SetFadeTime(2, 0.0f);
    m_Probe->setPosition(kBoxCentre);
    Run(1);
    EXPECT_EQ(0.5f, m_Volumes->FindShadowedObject("Caster")->ambientFactor);
}

TEST_F(ShadowVolumesTest, MissingEntitiesAreLoggedAndNothingIsAdded)
{
    EXPECT_FALSE(m_Volumes->AddShadowVolume(0, "Shadow_Box99"));
    EXPECT_TRUE(m_Harness->Log().Contains("Error: trying to add NULL as shadow volume. Volume name: \"Shadow_Box99\""));
    EXPECT_TRUE(m_Volumes->GetGroups().empty());
    m_Volumes->AddShadowedObject("Nothing", "Probe");
    EXPECT_TRUE(m_Harness->Log().Contains("Error: trying to add NULL as shadowed object. Object name: \"Nothing\""));
    m_Volumes->AddShadowedObject("Caster", "NoNode");
    EXPECT_TRUE(m_Harness->Log().Contains("Error: trying to add NULL as position object. Object name: \"NoNode\""));
    EXPECT_EQ(nullptr, m_Volumes->FindShadowedObject("Caster"));
    EXPECT_EQ("Stone", m_Scene->sceneManager->getEntity("Caster")->getSubEntity(0)->getMaterialName());
    Run(1);
}
