#pragma once

#include "KitGlobeScene.h"

#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/Ocean/ShipControl.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/StarrySky/Sun.h"

#include <HostTestTools.h>
#include <ImageFiles.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TextureFont.h>

#include <CSceneLoader.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// The kit's globe as the globe scene runs its ocean layers: the ships pack
// loaded with the globe, the objects database, the caption font, the
// lighting effects with the material manager and a picker. Each frame the
// scene updates the layers the test made, as the globe does, and then runs
// the test's hook.
class OceanGlobeScene : public KitGlobeScene
{
public:
    explicit OceanGlobeScene(std::string shipsPack = "ships.SSS")
        : m_ShipsPack(std::move(shipsPack))
    {
    }

    ~OceanGlobeScene() override { DropLayers(); }

    bool LoadScene() override
    {
        if (!KitGlobeScene::LoadScene())
            return false;
        tuning.SetParameter("OrbellineRadius", kRadius);
        tuning.SetParameter("Ships.Radius", kRadius + 30.0f);
        if (!m_ShipsPack.empty())
        {
            CSceneLoader loader;
            loader.Load(m_ShipsPack.c_str(), sceneManager);
        }
        database = std::make_unique<Orbelline3D::CObjectsDB>("objects.db", "en");
        return font.Load("UTF16Font.fnt", "OutlineUTF16Font.tga");
    }

    bool InitScene() override
    {
        KitGlobeScene::InitScene();
        lighting = std::make_unique<Orbelline3D::CLightingEffect>(&tuning);
        scattering = std::make_unique<Orbelline3D::CScatteringEffect>(&sun, &tuning);
        materials = std::make_unique<Orbelline3D::COrbellineMaterialManager>(sceneManager, &tuning, scattering.get(),
                                                                            lighting.get());
        picker = std::make_unique<Orbelline3D::CObjectPicker>(camera, &tuning);
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent&) override
    {
        if (currents)
            currents->Update(1.0f);
        if (ships && !ships->m_bPaused)
        {
            ships->UpdateShips(ships->m_Ships, ships->m_ShipRoutes, shipStep);
            ships->UpdateShips(ships->m_Icebreakers, ships->m_IcebreakerRoutes, shipStep);
        }
        if (afterUpdate)
            afterUpdate();
    }

    // The currents layer as the globe switches it on: made, its captions
    // registered with the picker and shown.
    Orbelline3D::CCurrents& MakeCurrents()
    {
        currents = std::make_unique<Orbelline3D::CCurrents>("currents.SSS", &tuning, &font, materials.get());
        currents->RegisterPickObjects(*picker);
        currents->SetVisible(true, true);
        return *currents;
    }

    // The ships as the globe starts them: each vessel shown by its flag and
    // 100 steps of 0.03 s for both kinds.
    Orbelline3D::CShipControl& MakeShips(int warmUpSteps = 100)
    {
        ships = std::make_unique<Orbelline3D::CShipControl>(camera, &tuning, picker.get());
        for (auto* kind : {&ships->m_Ships, &ships->m_Icebreakers})
            for (const Orbelline3D::CShipControl::tagShip& ship : *kind)
                ship.node->setVisible(ship.shown, true);
        for (int step = 0; step < warmUpSteps; ++step)
        {
            ships->UpdateShips(ships->m_Ships, ships->m_ShipRoutes, 0.03f);
            ships->UpdateShips(ships->m_Icebreakers, ships->m_IcebreakerRoutes, 0.03f);
        }
        return *ships;
    }

    // The camera at height above a place, looking straight down at it.
    void LookDown(float latitude, float longitude, float height)
    {
        Ogre::Vector3 ground;
        SphericalToCartesian(ground, latitude, longitude, kRadius);
        LookDownAt(ground, height);
    }

    void LookDownAt(const Ogre::Vector3& ground, float height)
    {
        Ogre::SceneNode* node = camera->getParentSceneNode();
        const Ogre::Vector3 up = ground.normalisedCopy();
        node->setPosition(up * (kRadius + height));
        node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(-up));
        camera->setNearClipDistance(height * 0.05f);
    }

    // The layers go before the effects and the database they use.
    void DropLayers()
    {
        currents.reset();
        ships.reset();
        picker.reset();
        materials.reset();
        scattering.reset();
        lighting.reset();
        database.reset();
    }

    Orbelline3D::CSun sun;
    TextureFont font;
    std::unique_ptr<Orbelline3D::CObjectsDB> database;
    std::unique_ptr<Orbelline3D::CLightingEffect> lighting;
    std::unique_ptr<Orbelline3D::CScatteringEffect> scattering;
    std::unique_ptr<Orbelline3D::COrbellineMaterialManager> materials;
    std::unique_ptr<Orbelline3D::CObjectPicker> picker;
    std::unique_ptr<Orbelline3D::CCurrents> currents;
    std::unique_ptr<Orbelline3D::CShipControl> ships;
    float shipStep = 0.05f;
    std::function<void()> afterUpdate;

private:
    std::string m_ShipsPack;
};

// A test on the kit's globe with the ocean layers' content, in windows of
// the given size; extra folders hold a test's own packs.
class OceanGlobeTest : public ::testing::Test
{
protected:
    void Start(unsigned int size = 128, const std::string& shipsPack = "ships.SSS",
               const std::string& extraFolder = std::string())
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.width = size;
        options.height = size;
        options.step = 0.05f;
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
        options.folders.push_back(TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts");
        if (!extraFolder.empty())
            options.folders.push_back(extraFolder);
        m_Scene = new OceanGlobeScene(shipsPack);
        m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
        ASSERT_TRUE(m_Harness->Load()) << ::testing::PrintToString(m_Harness->Log().Lines());
    }

    void TearDown() override
    {
        if (m_Scene != nullptr)
            m_Scene->DropLayers();
        m_Harness.reset();
    }

    // With ORBELLINE_SHOT_DIR set, the last frame as a picture in that folder.
    void SaveShot(const std::string& name) const
    {
        if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
        {
            RgbaImage image{static_cast<int>(m_Harness->Width()), static_cast<int>(m_Harness->Height()),
                            m_Harness->Pixels()};
            EXPECT_TRUE(WritePng(std::string(folder) + "/" + name, image));
        }
    }

    OceanGlobeScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
