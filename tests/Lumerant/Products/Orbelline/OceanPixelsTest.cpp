// The ocean layers drawn on the kit's globe: a current's ribbon over the
// ocean, and a ship with its wake where it sails.
#include "OceanGlobeScene.h"

#include <OgreSceneNode.h>

#include <gtest/gtest.h>

namespace
{
int Red(uint32_t pixel)
{
    return static_cast<int>((pixel >> 16) & 0xFF);
}

int Green(uint32_t pixel)
{
    return static_cast<int>((pixel >> 8) & 0xFF);
}
}

TEST_F(OceanGlobeTest, ARibbonFlowsOverTheOceanAndAShipSailsWithItsWake)
{
    Start(256);
    // Names large enough to read from afar.
    m_Scene->tuning.SetParameter("Currents.Captions.Gulf_Stream.Size", 30.0f);
    m_Scene->MakeCurrents();
    // Over the Gulf Stream at 37 N 70 W, where the ribbon runs across the picture.
    m_Scene->LookDown(37.0f, -70.0f, 4000.0f);
    m_Harness->Frame(40); // past the globe's fade-in
    const uint32_t ribbon = m_Harness->PixelAt(128, 128);
    SaveShot("CurrentRibbon.png");
    m_Scene->LookDown(36.0f, -72.0f, 25000.0f);
    m_Harness->Frame();
    SaveShot("GulfStream.png");
    m_Scene->LookDown(37.0f, -70.0f, 4000.0f);
    m_Scene->currents->SetVisible(false, false);
    m_Harness->Frame();
    const uint32_t ocean = m_Harness->PixelAt(128, 128);
    // The ribbon's pale cyan and its white stripes lighten the ocean.
    EXPECT_GT(Red(ribbon), Red(ocean) + 30) << std::hex << ribbon << " over " << ocean;
    EXPECT_GE(Green(ribbon), Green(ocean)) << std::hex << ribbon << " over " << ocean;

    // The ships as the globe starts them; the camera then looks down at a sailing one.
    Orbelline3D::CShipControl& ships = m_Scene->MakeShips();
    const Orbelline3D::CShipControl::tagShip* shown = nullptr;
    for (const auto& ship : ships.m_Ships)
        if (ship.active && ship.shown)
            shown = &ship;
    ASSERT_NE(nullptr, shown) << "the warm-up shows the vessels out of view";
    const Ogre::Vector3 at = shown->node->getPosition();
    m_Scene->LookDownAt(at, 2500.0f);
    m_Harness->Frame(2);
    SaveShot("Ship.png");
    ASSERT_TRUE(shown->active);
    EXPECT_TRUE(shown->node->getAttachedObject(0)->getVisible());
    // The deck and the hull: the ship's white and dark blue cells about the centre.
    int bright = 0;
    int dark = 0;
    for (unsigned y = 96; y < 160; y += 4)
        for (unsigned x = 96; x < 160; x += 4)
        {
            const uint32_t pixel = m_Harness->PixelAt(x, y);
            bright += Red(pixel) > 180 && Green(pixel) > 180 ? 1 : 0;
            dark += Red(pixel) < 45 && Green(pixel) < 60 ? 1 : 0;
        }
    EXPECT_GT(bright, 3);
    EXPECT_GT(dark, 3);
}
